#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "LoopbackServer.h"
#include "engine/platform/HeadlessPlatform.h"
#include "support/TempDir.h"

namespace tessera {
class AdNetworkHost;
class HeadlessPresenter;
class MobileAdsManager;
}  // namespace tessera

namespace tessera::testing {

// What a run of ad cycles came to. A cycle is an interstitial now and then, a reward ad now and
// then closed before it pays, and one reward ad watched to the end.
struct AdCycleReport {
    int cycles = 0;
    // Cycles whose only grant was the one for the reward watched to the end.
    int paidOnce = 0;
    int interstitialsShown = 0;
    int rewardsClosedEarly = 0;
    int refusedPresses = 0;
    int failedLoads = 0;
    // Empty while every kind came back and reloaded; otherwise what got stuck, and where.
    std::string stuck;
};

// The whole ads stack as the game runs it: the ads manager with the primary network's handler
// on the threaded test-ad network, frames of the fake clock, loads that fail at random and take
// 0 to 5 ms, all drawn from the seed. The connectivity probe goes to a loopback server.
class AdCycles {
public:
    explicit AdCycles(std::uint32_t seed);
    ~AdCycles();
    AdCycles(const AdCycles&) = delete;
    AdCycles& operator=(const AdCycles&) = delete;

    AdCycleReport Run(int cycles);

private:
    bool Chance(double probability);
    void Round();
    template <class Condition>
    bool RoundsUntil(Condition condition, int rounds = 400);
    bool WaitForLoaded(bool reward, const char* where);
    bool ShowInterstitial();
    bool ShowReward(bool watchToTheEnd);
    void Stuck(const std::string& what);

    LoopbackServer server_;
    TempDir resources_;
    TempDir data_;
    std::mt19937 random_;
    std::unique_ptr<HeadlessPlatform> platform_;
    AdNetworkHost* host_ = nullptr;
    MobileAdsManager* ads_ = nullptr;
    AdCycleReport report_;
    // Counted by the callbacks of the show in progress; members, since the manager keeps the
    // callbacks after the show.
    int closes_ = 0;
    int grants_ = 0;
};

}  // namespace tessera::testing
