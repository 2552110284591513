/*
 * Runs ads through a network and a canvas presenter on a headless platform and checks what is
 * drawn and what a tap does. The fake source supplies the pictures, counts how often an ad is
 * opened and holds only weak references to its textures, so a test can tell when the presenter has
 * let them go. Loading and showing are waited for in real time with Settle, after which frames of
 * the fake clock move the ad on. The close action leads from the presenter back to the network, so
 * a tapped close button ends the ad there.
 */
#include "engine/mobile_ads/CanvasPresenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/mobile_ads/AdNetwork.h"
#include "engine/mobile_ads/AdNetworkFixture.h"
#include "engine/mobile_ads/BannerAd.h"
#include "engine/mobile_ads/InterstitialAd.h"
#include "engine/mobile_ads/RewardVideo.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tessera {
namespace {

using testing::AdEventRecord;
using testing::QuickSettings;

// Hands out small textures it keeps watching, at once or when told to.
class FakeSource final : public HouseAdSource {
public:
    // Returns 0 when the answer was already given within the call, otherwise an id for a later
    // Cancel; the first such id is 1.
    int Request(int longestSidePixels, Ready ready) override {
        sides.push_back(longestSidePixels);
        if (deferred) {
            waiting = std::move(ready);
            return ++lastRequest;
        }
        ready(Make());
        return 0;
    }
    void Cancel(int requestId) override {
        cancelled.push_back(requestId);
        // Without its callback, a cancelled request can no longer be answered by AnswerWaiting.
        waiting = nullptr;
    }
    void AnswerWaiting() {
        if (waiting) {
            // The slot is emptied before the callback runs, so a new deferred request made inside
            // the callback is kept and not wiped afterwards.
            std::exchange(waiting, nullptr)(Make());
        }
    }
    HouseAd Make() {
        auto texture = std::make_shared<Texture2D>(40, 20);
        // Only a weak reference stays here, so the texture lives exactly as long as those who
        // received it hold on to it.
        textures.push_back(texture);
        return {texture, "Apple", [this] { ++opens; }};
    }
    bool AllTexturesReleased() const {
        for (const auto& texture : textures) {
            if (!texture.expired()) {
                return false;
            }
        }
        return true;
    }

    bool deferred = false;
    Ready waiting;
    int lastRequest = 0;
    int opens = 0;
    std::vector<int> sides;
    std::vector<int> cancelled;
    std::vector<std::weak_ptr<Texture>> textures;
};

// A null part counts as not shown, so tests can pass a view's getter straight in.
bool Shown(const Component* part) {
    return part && part->GetGameObject()->ActiveInHierarchy();
}

// A real network drawing through the canvas, on a logic-only 1080 x 1920 screen at scale 1.
class CanvasPresenterTest : public ::testing::Test {
protected:
    CanvasPresenterTest() {
        // Time is shared by the whole process, so it is reset before and after each test to keep
        // one test's clock out of the next.
        Time::Reset();
        platform.GetScene().CreateObject("events")->AddComponent<EventSystem>();
        auto owned = std::make_unique<FakeSource>();
        // The raw pointer is taken before ownership moves to the presenter, and it is valid only
        // while the presenter holds the source.
        source = owned.get();
        presenter = std::make_unique<CanvasPresenter>(platform.GetScene(), AdCanvasStyle{},
                                                      std::move(owned));
        network = std::make_unique<AdNetwork>(QuickSettings(), *presenter);
        // The network needs the presenter when it is built, so the way back from the close button
        // to the network can only be set afterwards.
        presenter->SetCloseAction([this] { return network->RequestClose(); });
        platform.RunFrame();
    }
    ~CanvasPresenterTest() override { Time::Reset(); }

    void Settle() {
        // Polls in real time, because the fake clock does not move here, and gives up after two
        // seconds so a stuck load fails instead of hanging. The assertion returns only from this
        // helper; the calling test goes on.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!network->Idle() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(network->Idle());
    }
    // Frames of the fake clock, each with the network's per-frame step.
    void RunFor(float seconds) {
        // Adding a half rounds to the nearest frame at 60 a second: 1.9 s becomes 114 frames and
        // 0.2 s becomes 12.
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            platform.RunFrame();
            network->Update();
        }
    }
    void Tap(const Component* part) {
        // Corners 0 and 2 are diagonally opposite, so their mean is the middle of the part
        // wherever it was laid out.
        const auto corners = RectTransform::Of(part->GetGameObject())->WorldCorners();
        platform.Tap((corners[0] + corners[2]) * 0.5f);
        network->Update();
    }

    std::unique_ptr<InterstitialAd> LoadedInterstitial() {
        auto ad = network->CreateInterstitial("unit");
        ad->Listen(events.Listeners());
        ad->Load(AdRequest::Builder().Build());
        Settle();
        return ad;
    }
    void ShowLoadedReward() {
        network->Reward().Listen(events.Listeners());
        network->Reward().Load(AdRequest::Builder().Build(), "unit");
        Settle();
        network->Reward().Show();
        // Showing is waited for like loading, and the frame after it lets the canvas take up the
        // new ad before a test looks at it.
        Settle();
        platform.RunFrame();
    }
    // The view can be read before an ad is shown too; its root is then merely hidden.
    const FullScreenAdView& View() const { return *presenter->FullScreen(); }

    // Members are destroyed in reverse order: the network goes before the presenter it draws
    // through, and both go before the platform that owns their scene. Keep this order when adding
    // members.
    HeadlessPlatform platform{{}};
    FakeSource* source = nullptr;
    AdEventRecord events;
    std::unique_ptr<CanvasPresenter> presenter;
    std::unique_ptr<AdNetwork> network;
};

TEST_F(CanvasPresenterTest, DrawsOnTheTopMostCanvas) {
    GameObject* game = platform.GetScene().CreateObject("game");
    // Even a game canvas with a sorting order this high must come before the ad canvas in the list
    // of roots, whose last entry is checked below.
    game->AddComponent<Canvas>()->SetSortingOrder(1000);
    platform.RunFrame();
    const std::vector<Canvas*> roots = Canvas::Roots();
    ASSERT_FALSE(roots.empty());
    EXPECT_EQ(roots.back(), presenter->GetCanvas());
}

TEST_F(CanvasPresenterTest, InterstitialShowsItsCloseButtonOnceAllowedAndClosesThroughTheNetwork) {
    auto ad = LoadedInterstitial();
    EXPECT_FALSE(Shown(View().Root()->GetComponent<RectTransform>()));
    ad->Show();
    Settle();
    platform.RunFrame();
    ASSERT_TRUE(Shown(View().Root()->GetComponent<RectTransform>()));
    EXPECT_FALSE(Shown(View().Countdown()));
    EXPECT_FALSE(Shown(View().CloseButton()));
    EXPECT_EQ(View().Title()->GetText(), "Apple");

    // The two runs straddle the close delay: after 114 frames the button is still missing, and 12
    // frames later it is there.
    RunFor(1.9f);
    EXPECT_FALSE(Shown(View().CloseButton()));
    RunFor(0.2f);
    ASSERT_TRUE(Shown(View().CloseButton()));

    Tap(View().CloseButton());
    Settle();
    EXPECT_FALSE(network->IsShowingFullScreen());
    EXPECT_FALSE(Shown(View().Root()->GetComponent<RectTransform>()));
    EXPECT_EQ(events.Events().back(), "closed");
    EXPECT_EQ(source->opens, 0);
}

TEST_F(CanvasPresenterTest, TheAdTakesEveryTapOffTheGameBelow) {
    GameObject* game = platform.GetScene().CreateObject("game");
    game->AddComponent<Canvas>();
    auto* rect = game->CreateChild("button")->AddComponent<RectTransform>();
    // Anchors from corner to corner with no extra size stretch the button over its whole canvas,
    // so a tap that got past the ad would land on it.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    rect->GetGameObject()->AddComponent<Image>();
    int clicks = 0;
    rect->GetGameObject()->AddComponent<Button>()->OnClick += [&clicks] { ++clicks; };
    auto ad = LoadedInterstitial();
    ad->Show();
    Settle();
    platform.RunFrame();
    platform.Tap({540, 60});
    EXPECT_EQ(clicks, 0);
}

TEST_F(CanvasPresenterTest, RewardCountsDownAndOpensItsPictureOnlyOnceEarned) {
    ShowLoadedReward();
    ASSERT_TRUE(Shown(View().Countdown()));
    EXPECT_EQ(View().Countdown()->GetText(), "Reward in 5");
    // A reward ad may be closed at any time, so its close button is there from the start.
    EXPECT_TRUE(Shown(View().CloseButton()));

    RunFor(1.1f);
    // After 1.1 s about 3.9 s remain and the text says 4, so the countdown rounds up.
    EXPECT_EQ(View().Countdown()->GetText(), "Reward in 4");
    // Until the reward is earned, neither the picture nor the open button may open the ad or end
    // it.
    Tap(View().PictureButton());
    Tap(View().OpenButton());
    EXPECT_EQ(source->opens, 0);
    EXPECT_TRUE(network->IsShowingFullScreen());

    // Together with the 1.1 s above this passes the 5 s mark. From then on a tap on the picture
    // opens the ad and closes it as well.
    RunFor(4.0f);
    EXPECT_EQ(View().Countdown()->GetText(), "Reward earned");
    Tap(View().PictureButton());
    Settle();
    EXPECT_EQ(source->opens, 1);
    EXPECT_FALSE(network->IsShowingFullScreen());
    const std::vector<std::string> happened = events.Events();
    EXPECT_NE(std::find(happened.begin(), happened.end(), "rewarded: coins 1"), happened.end());
    EXPECT_EQ(happened.back(), "closed");
}

TEST_F(CanvasPresenterTest, RewardClosedEarlyPaysNothingAndOpensNothing) {
    ShowLoadedReward();
    RunFor(2.0f);
    Tap(View().CloseButton());
    Settle();
    EXPECT_FALSE(network->IsShowingFullScreen());
    // Two seconds are short of the five needed, so the exact list proves that no reward was
    // recorded before the close.
    EXPECT_EQ(events.Events(), (std::vector<std::string>{"loaded", "opening", "closed"}));
    EXPECT_EQ(source->opens, 0);
}

TEST_F(CanvasPresenterTest, InterstitialPictureOpensOnceAfterTheCloseDelayOnly) {
    auto ad = LoadedInterstitial();
    ad->Show();
    Settle();
    platform.RunFrame();
    // The picture follows the same delay as the close button: this tap is ignored, while the one
    // after 2.1 s opens the ad and ends it.
    Tap(View().PictureButton());
    EXPECT_EQ(source->opens, 0);
    EXPECT_TRUE(network->IsShowingFullScreen());
    RunFor(2.1f);
    Tap(View().PictureButton());
    EXPECT_EQ(source->opens, 1);
    EXPECT_FALSE(network->IsShowingFullScreen());
}

TEST_F(CanvasPresenterTest, FullScreenPictureIsReleasedWhenTheAdEnds) {
    // Calls the presenter directly, without the network, so the request and the release can be
    // checked right after each call.
    presenter->BeginFullScreen(FullScreenAdKind::Interstitial);
    ASSERT_EQ(source->textures.size(), 1u);
    EXPECT_EQ(View().Picture()->GetTexture(), source->textures[0].lock());
    // The picture is asked for at no more than 768 pixels on its longest side, although the screen
    // is 1920 high.
    EXPECT_LE(source->sides.back(), 768);
    EXPECT_GT(source->sides.back(), 0);
    presenter->EndFullScreen();
    // Hiding the view is not enough: a reference left in the picture part would keep the texture
    // alive and fail this.
    EXPECT_TRUE(source->AllTexturesReleased());
}

TEST_F(CanvasPresenterTest, AnAnswerArrivingAfterTheAdEndedIsCancelledAndNotShown) {
    source->deferred = true;
    presenter->BeginFullScreen(FullScreenAdKind::Reward);
    EXPECT_EQ(View().Title()->GetText(), "");
    presenter->EndFullScreen();
    // The first deferred request got id 1, and ending the ad must cancel exactly that one.
    EXPECT_EQ(source->cancelled, std::vector<int>{1});

    presenter->BeginFullScreen(FullScreenAdKind::Reward);
    // Answers the second request, since cancelling dropped the callback of the first.
    source->AnswerWaiting();
    EXPECT_EQ(View().Title()->GetText(), "Apple");
    EXPECT_TRUE(Shown(View().Picture()));
}

struct BannerCase {
    std::string name;
    BannerAnchor anchor;
    // Where the strip's matching corner sits on the 1080 x 1920 screen.
    Vector2 corner;
    // Which of the strip's four world corners is compared with the point above.
    int cornerIndex;
};

void PrintTo(const BannerCase& c, std::ostream* out) {
    *out << c.name;
}

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in Test a second time.
class CanvasPresenterBannerTest : public CanvasPresenterTest,
                                  public ::testing::WithParamInterface<BannerCase> {};

// Corners run lower-left, upper-left, upper-right, lower-right.
TEST_P(CanvasPresenterBannerTest, SitsAtItsAnchorAtItsFormatsHeightAndGoesWhenHidden) {
    const BannerCase& c = GetParam();
    auto banner = network->CreateBanner("unit", BannerFormat::Standard, c.anchor);
    banner->Load(AdRequest::Builder().Build());
    Settle();
    banner->Show();
    platform.RunFrame();
    // The one banner created here is known to the presenter as number 1.
    const BannerStrip* strip = presenter->Banner(1);
    ASSERT_TRUE(strip);
    const auto corners = RectTransform::Of(strip->Root())->WorldCorners();
    EXPECT_NEAR(corners[c.cornerIndex].x, c.corner.x, 0.5f);
    EXPECT_NEAR(corners[c.cornerIndex].y, c.corner.y, 0.5f);
    EXPECT_NEAR(corners[1].y - corners[0].y, banner->HeightPixels(), 0.5f);
    EXPECT_EQ(strip->Title()->GetText(), "Apple");

    Tap(strip->GetButton());
    EXPECT_EQ(source->opens, 1);
    banner->Hide();
    // No frame runs after Hide, so the strip and its texture must be gone at once.
    EXPECT_FALSE(presenter->Banner(1));
    EXPECT_TRUE(source->AllTexturesReleased());
}

// At scale 1 a standard banner is 320 wide, so a centred one reaches 160 to each side of 540: its
// right edge is at 700 for Top and its left edge at 380 for Bottom. Upper anchors compare an upper
// corner and lower anchors a lower one, which also proves that the strip touches the screen's edge
// from inside.
INSTANTIATE_TEST_SUITE_P(
    Anchors, CanvasPresenterBannerTest,
    ::testing::Values(BannerCase{"Top", BannerAnchor::Top, {540 + 160, 1920}, 2},
                      BannerCase{"TopLeft", BannerAnchor::TopLeft, {0, 1920}, 1},
                      BannerCase{"TopRight", BannerAnchor::TopRight, {1080, 1920}, 2},
                      BannerCase{"Bottom", BannerAnchor::Bottom, {540 - 160, 0}, 0},
                      BannerCase{"BottomLeft", BannerAnchor::BottomLeft, {0, 0}, 0},
                      BannerCase{"BottomRight", BannerAnchor::BottomRight, {1080, 0}, 3}),
    [](const ::testing::TestParamInfo<BannerCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tessera
