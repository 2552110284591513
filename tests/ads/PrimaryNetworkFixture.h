/*
 * Builds a headless platform, a scene object that hosts the test network, and Android placement
 * settings, then lets a test create a handler and step time by hand. Start takes its ids from the
 * shared settings, so a test changes Config() before calling it. Answers arrive on another thread:
 * Round waits until the network is idle and then runs a frame, and Settle repeats that until the
 * logs go quiet. The settings outlive a single test, so they are unloaded on the way in and on the
 * way out.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "AdsLogCapture.h"
#include "ads/MobileAdsSettings.h"
#include "ads/PrimaryNetworkHandler.h"
#include "engine/mobile_ads/AdNetworkHost.h"
#include "engine/mobile_ads/HeadlessPresenter.h"
#include "engine/platform/HeadlessPlatform.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace tessera::testing {

// The primary network's handler on a running test-ad network: answers come within 5 ms from
// the network's thread, frames of a quarter second move the ads on screen.
class PrimaryNetworkFixture : public ::testing::Test {
protected:
    PrimaryNetworkFixture() {
        platform = std::make_unique<HeadlessPlatform>(
            HeadlessPlatform::Options{.frameTime = 0.25f,
                                      .resourcesRoot = resources.Path(),
                                      .persistentDataPath = data.Path()});
        MobileAdsSettings::Unload();
        AdMobConfig& config = MobileAdsSettings::Instance().adMobConfig;
        // The blank here and the newline in the reward id must be gone again in what the handler
        // logs and requests.
        config.androidConfig.appId = "app ";
        config.androidConfig.bannerUnitId = "banner-unit";
        config.androidConfig.interstitialUnitId = "interstitial-unit";
        config.androidConfig.rewardUnitId = "reward-unit\n";
        host = platform->GetScene().CreateObject("ad_network")->AddComponent<AdNetworkHost>();
        host->Start(NetworkSettings(), std::make_unique<HeadlessPresenter>());
    }

    ~PrimaryNetworkFixture() override {
        // The handler was built on a reference to the network, which is reached through a host in
        // the platform's scene, so it goes first. Resetting both by hand also has them gone before
        // the settings are unloaded.
        handler.reset();
        platform.reset();
        MobileAdsSettings::Unload();
    }

    static AdNetworkSettings NetworkSettings() {
        AdNetworkSettings settings;
        settings.minLatencyMs = 0;
        settings.maxLatencyMs = 5;
        settings.seed = 11;
        settings.screenDpi = 320.0f;
        return settings;
    }

    static AdMobConfig::Config& Config() {
        return MobileAdsSettings::Instance().adMobConfig.androidConfig;
    }
    AdNetwork& Network() { return *host->Network(); }
    // The cast is unchecked and holds only because the constructor starts the host with a
    // HeadlessPresenter.
    HeadlessPresenter& Headless() { return static_cast<HeadlessPresenter&>(*host->GetPresenter()); }

    // A handler for the kinds given, initialised.
    PrimaryNetworkHandler& Start(bool banner, bool interstitial, bool reward,
                                 ConsentStatus consent = ConsentStatus::Unknown) {
        handler = std::make_unique<PrimaryNetworkHandler>(Network());
        if (banner) {
            handler->SetBannerSelected();
        }
        if (interstitial) {
            handler->SetInterstitialSelected();
        }
        if (reward) {
            handler->SetRewardSelected();
        }
        // Kinds and consent go in before Initialize because loading can begin inside it: a
        // selected banner is already Loading when Start returns.
        handler->SetConsentStatus(consent);
        handler->Initialize();
        return *handler;
    }

    void WaitForNetwork() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!Network().Idle() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // A failed ASSERT leaves only this function, so after a timeout of 2 seconds the caller
        // still goes on, with the test marked as failed.
        ASSERT_TRUE(Network().Idle());
    }

    // One frame once the network has answered everything asked so far.
    void Round() {
        WaitForNetwork();
        platform->RunFrame();
    }

    // Rounds until one passes in which nothing was logged: every answer has been handled.
    void Settle() {
        for (int i = 0; i < 100; ++i) {
            // Lines of both logs are counted together, because a frame that handles one answer may
            // start the next load and log that. An answer that logs nothing does not keep the loop
            // going. Each pass also moves ads on screen by a quarter second.
            const std::size_t before = log.lines.size() + engineLog.Lines().size();
            Round();
            if (log.lines.size() + engineLog.Lines().size() == before) {
                return;
            }
        }
        FAIL() << "the handler never settled";
    }

    void RunFor(float seconds) {
        // 2.0 gives 8 rounds and 5.5 gives 22. Steps of 0.25 add up exactly in a float; a length
        // in between is rounded up, so 0.3 gives 2 rounds.
        for (float run = 0.0f; run < seconds; run += 0.25f) {
            Round();
        }
    }

    // Index of the line in the handler's log, or -1.
    int IndexOf(const std::string& text) const {
        const std::vector<std::string> texts = log.Texts();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (texts[i] == text) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    // Members are destroyed in reverse order, so the logs and directories declared here outlast
    // the platform and handler that use them.
    AdsLogCapture log;
    LogCapture engineLog;
    TempDir resources;
    TempDir data;
    std::unique_ptr<HeadlessPlatform> platform;
    AdNetworkHost* host = nullptr;
    std::unique_ptr<PrimaryNetworkHandler> handler;
};

}  // namespace tessera::testing
