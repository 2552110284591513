/*
 * Runs the test ad network through loading, showing, closing and shutting down, and compares the
 * events an ad's listeners received with the exact sequence expected. A typical test listens,
 * loads, settles, shows, runs the fake clock, asks for the close and settles again before it reads
 * the record, because the answers arrive on the network's thread. Other tests end the lifetime of
 * ads or of the network while a load is still pending.
 */
#include "engine/mobile_ads/AdNetwork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <ostream>

#include "AdNetworkFixture.h"
#include "engine/mobile_ads/BannerAd.h"
#include "engine/mobile_ads/InterstitialAd.h"
#include "engine/mobile_ads/RewardVideo.h"
#include "support/LogCapture.h"

namespace tessera::testing {
namespace {

using Events = std::vector<std::string>;

// One load and the single event it must cause. The script holds outcomes queued ahead of the load,
// and the name becomes part of the test's name.
struct LoadCase {
    std::string name;
    double fillRate;
    std::vector<AdOutcome> script;
    std::string unitId;
    std::string expected;
};

void PrintTo(const LoadCase& c, std::ostream* out) {
    *out << c.name;
}

class AdNetworkLoadTest : public AdNetworkFixture,
                          public ::testing::WithParamInterface<LoadCase> {};

TEST_P(AdNetworkLoadTest, AnswersByFillRateScriptAndUnit) {
    AdNetworkSettings settings = QuickSettings();
    settings.fillRate = GetParam().fillRate;
    AdNetwork network(settings, presenter_);
    // Outcomes have to be queued before Load, which is the request they are meant to decide.
    for (const AdOutcome& outcome : GetParam().script) {
        network.Script(outcome);
    }
    AdEventRecord record;
    auto ad = network.CreateInterstitial(GetParam().unitId);
    ad->Listen(record.Listeners());
    ad->Load(AdRequest::Builder().Build());
    Settle(network);
    // Comparing the whole list also catches a second answer to the same load.
    EXPECT_EQ(record.Events(), Events{GetParam().expected});
    EXPECT_EQ(ad->IsLoaded(), GetParam().expected == "loaded");
}

// The extreme fill rates 1.0 and 0.0 take chance out of the result. Scripted outcomes are set
// against the rate in both directions: a failure at 1.0 and a fill at 0.0. An empty unit id fails
// even at a rate that fills everything.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdNetworkLoadTest,
    ::testing::Values(LoadCase{"Filled", 1.0, {}, "unit", "loaded"},
                      LoadCase{"NoFill", 0.0, {}, "unit", "failedToLoad: No fill."},
                      LoadCase{"ScriptedFailure",
                               1.0,
                               {AdOutcome::Fail("Network error.")},
                               "unit",
                               "failedToLoad: Network error."},
                      LoadCase{
                          "ScriptedFillOverridesRate", 0.0, {AdOutcome::Fill()}, "unit", "loaded"},
                      LoadCase{"MissingUnit", 1.0, {}, "", "failedToLoad: Missing ad unit id."}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return info.param.name; });

// Runs a network of its own for one seed and returns true for each load that filled, in order of
// arrival. As a free function it cannot reach the fixture's protected Settle, so it waits by
// itself. After two seconds it gives up and returns fewer entries than loads, which the caller
// notices by the size.
std::vector<bool> FillsOf(std::uint32_t seed, int loads) {
    HeadlessPresenter presenter;
    AdNetworkSettings settings = QuickSettings();
    settings.fillRate = 0.5;
    settings.seed = seed;
    AdNetwork network(settings, presenter);
    AdEventRecord record;
    auto ad = network.CreateInterstitial("unit");
    ad->Listen(record.Listeners());
    for (int i = 0; i < loads; ++i) {
        ad->Load(AdRequest::Builder().Build());
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!network.Idle() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::vector<bool> fills;
    for (const std::string& event : record.Events()) {
        fills.push_back(event == "loaded");
    }
    return fills;
}

// Answers arrive in the order their latencies end, which the thread's timing may reorder; the
// seed decides how many loads fill.
TEST_F(AdNetworkFixture, SameSeedFillsTheSameWayAndAPartialRateMixesOutcomes) {
    const std::vector<bool> first = FillsOf(11, 40);
    ASSERT_EQ(first.size(), 40U);
    const std::vector<bool> second = FillsOf(11, 40);
    const auto filled = std::count(first.begin(), first.end(), true);
    // Only the totals are compared, since the same fills may arrive in another order. With 40
    // loads at a rate of one half, both outcomes have to turn up.
    EXPECT_EQ(std::count(second.begin(), second.end(), true), filled);
    EXPECT_NE(filled, 0);
    EXPECT_NE(filled, 40);
}

TEST_F(AdNetworkFixture, EveryAnswerArrivesOnTheNetworksThread) {
    AdNetwork network(QuickSettings(), presenter_);
    std::thread::id initialisedOn;
    AdNetwork::AdapterStates states;
    // The callback writes these locals from the network's thread, so they are read only after
    // Settle.
    network.Initialize([&](const AdNetwork::AdapterStates& answer) {
        states = answer;
        initialisedOn = std::this_thread::get_id();
    });
    AdEventRecord record;
    RewardVideo& reward = network.Reward();
    reward.Listen(record.Listeners());
    reward.Load(AdRequest::Builder().Build(), "reward-unit");
    Settle(network);
    reward.Show();
    // 5.2 s takes the reward past its 5 s countdown. Together with the load, the opening and the
    // close this makes the four events counted below.
    RunFor(network, 5.2f);
    network.RequestClose();
    Settle(network);

    EXPECT_EQ(states,
              (AdNetwork::AdapterStates{{"TestAdNetwork", AdNetwork::AdapterState::Ready}}));
    EXPECT_EQ(initialisedOn, network.ThreadId());
    ASSERT_EQ(record.Threads().size(), 4U);
    for (const std::thread::id id : record.Threads()) {
        EXPECT_NE(id, std::this_thread::get_id());
        EXPECT_EQ(id, network.ThreadId());
    }
}

class AdNetworkShowTest : public AdNetworkFixture {
protected:
    // Leaves the reward video ready to show. Without the Settle, Show could come before the load
    // was answered and fail.
    void LoadReward() {
        network_.Reward().Listen(record_.Listeners());
        network_.Reward().Load(AdRequest::Builder().Build(), "reward-unit");
        Settle(network_);
    }

    // The presenter belongs to the base class, so it is built before the network that refers to it
    // and destroyed after it.
    AdNetwork network_{QuickSettings(), presenter_};
    AdEventRecord record_;
};

TEST_F(AdNetworkShowTest, RewardPaysOnceWhenTheCountdownEndsAndBeforeClosing) {
    LoadReward();
    network_.Reward().Show();
    // At 4.9 s a tenth of a second is left, which the countdown shows rounded up as 1. Nothing may
    // have been paid yet.
    RunFor(network_, 4.9f);
    Settle(network_);
    EXPECT_EQ(record_.Events(), (Events{"loaded", "opening"}));
    EXPECT_EQ(presenter_.Countdown(), 1);

    // Runs on to 7.9 s, well past the end of the countdown, so a reward paid again on later frames
    // would show up in the list.
    RunFor(network_, 3.0f);
    EXPECT_TRUE(network_.RequestClose());
    Settle(network_);
    EXPECT_EQ(record_.Events(), (Events{"loaded", "opening", "rewarded: coins 1", "closed"}));
    EXPECT_FALSE(presenter_.Showing().has_value());
}

TEST_F(AdNetworkShowTest, RewardClosedEarlyPaysNothing) {
    LoadReward();
    network_.Reward().Show();
    RunFor(network_, 2.0f);
    EXPECT_TRUE(network_.RequestClose());
    // The ad was closed after 2 s. Another 5 s would carry the countdown past its end if closing
    // had left it running.
    RunFor(network_, 5.0f);
    Settle(network_);
    EXPECT_EQ(record_.Events(), (Events{"loaded", "opening", "closed"}));
}

TEST_F(AdNetworkShowTest, InterstitialRefusesToCloseBeforeItsDelay) {
    auto ad = network_.CreateInterstitial("interstitial-unit");
    ad->Listen(record_.Listeners());
    ad->Load(AdRequest::Builder().Build());
    Settle(network_);
    ad->Show();
    // 1.9 s is still inside the delay: the request is refused and the ad stays up. The next 0.15 s
    // bring it to 2.05 s, where closing is allowed.
    RunFor(network_, 1.9f);
    EXPECT_FALSE(network_.RequestClose());
    EXPECT_FALSE(presenter_.CloseAllowed());
    RunFor(network_, 0.15f);
    EXPECT_TRUE(presenter_.CloseAllowed());
    EXPECT_TRUE(network_.RequestClose());
    Settle(network_);
    EXPECT_EQ(record_.Events(), (Events{"loaded", "opening", "closed"}));
}

TEST_F(AdNetworkShowTest, ShowFailsWithoutALoadWhileAnotherAdIsUpAndForAUsedLoad) {
    auto ad = network_.CreateInterstitial("interstitial-unit");
    ad->Listen(record_.Listeners());
    // Nothing has been loaded yet, so this fails. LoadReward settles afterwards, which puts the
    // failure ahead of the first "loaded".
    ad->Show();
    LoadReward();
    ad->Load(AdRequest::Builder().Build());
    Settle(network_);
    network_.Reward().Show();
    // The interstitial is loaded, but the reward video is on screen, so the refusal is about the
    // other ad and not about a missing load.
    ad->Show();
    network_.RequestClose();
    // Showing used up the reward's load. A second Show fails as if there had been none, until the
    // ad is loaded again.
    network_.Reward().Show();
    Settle(network_);
    EXPECT_EQ(record_.Events(), (Events{"failedToShow: The ad has not loaded.", "loaded", "loaded",
                                        "opening", "failedToShow: Another ad is showing.", "closed",
                                        "failedToShow: The ad has not loaded."}));
    // Of the four calls to Show, only one reached the presenter.
    EXPECT_EQ(presenter_.FullScreenShows(), 1);
}

// Written by a listener whose owner has gone; it must never be reached.
std::atomic<int> lateAnswers{0};

TEST_F(AdNetworkFixture, AdsDestroyedWithALoadInFlightAreNeverCalledBack) {
    AdNetworkSettings settings = QuickSettings();
    // The upper limit is 5 ms as well, so both answers are still pending when the ads are
    // destroyed right after their loads.
    settings.minLatencyMs = 5;
    AdNetwork network(settings, presenter_);
    auto owner = std::make_unique<AdEventRecord>();
    AdListeners listeners = owner->Listeners();
    // The counter is global and can be raised even when the record is gone, while the call on the
    // target touches the record itself.
    listeners.loaded = [target = owner.get()] {
        ++lateAnswers;
        (void)target->Events();
    };
    auto banner = network.CreateBanner("banner-unit", BannerFormat::Standard, BannerAnchor::Bottom);
    auto interstitial = network.CreateInterstitial("interstitial-unit");
    banner->Listen(listeners);
    interstitial->Listen(listeners);
    banner->Load(AdRequest::Builder().Build());
    interstitial->Load(AdRequest::Builder().Build());
    // The ads go first and the record their listeners point to goes last. Settle then lets the 5
    // ms run out, so that a late answer would have its chance to arrive.
    banner.reset();
    interstitial.reset();
    owner.reset();
    Settle(network);
    EXPECT_EQ(lateAnswers.load(), 0);
}

TEST_F(AdNetworkFixture, StoppingTheNetworkDropsPendingAnswersAndLeavesItsAdsInert) {
    AdNetworkSettings settings = QuickSettings();
    // A fixed 200 ms keeps the load unanswered until the network is destroyed on the lines below.
    settings.minLatencyMs = 200;
    settings.maxLatencyMs = 200;
    AdEventRecord record;
    auto network = std::make_unique<AdNetwork>(settings, presenter_);
    auto interstitial = network->CreateInterstitial("interstitial-unit");
    interstitial->Listen(record.Listeners());
    interstitial->Load(AdRequest::Builder().Build());
    network.reset();

    LogCapture log;
    // The ad outlives its network. Loading it must log a message and call no listener, so the
    // record stays empty for the dropped load and for this one.
    interstitial->Load(AdRequest::Builder().Build());
    EXPECT_TRUE(record.Events().empty());
    EXPECT_TRUE(
        log.Contains("[TestAdNetwork] An interstitial cannot load after its network has stopped."));
}

TEST_F(AdNetworkFixture, KeepsEveryRequestWithItsUnit) {
    AdNetwork network(QuickSettings(), presenter_);
    network.Reward().Load(AdRequest::Builder()
                              .AddTestDevice("device-a")
                              .AddTestDevice("device-b")
                              .AddExtra("npa", "0")
                              .AddExtra("npa", "1")
                              .TagForChildDirectedTreatment(true)
                              .Build(),
                          "reward-unit");
    Settle(network);
    // The request is kept with the unit id it was loaded for. Test devices stay in the order they
    // were added, and of two values given for one extra the later is returned.
    ASSERT_EQ(network.ReceivedRequests().size(), 1U);
    const AdNetwork::ReceivedRequest& received = network.ReceivedRequests()[0];
    EXPECT_EQ(received.unitId, "reward-unit");
    EXPECT_EQ(received.request.TestDevices(), (std::vector<std::string>{"device-a", "device-b"}));
    EXPECT_EQ(received.request.Extra("npa"), "1");
    EXPECT_EQ(received.request.Extras().size(), 2U);
    EXPECT_TRUE(received.request.ChildDirected());
}

}  // namespace
}  // namespace tessera::testing
