#pragma once

#include <chrono>
#include <deque>
#include <random>
#include <string>

#include "engine/mobile_ads/AdNetworkSettings.h"

namespace tessera {

// What one ad request comes to: filled, or failed with the network's message.
struct AdOutcome {
    bool filled = true;
    std::string error;

    static AdOutcome Fill() { return {}; }
    static AdOutcome Fail(std::string error) { return {false, std::move(error)}; }
};

// Decides the outcome and latency of each request: scripted outcomes first, in order, then the
// fill rate drawn from a seeded generator, so a test can pin down every answer. Drawn on the
// main thread as each request is made, so the same requests always get the same answers.
class AdOutcomes {
public:
    static constexpr const char* kNoFillMessage = "No fill.";

    explicit AdOutcomes(const AdNetworkSettings& settings);

    void Script(AdOutcome outcome);
    AdOutcome Next();
    std::chrono::milliseconds NextLatency();

private:
    std::deque<AdOutcome> scripted_;
    std::mt19937 random_;
    std::bernoulli_distribution fill_;
    std::uniform_int_distribution<int> latencyMs_;
};

}  // namespace tessera
