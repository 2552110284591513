/*
 * Runs the handler against the test network from start to teardown and checks its states, events,
 * log lines, the requests the network received and the banners on screen. A test sets Config(),
 * calls Start and lets Settle carry the network's answers to the main thread, then shows, hides or
 * closes an ad and runs further rounds before it looks at the outcome. Without a frame in between,
 * a state such as Showing or Loading is still the current one. Log texts are compared word for
 * word and often by position, so rewording or reordering a line in the handler breaks tests here.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <thread>

#include "PrimaryNetworkFixture.h"
#include "core/InvokeOnMainThread.h"
#include "engine/mobile_ads/InterstitialAd.h"
#include "engine/mobile_ads/RewardVideo.h"

namespace tessera::testing {
namespace {

using Lines = std::vector<std::string>;

TEST_F(PrimaryNetworkFixture, TheQueueToTheMainThreadIsThereBeforeTheSdkCanAnswer) {
    // A network started earlier answers the next initialisation at once, on the caller's thread.
    Network().Initialize({});
    // Only the waiting half of Round: no frame is run before the handler starts.
    WaitForNetwork();
    // If the queue existed already, finding it after Start would prove nothing.
    ASSERT_FALSE(InvokeOnMainThread::HasInstance());

    Start(false, true, false);
    Settle();

    EXPECT_TRUE(InvokeOnMainThread::HasInstance());
    EXPECT_TRUE(engineLog.Contains(LogType::Info, "Adapter: TestAdNetwork is initialized."));
    EXPECT_TRUE(engineLog.Messages(LogType::Error).empty())
        << ::testing::PrintToString(engineLog.Messages(LogType::Error));
    // The app id is set as "app " with a trailing blank, so this also checks the trimming.
    EXPECT_EQ(log.Texts().front(), "[AdMob] Initializing AdMob, App Id: app");
    EXPECT_TRUE(log.Contains("[AdMob] Interstitial ads enabled, Unit Id: interstitial-unit"));
}

// The name becomes part of the generated test name, so it must be unique and made of letters and
// digits.
struct RequestCase {
    const char* name;
    ConsentStatus consent;
    bool childDirected;
};

// GoogleTest finds this overload through the namespace of RequestCase and prints the name in place
// of the raw bytes, so it has to stay in the same namespace as the type.
void PrintTo(const RequestCase& c, std::ostream* out) {
    *out << c.name;
}

class PrimaryNetworkRequestTest : public PrimaryNetworkFixture,
                                  public ::testing::WithParamInterface<RequestCase> {};

TEST_P(PrimaryNetworkRequestTest, EveryRequestAsksOnceForNonPersonalisedAds) {
    Config().deviceTestIds = {"device-a", "device-b"};
    MobileAdsSettings::Instance().adMobConfig.isChildDirected = GetParam().childDirected;
    Start(true, true, true, GetParam().consent);
    Settle();

    const auto& received = Network().ReceivedRequests();
    // The three elements are indexed below, so a wrong count has to end the test here.
    ASSERT_EQ(received.size(), 3U);
    const Lines units{received[0].unitId, received[1].unitId, received[2].unitId};
    // Requests are expected in the order banner, interstitial, reward, and the reward id without
    // the newline it was configured with.
    EXPECT_EQ(units, (Lines{"banner-unit", "interstitial-unit", "reward-unit"}));
    for (const auto& request : received) {
        SCOPED_TRACE(request.unitId);
        // The whole list is compared, so a missing entry fails just as a second "npa" would. The
        // same single entry is expected for each consent, Personalized included.
        EXPECT_EQ(request.request.Extras(), (std::vector<AdRequest::ExtraEntry>{{"npa", "1"}}));
        EXPECT_EQ(request.request.TestDevices(), (Lines{"device-a", "device-b"}));
        EXPECT_EQ(request.request.ChildDirected(), GetParam().childDirected);
    }
}

INSTANTIATE_TEST_SUITE_P(Consents, PrimaryNetworkRequestTest,
                         ::testing::Values(RequestCase{"Unknown", ConsentStatus::Unknown, false},
                                           RequestCase{"Personalized", ConsentStatus::Personalized,
                                                       false},
                                           RequestCase{"NonPersonalizedChildDirected",
                                                       ConsentStatus::NonPersonalized, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrimaryNetworkFixture, ABannerShownOnStartAppearsRightAfterItsFirstLoad) {
    Config().showBannerOnStart = true;
    Config().bannerSize = BannerSize::Leaderboard;
    Config().bannerPosition = BannerPosition::TopRight;
    PrimaryNetworkHandler& ads = Start(true, false, false);
    Settle();

    const int loaded = IndexOf("[AdMob] Banner Ad loaded");
    ASSERT_GE(loaded, 0);
    const Lines texts = log.Texts();
    // Makes the two lines after the load readable: with the load at index 4 there must be at least
    // 7 lines.
    ASSERT_GE(texts.size(), static_cast<std::size_t>(loaded + 3));
    // Consecutive indexes show that the banner goes up directly after its load, with nothing
    // logged in between.
    EXPECT_EQ(texts[loaded + 1], "[AdMob] Showing banner ad");
    EXPECT_EQ(texts[loaded + 2], "[AdMob] Banner Ad shown");
    EXPECT_EQ(ads.BannerAdState(), AdState::Shown);
    ASSERT_EQ(Headless().VisibleBanners().size(), 1U);
    const BannerLayout& layout = Headless().VisibleBanners().begin()->second;
    EXPECT_EQ(layout.format, BannerFormat::Leaderboard);
    EXPECT_EQ(layout.anchor, BannerAnchor::TopRight);
}

TEST_F(PrimaryNetworkFixture, WithoutShowOnStartTheBannerWaitsHiddenForAShowRequest) {
    PrimaryNetworkHandler& ads = Start(true, false, false);
    Settle();
    EXPECT_EQ(ads.BannerAdState(), AdState::Loaded);
    EXPECT_TRUE(Headless().VisibleBanners().empty());
    EXPECT_FALSE(log.Contains("[AdMob] Banner Ad shown"));

    // The banner is loaded already, so one round is enough to bring it on screen.
    ads.ShowBannerAd();
    Round();
    EXPECT_EQ(ads.BannerAdState(), AdState::Shown);
    EXPECT_EQ(Headless().VisibleBanners().size(), 1U);

    // The first call takes the banner from Shown back to Loaded. The second then finds nothing to
    // hide, and its refusal is the last line in the log.
    ads.HideBannerAd();
    ads.HideBannerAd();
    Round();
    EXPECT_EQ(ads.BannerAdState(), AdState::Loaded);
    EXPECT_TRUE(Headless().VisibleBanners().empty());
    EXPECT_EQ(log.Texts().back(),
              "[AdMob] DoHideBannerAd: Nothing will happen because BannerAdState is: Loaded");
}

TEST_F(PrimaryNetworkFixture, ABannerHiddenWhileLoadingStaysHiddenWhenItArrives) {
    Config().showBannerOnStart = true;
    PrimaryNetworkHandler& ads = Start(true, false, false);
    ASSERT_EQ(ads.BannerAdState(), AdState::Loading);
    // A show request during loading is refused and logged. The hide request after it still counts:
    // it overrides showBannerOnStart, so the banner ends up Loaded and not Shown.
    ads.ShowBannerAd();
    ads.HideBannerAd();
    Settle();

    EXPECT_TRUE(log.Contains(
        "[AdMob] DoShowBannerAd: Nothing will happen because BannerAdState is: Loading"));
    EXPECT_EQ(ads.BannerAdState(), AdState::Loaded);
    EXPECT_FALSE(log.Contains("[AdMob] Banner Ad shown"));
    EXPECT_TRUE(Headless().VisibleBanners().empty());
}

TEST_F(PrimaryNetworkFixture, AShownBannerThatFailsIsReportedHiddenFirstAndCanComeBack) {
    Config().showBannerOnStart = true;
    PrimaryNetworkHandler& ads = Start(true, false, false);
    Settle();
    ASSERT_EQ(ads.BannerAdState(), AdState::Shown);
    Lines events;
    // Each callback notes the state it sees at that moment. Listeners to the hidden event still
    // read Shown, while those told of the failure already read None.
    ads.OnBannerAdHidden +=
        [&] { events.push_back("hidden " + std::string(AdStateName(ads.BannerAdState()))); };
    ads.OnBannerAdFailedToLoad +=
        [&] { events.push_back("failed " + std::string(AdStateName(ads.BannerAdState()))); };

    // The failure has to be scripted before the refresh that is to run into it. It is used up by
    // that refresh, as the banner requested further down loads normally.
    Network().Script(AdOutcome::Fail("Timeout."));
    Network().RefreshBanners();
    Settle();

    EXPECT_EQ(events, (Lines{"hidden Shown", "failed None"}));
    const int hidden = IndexOf("[AdMob] Banner Ad hidden");
    EXPECT_GE(hidden, 0);
    // The hidden line comes directly before the failure line, the same order as the events.
    EXPECT_EQ(IndexOf("[AdMob] Banner Ad failed to load, error: Timeout."), hidden + 1);
    EXPECT_EQ(Network().BannerCount(), 0U);
    EXPECT_TRUE(Headless().VisibleBanners().empty());

    // The next show request builds a new banner and shows it once it has loaded.
    ads.ShowBannerAd();
    // One show request covers both steps: it is remembered while the new banner loads, so no
    // second call is needed.
    Settle();
    EXPECT_EQ(ads.BannerAdState(), AdState::Shown);
    EXPECT_EQ(Headless().VisibleBanners().size(), 1U);
}

TEST_F(PrimaryNetworkFixture, BannerHeightBeforeAnyBannerIsMeasuredOnATemporaryOneAndKept) {
    Config().bannerSize = BannerSize::MediumRectangle;
    PrimaryNetworkHandler& ads = Start(false, true, false);
    // Only the interstitial was selected, so the height below cannot come from a banner that is
    // already there.
    ASSERT_EQ(Network().BannerCount(), 0U);

    // 250 units at 320 dpi.
    EXPECT_FLOAT_EQ(ads.GetBannerHeightInPixels(), 500.0f);
    EXPECT_EQ(Network().BannerCount(), 0U);
    // A Banner is smaller than a MediumRectangle, so getting 500 again shows that the first
    // measurement was kept and the changed setting was not consulted.
    Config().bannerSize = BannerSize::Banner;
    EXPECT_FLOAT_EQ(ads.GetBannerHeightInPixels(), 500.0f);
}

TEST(PrimaryNetworkMapping, SizesAndPositionsMapToTheSdksAndUnknownValuesFallBack) {
    EXPECT_EQ(PrimaryNetworkHandler::BannerFormatOf(BannerSize::Banner), BannerFormat::Standard);
    EXPECT_EQ(PrimaryNetworkHandler::BannerFormatOf(BannerSize::MediumRectangle),
              BannerFormat::MediumRectangle);
    EXPECT_EQ(PrimaryNetworkHandler::BannerFormatOf(BannerSize::IABBanner),
              BannerFormat::FullBanner);
    EXPECT_EQ(PrimaryNetworkHandler::BannerFormatOf(BannerSize::Leaderboard),
              BannerFormat::Leaderboard);
    EXPECT_EQ(PrimaryNetworkHandler::BannerFormatOf(BannerSize::SmartBanner),
              BannerFormat::Adaptive);
    // 9 stands for a number that matches no listed size; it must give a usable format.
    EXPECT_EQ(PrimaryNetworkHandler::BannerFormatOf(static_cast<BannerSize>(9)),
              BannerFormat::Standard);

    EXPECT_EQ(PrimaryNetworkHandler::BannerAnchorOf(BannerPosition::Top), BannerAnchor::Top);
    EXPECT_EQ(PrimaryNetworkHandler::BannerAnchorOf(BannerPosition::TopLeft),
              BannerAnchor::TopLeft);
    EXPECT_EQ(PrimaryNetworkHandler::BannerAnchorOf(BannerPosition::TopRight),
              BannerAnchor::TopRight);
    EXPECT_EQ(PrimaryNetworkHandler::BannerAnchorOf(BannerPosition::Bottom), BannerAnchor::Bottom);
    EXPECT_EQ(PrimaryNetworkHandler::BannerAnchorOf(BannerPosition::BottomLeft),
              BannerAnchor::BottomLeft);
    EXPECT_EQ(PrimaryNetworkHandler::BannerAnchorOf(BannerPosition::BottomRight),
              BannerAnchor::BottomRight);
    // The fallback for positions is Bottom, not the Top that is checked first above.
    EXPECT_EQ(PrimaryNetworkHandler::BannerAnchorOf(static_cast<BannerPosition>(-1)),
              BannerAnchor::Bottom);
}

TEST_F(PrimaryNetworkFixture, AClosedInterstitialIsFollowedAtOnceByTheNextLoad) {
    PrimaryNetworkHandler& ads = Start(false, true, false);
    Lines events;
    std::vector<std::thread::id> threads;
    // Builds a callback that records its event and the thread it ran on. The event pointer is
    // captured by value because the parameter is gone once note returns, while the two lists are
    // shared by reference.
    const auto note = [&](const char* event) {
        return [&, event] {
            events.push_back(event);
            threads.push_back(std::this_thread::get_id());
        };
    };
    // Start has already begun the first load by now, so its "loading" event is missed and the
    // recorded list opens with "loaded".
    ads.OnInterstitialAdLoaded += note("loaded");
    ads.OnInterstitialAdShown += note("shown");
    ads.OnInterstitialAdClosed += note("closed");
    ads.OnInterstitialAdLoading += note("loading");
    Settle();
    ASSERT_EQ(ads.InterstitialAdState(), AdState::Loaded);

    ASSERT_TRUE(ads.ShowInterstitialAd());
    // The show has been accepted but not confirmed. The state moves on to Shown when the next
    // frame handles the network's answer.
    EXPECT_EQ(ads.InterstitialAdState(), AdState::Showing);
    Round();
    EXPECT_EQ(ads.InterstitialAdState(), AdState::Shown);
    // An ad that has only just appeared refuses to close; after 8 more frames, 2 seconds of ad
    // time, the same request is accepted.
    EXPECT_FALSE(Network().RequestClose());
    RunFor(2.0f);
    ASSERT_TRUE(Network().RequestClose());
    Settle();

    EXPECT_EQ(events, (Lines{"loaded", "shown", "closed", "loading", "loaded"}));
    const int closed = IndexOf("[AdMob] Interstitial Ad closed");
    ASSERT_GE(closed, 0);
    // The reload is logged directly after the close, so nothing waits for a new show request.
    EXPECT_EQ(log.Texts().at(closed + 1), "[AdMob] Interstitial Ad loading");
    EXPECT_EQ(ads.InterstitialAdState(), AdState::Loaded);
    // The network answers on its own thread, yet each callback must have run on the thread that
    // runs the frames, which is this one.
    for (const std::thread::id thread : threads) {
        EXPECT_EQ(thread, std::this_thread::get_id());
    }
}

// Only grants equal to 1 adds a granted line to the expected events; with any other number only
// the close is expected.
struct RewardCase {
    const char* name;
    float watchedSeconds;
    int grants;
};

void PrintTo(const RewardCase& c, std::ostream* out) {
    *out << c.name;
}

class PrimaryNetworkRewardTest : public PrimaryNetworkFixture,
                                 public ::testing::WithParamInterface<RewardCase> {};

TEST_P(PrimaryNetworkRewardTest, PaysOnlyAWatchedRewardAndReloadsOnClose) {
    PrimaryNetworkHandler& ads = Start(false, false, true);
    Lines events;
    ads.OnRewardAdGranted += [&](const std::string& type, double amount) {
        // The cast turns an amount of 1.0 into "1", where to_string on the double would give
        // "1.000000".
        events.push_back("granted " + type + " " + std::to_string(static_cast<int>(amount)));
    };
    ads.OnRewardAdClosed += [&] { events.push_back("closed"); };
    Settle();
    ASSERT_TRUE(ads.ShowRewardAd());
    // 5.5 seconds are 22 rounds and earn the reward, 2 seconds are 8 rounds and do not. Both are
    // long enough for the close request below to be accepted.
    RunFor(GetParam().watchedSeconds);
    ASSERT_TRUE(Network().RequestClose());
    Settle();

    Lines expected;
    if (GetParam().grants == 1) {
        expected.push_back("granted coins 1");
    }
    // The grant, where there is one, has to reach the game before the close.
    expected.push_back("closed");
    EXPECT_EQ(events, expected);
    // One load comes from Start and one from the close, whether or not the reward was paid.
    EXPECT_EQ(log.Count("[AdMob] Reward Ad loading"), 2U);
    EXPECT_EQ(ads.RewardAdState(), AdState::Loaded);
}

INSTANTIATE_TEST_SUITE_P(Watches, PrimaryNetworkRewardTest,
                         ::testing::Values(RewardCase{"ToTheEnd", 5.5f, 1},
                                           RewardCase{"ClosedEarly", 2.0f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusedShowCase {
    const char* name;
    bool reward;
};

void PrintTo(const RefusedShowCase& c, std::ostream* out) {
    *out << c.name;
}

class PrimaryNetworkRefusedShowTest : public PrimaryNetworkFixture,
                                      public ::testing::WithParamInterface<RefusedShowCase> {};

// An ad of someone else's is on screen, so the network refuses the show it was asked for.
TEST_P(PrimaryNetworkRefusedShowTest, AShowTheSdkCannotStartGoesBackToNoneAndReloads) {
    const bool reward = GetParam().reward;
    // Exactly one kind is selected, so the log and the state checked below belong to the kind
    // under test.
    PrimaryNetworkHandler& ads = Start(false, !reward, reward);
    // This ad is created on the network directly, so the handler knows nothing of it. Loading it
    // before Settle has both ads ready by the time it is shown.
    auto other = Network().CreateInterstitial("other-unit");
    other->Load(AdRequest::Builder().Build());
    Settle();
    other->Show();
    ASSERT_TRUE(Network().IsShowingFullScreen());
    const auto state = [&] { return reward ? ads.RewardAdState() : ads.InterstitialAdState(); };

    // True means only that the handler passed the show on. The network's refusal arrives with the
    // next frame.
    ASSERT_TRUE(reward ? ads.ShowRewardAd() : ads.ShowInterstitialAd());
    Round();
    const std::string kind = reward ? "Reward" : "Interstitial";
    EXPECT_TRUE(log.Contains(
        LogType::Error, "[AdMob] " + kind + " Ad failed to show, error: Another ad is showing."));
    // The refusal and the start of the reload fall into the same round, so the state seen from
    // here is already Loading.
    EXPECT_EQ(state(), AdState::Loading);

    // The other ad must run for a while before it can be closed, and only its close frees the
    // screen for the second attempt.
    RunFor(2.0f);
    ASSERT_TRUE(Network().RequestClose());
    Settle();
    EXPECT_EQ(state(), AdState::Loaded);
    // Showing again proves that the reload left an ad that can be used and not just a state that
    // says Loaded.
    ASSERT_TRUE(reward ? ads.ShowRewardAd() : ads.ShowInterstitialAd());
    Round();
    EXPECT_EQ(state(), AdState::Shown);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PrimaryNetworkRefusedShowTest,
                         ::testing::Values(RefusedShowCase{"Interstitial", false},
                                           RefusedShowCase{"Reward", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrimaryNetworkFixture, AnswersForAHandlerThatIsGoneReachNobody) {
    Start(true, true, true);
    // No frame has run since Start, so answers to the handler's requests may still be on their way
    // when it is destroyed. Settle then delivers them with the handler gone.
    handler.reset();
    Settle();
    // The banner was the handler's own and goes with it.
    EXPECT_EQ(Network().BannerCount(), 0U);
    // The SDK's reward video outlives the handler and is still usable.
    Network().Reward().Load(AdRequest::Builder().Build(), "reward-unit");
    Settle();
    EXPECT_TRUE(Network().Reward().IsLoaded());
}

}  // namespace
}  // namespace tessera::testing
