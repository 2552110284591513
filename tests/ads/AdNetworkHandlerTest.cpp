/*
 * Checks the rules that the network handler base class applies before and after it calls a
 * concrete network. A fake network takes the place of a real one: tests push state in through its
 * Notify methods, call the public load and show methods, then compare the recorded calls and the
 * captured log lines. The fixture supplies a handler that is initialised and has interstitial and
 * reward ads selected. The guard tests build their own handler, because they look at what happens
 * before that point.
 */
#include <gtest/gtest.h>

#include "AdsLogCapture.h"
#include "FakeNetworkHandler.h"
#include "ads/SecondNetworkHandler.h"

namespace tessera::testing {
namespace {

// Banners stay unselected. The call made by Initialize is cleared, so each test sees only the
// calls it causes itself.
class AdNetworkHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        handler.SetInterstitialSelected();
        handler.SetRewardSelected();
        handler.Initialize();
        handler.calls.clear();
    }

    // Declared before the handler, so lines are captured from its construction on and the capture
    // outlives it.
    AdsLogCapture log;
    FakeNetworkHandler handler;
};

// The interstitial is in state None, where a show would normally start a load. The empty call list
// proves that the reward ad on screen is considered first.
TEST_F(AdNetworkHandlerTest, InterstitialIsRefusedWhileTheRewardAdIsShown) {
    handler.NotifyRewardAdShown();
    log.lines.clear();

    EXPECT_FALSE(handler.ShowInterstitialAd());
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{
                  "[Fake] Showing interstitial ad",
                  "[Fake] Interstitial ad will not show because the reward ad is showing"}));
    EXPECT_EQ(handler.InterstitialAdState(), AdState::None);
    EXPECT_TRUE(handler.calls.empty());
}

TEST_F(AdNetworkHandlerTest, ShowingWithNothingLoadedStartsALoadInstead) {
    EXPECT_FALSE(handler.ShowRewardAd());
    EXPECT_EQ(handler.calls, std::vector<std::string>{"LoadReward"});
    EXPECT_TRUE(log.Contains(
        "[Fake] Reward ad will not show because there is no loaded reward ad to show, loading one "
        "now"));
}

// Walks one handler through the states in turn; each notification replaces the state left by the
// case before. A null line marks the one state that shows, where the network's show call is
// expected instead of a refusal.
TEST_F(AdNetworkHandlerTest, ShowFollowsTheKindsState) {
    struct Case {
        const char* name;
        void (FakeNetworkHandler::*reach)();
        bool shows;
        const char* line;
    };
    const Case cases[] = {
        {"Loading", &FakeNetworkHandler::NotifyInterstitialAdLoading, false,
         "[Fake] Interstitial ad will not show because there is no loaded interstitial ad to show, "
         "the interstitial ad is currently being loaded"},
        {"Loaded", &FakeNetworkHandler::NotifyInterstitialAdLoaded, true, nullptr},
        {"Showing", &FakeNetworkHandler::NotifyInterstitialAdShowing, false,
         "[Fake] Interstitial ad is about to show"},
        {"Shown", &FakeNetworkHandler::NotifyInterstitialAdShown, false,
         "[Fake] Interstitial ad is already showing"},
    };
    for (const Case& state : cases) {
        SCOPED_TRACE(state.name);
        (handler.*state.reach)();
        // The notification that set up the state may log as well, so only what the show itself
        // writes is kept.
        log.lines.clear();
        handler.calls.clear();
        EXPECT_EQ(handler.ShowInterstitialAd(), state.shows);
        if (state.line) {
            EXPECT_TRUE(log.Contains(state.line));
            EXPECT_TRUE(handler.calls.empty());
        } else {
            EXPECT_EQ(handler.calls, std::vector<std::string>{"ShowInterstitial"});
        }
    }
}

// The fake only records the load, so the test reports the ad as loaded itself. The second request
// then stops in the base class, which is why one call is recorded for two requests.
TEST_F(AdNetworkHandlerTest, LoadStartsOnlyFromNone) {
    EXPECT_TRUE(handler.LoadInterstitialAd());
    handler.NotifyInterstitialAdLoaded();
    EXPECT_FALSE(handler.LoadInterstitialAd());
    EXPECT_TRUE(
        log.Contains("[Fake] Interstitial ad will not be pre-loaded because the AdState is "
                     "not None, AdState: Loaded"));
    EXPECT_EQ(handler.calls, std::vector<std::string>{"LoadInterstitial"});
}

// The failed load has already put the state back to None. The late close must leave it there and
// still reach subscribers once.
TEST_F(AdNetworkHandlerTest, RewardClosedWhileNoneStaysNoneAndIsStillRaised) {
    int closed = 0;
    handler.OnRewardAdClosed += [&closed] { ++closed; };
    handler.NotifyRewardAdLoading();
    handler.NotifyRewardAdFailedToLoad("no fill");
    handler.NotifyRewardAdClosed();
    EXPECT_EQ(handler.RewardAdState(), AdState::None);
    EXPECT_EQ(closed, 1);
}

TEST_F(AdNetworkHandlerTest, StateChangesBeforeSubscribersHearTheEvent) {
    // Starts from a value other than the expected one, so the test also fails if the subscriber is
    // not called at all.
    AdState seen = AdState::Wait;
    handler.OnRewardAdLoaded += [this, &seen] { seen = handler.RewardAdState(); };
    handler.NotifyRewardAdLoaded();
    EXPECT_EQ(seen, AdState::Loaded);
}

// Contains compares whole lines, so the line with the error text cannot satisfy the check for the
// bare one.
TEST_F(AdNetworkHandlerTest, FailureLineCarriesTheErrorOnlyWhenThereIsOne) {
    handler.NotifyInterstitialAdFailedToLoad("");
    handler.NotifyInterstitialAdFailedToLoad("No fill");
    EXPECT_TRUE(log.Contains(LogType::Error, "[Fake] Interstitial Ad failed to load"));
    EXPECT_TRUE(
        log.Contains(LogType::Error, "[Fake] Interstitial Ad failed to load, error: No fill"));
}

// Amounts are written without trailing zeros: 25.0 becomes "25" and 2.5 stays "2.5".
TEST_F(AdNetworkHandlerTest, GrantLineNamesTheRewardAndAmount) {
    handler.NotifyRewardAdGranted("coins", 25.0);
    handler.NotifyRewardAdGranted("hints", 2.5);
    EXPECT_TRUE(log.Contains("[Fake] Reward Ad reward granted, rewardId: coins, rewardAmount: 25"));
    EXPECT_TRUE(
        log.Contains("[Fake] Reward Ad reward granted, rewardId: hints, rewardAmount: 2.5"));
}

// Before Initialize the handler is neither initialised nor given any kind, and the message names
// the initialisation, so that check comes first. Show and hide log their request before the
// refusal, while a load logs the refusal alone. The banner height depends on initialisation only:
// it goes from 0 to 150 although banners are not selected.
TEST(AdNetworkHandlerGuardTest, RefusesBeforeInitialisationThenForKindsNotSelected) {
    AdsLogCapture log;
    FakeNetworkHandler handler;
    EXPECT_FALSE(handler.LoadRewardAd());
    EXPECT_FALSE(handler.ShowInterstitialAd());
    EXPECT_EQ(handler.GetBannerHeightInPixels(), 0.0f);
    handler.Initialize();
    EXPECT_FALSE(handler.LoadRewardAd());
    handler.HideBannerAd();

    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{
                  "[Fake] Cannot pre-load reward ad, network handler has not been initialized",
                  "[Fake] Showing interstitial ad",
                  "[Fake] Cannot show interstitial ad, network handler has not been initialized",
                  "[Fake] Cannot pre-load reward ad, reward ads have not been selected for this ad "
                  "network",
                  "[Fake] Hiding banner ad",
                  "[Fake] Cannot show/hide banner, banner ads have not been selected for this ad "
                  "network"}));
    EXPECT_EQ(handler.calls, std::vector<std::string>{"Initialize"});
    EXPECT_EQ(handler.GetBannerHeightInPixels(), 150.0f);
}

// Three settings yield one forwarded change. The first comes before initialisation and is only
// stored, the second repeats the stored value, and the third is both new and after initialisation.
TEST(AdNetworkHandlerGuardTest, ConsentChangeReachesTheNetworkOnlyWhenNewAndInitialised) {
    FakeNetworkHandler handler;
    handler.SetConsentStatus(ConsentStatus::Personalized);
    handler.Initialize();
    handler.SetConsentStatus(ConsentStatus::Personalized);
    handler.SetConsentStatus(ConsentStatus::NonPersonalized);
    EXPECT_EQ(handler.calls, (std::vector<std::string>{"Initialize", "ConsentChanged"}));
    EXPECT_EQ(handler.GetConsentStatus(), ConsentStatus::NonPersonalized);
}

TEST(SecondNetworkHandlerTest, NeverInitialisesSoEveryRequestIsRefused) {
    AdsLogCapture log;
    SecondNetworkHandler handler;
    // With the kind selected, the missing initialisation is the only reason left to refuse.
    handler.SetRewardSelected();
    handler.Initialize();
    EXPECT_FALSE(handler.ShowRewardAd());

    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{
                  "[ZelvoAds] Initializing Zelvo Ads",
                  "[ZelvoAds] Zelvo Ads has not been setup in Mobile Ads Settings",
                  "[ZelvoAds] Showing reward ad",
                  "[ZelvoAds] Cannot show reward ad, network handler has not been initialized"}));
    EXPECT_EQ(handler.GetBannerHeightInPixels(), 0.0f);
}

}  // namespace
}  // namespace tessera::testing
