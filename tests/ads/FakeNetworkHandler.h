/*
 * Supplies a network handler that does no work of its own, so tests can observe the base class in
 * isolation. Requests that pass the base's checks arrive in the Do methods and are appended to
 * calls in order. Answers go the other way: the Notify methods are made public here, and a test
 * calls them to move the state and raise events.
 */
#pragma once

#include <string>
#include <vector>

#include "ads/AdNetworkHandler.h"

namespace tessera::testing {

// A network whose answers the test gives: it records what the base asked of it and reports
// through the base's notifications when told to.
class FakeNetworkHandler : public AdNetworkHandler {
public:
    explicit FakeNetworkHandler(std::string tag = "Fake") : tag_(std::move(tag)) {}

    std::string LogTag() const override { return tag_; }

    // Holds only requests the base let through; a refused one leaves no entry.
    std::vector<std::string> calls;
    // Set to false before Initialize, it leaves the handler uninitialised although the call is
    // recorded.
    bool initializes = true;

    using AdNetworkHandler::NotifyBannerAdFailedToLoad;
    using AdNetworkHandler::NotifyInterstitialAdClosed;
    using AdNetworkHandler::NotifyInterstitialAdFailedToLoad;
    using AdNetworkHandler::NotifyInterstitialAdFailedToShow;
    using AdNetworkHandler::NotifyInterstitialAdLoaded;
    using AdNetworkHandler::NotifyInterstitialAdLoading;
    using AdNetworkHandler::NotifyInterstitialAdShowing;
    using AdNetworkHandler::NotifyInterstitialAdShown;
    using AdNetworkHandler::NotifyRewardAdClosed;
    using AdNetworkHandler::NotifyRewardAdFailedToLoad;
    using AdNetworkHandler::NotifyRewardAdFailedToShow;
    using AdNetworkHandler::NotifyRewardAdGranted;
    using AdNetworkHandler::NotifyRewardAdLoaded;
    using AdNetworkHandler::NotifyRewardAdLoading;
    using AdNetworkHandler::NotifyRewardAdShowing;
    using AdNetworkHandler::NotifyRewardAdShown;

protected:
    void DoInitialize() override {
        calls.push_back("Initialize");
        if (initializes) {
            SetInitialized();
        }
    }
    void DoLoadBannerAd() override { calls.push_back("LoadBanner"); }
    void DoShowBannerAd() override { calls.push_back("ShowBanner"); }
    void DoHideBannerAd() override { calls.push_back("HideBanner"); }
    // Only records: the ad does not become loaded until the test says so.
    void DoLoadInterstitialAd() override { calls.push_back("LoadInterstitial"); }
    void DoShowInterstitialAd() override { calls.push_back("ShowInterstitial"); }
    void DoLoadRewardAd() override { calls.push_back("LoadReward"); }
    void DoShowRewardAd() override { calls.push_back("ShowReward"); }
    void DoConsentStatusChanged() override { calls.push_back("ConsentChanged"); }
    float DoGetBannerHeightInPixels() override { return 150.0f; }
    // Differs from the Bottom that the manager gives without a banner handler, so a test can tell
    // whether this handler was asked.
    BannerPosition DoGetBannerPosition() override { return BannerPosition::Top; }

private:
    std::string tag_;
};

}  // namespace tessera::testing
