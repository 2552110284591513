/*
 * Drives a screen named "sub" through Show and Hide and checks its x position, alpha, input state
 * and journal. In both calls the first argument picks the back direction and the second skips the
 * animation. The fixture leaves the screen hidden, so a test body begins with a show. State is
 * read straight after the call, one frame in, or after Settle has let the transition run out,
 * which separates the start, the middle and the end of a transition.
 */
#include "ui/Screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenKit.h"
#include "ads/MobileAdsManager.h"
#include "support/LogCapture.h"

namespace tessera::testing {
namespace {

class ScreenTest : public ScreenKit {
protected:
    ScreenTest() {
        AddScreen("main");
        screen = AddScreen("sub", TransitionAnimationType::Swipe, false);
        platform.RunFrame();
        // Hiding at once gives the tests a known hidden start. The journal is cleared last so that
        // the entries of this setup stay out of the tests' journal checks.
        screen->Hide(false, true);
        platform.RunFrame();
        journal.clear();
    }

    JournalScreen* screen = nullptr;
};

TEST_F(ScreenTest, SwipeRunsFromSideToSideByDirection) {
    struct Case {
        bool show;
        bool back;
        float from;
        float to;
    };
    const std::vector<Case> cases = {
        {true, false, kWidth, 0},    // enters from the right
        {true, true, -kWidth, 0},    // enters from the left
        {false, false, 0, -kWidth},  // leaves to the left
        {false, true, 0, kWidth},    // leaves to the right
    };
    // The cases share one screen and their order matters: the second show meets a screen already
    // at x 0 and still has to start from -kWidth, and the last hide starts from 0 although the one
    // before it ended at -kWidth. The start position is written by the call itself, before a frame
    // runs.
    for (const Case& test : cases) {
        const std::string name =
            std::string(test.show ? "show" : "hide") + (test.back ? " back" : " forward");
        test.show ? screen->Show(test.back, false) : screen->Hide(test.back, false);
        EXPECT_EQ(X(screen), test.from) << name;
        platform.RunFrame();
        EXPECT_EQ(X(screen), (test.from + test.to) / 2) << name;
        Settle();
        EXPECT_EQ(X(screen), test.to) << name;
        EXPECT_EQ(Alpha(screen), test.show ? 1 : 0) << name;
    }
}

TEST_F(ScreenTest, FadeUsesTheTransitionsStyleAndEndsInvisibleWhenHiding) {
    screen->showTransition.animationType = TransitionAnimationType::Fade;
    screen->showTransition.animationStyle = UIAnimationStyle::EaseOut;
    screen->hideTransition.animationType = TransitionAnimationType::Fade;
    screen->Show(false, false);
    EXPECT_EQ(Alpha(screen), 0);
    EXPECT_TRUE(TakesInput(screen));
    platform.RunFrame();
    // EaseOut at half time gives 1 - 0.5^3 = 0.875. The hide below keeps its style untouched and
    // stands at 0.5 after the same single frame.
    EXPECT_EQ(Alpha(screen), 0.875f);
    Settle();
    EXPECT_EQ(Alpha(screen), 1);

    screen->Hide(false, false);
    platform.RunFrame();
    EXPECT_EQ(Alpha(screen), 0.5f);
    Settle();
    EXPECT_EQ(Alpha(screen), 0);
    EXPECT_FALSE(TakesInput(screen));
    EXPECT_EQ(journal, (std::vector<std::string>{"showing:sub", "hiding:sub"}));
}

TEST_F(ScreenTest, ImmediateTransitionsTakeEffectInTheSameFrame) {
    for (TransitionAnimationType type :
         {TransitionAnimationType::Swipe, TransitionAnimationType::Fade}) {
        screen->showTransition.animationType = type;
        screen->hideTransition.animationType = type;
        screen->Show(false, true);
        EXPECT_EQ(Alpha(screen), 1);
        EXPECT_TRUE(TakesInput(screen));
        if (type == TransitionAnimationType::Swipe) {
            EXPECT_EQ(X(screen), 0);
        }
        screen->Hide(false, true);
        EXPECT_EQ(Alpha(screen), 0);
        EXPECT_FALSE(TakesInput(screen));
        // A show tween that outlived the immediate hide would raise alpha again while settling.
        Settle();
        EXPECT_EQ(Alpha(screen), 0);
    }
}

TEST_F(ScreenTest, ATransitionWithoutAnimationOnlySwitchesVisibility) {
    screen->showTransition.animate = false;
    screen->hideTransition.animate = false;
    // The second argument is false here, so the animate flag alone makes the change immediate.
    screen->Show(false, false);
    EXPECT_EQ(Alpha(screen), 1);
    EXPECT_TRUE(TakesInput(screen));
    EXPECT_EQ(TweenCount(screen->GetGameObject()), 0);
    screen->Hide(true, false);
    EXPECT_EQ(Alpha(screen), 0);
    EXPECT_FALSE(TakesInput(screen));
}

TEST_F(ScreenTest, TheTransitionEventIsRaisedOnceWhenTheTransitionStarts) {
    int shows = 0;
    int hides = 0;
    screen->showTransition.onTransition += [&] { ++shows; };
    screen->hideTransition.onTransition += [&] { ++hides; };
    screen->Show(false, false);
    EXPECT_EQ(shows, 1);
    Settle();
    screen->Hide(false, true);
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(hides, 1);
}

TEST_F(ScreenTest, AShowReplacesAHideStillUnderWay) {
    struct Case {
        const char* name;
        TransitionInfo hide;
        TransitionInfo show;
    };
    const std::vector<Case> cases = {
        {"fade, fade", Animated(TransitionAnimationType::Fade),
         Animated(TransitionAnimationType::Fade)},
        {"swipe, swipe", Animated(TransitionAnimationType::Swipe),
         Animated(TransitionAnimationType::Swipe)},
        {"fade, swipe", Animated(TransitionAnimationType::Fade),
         Animated(TransitionAnimationType::Swipe)},
        {"fade, not animated", Animated(TransitionAnimationType::Fade), TransitionInfo{}},
    };
    for (const Case& test : cases) {
        screen->hideTransition = test.hide;
        screen->showTransition = test.show;
        // The final check on x also covers shows that do not swipe, so the position is set to 0
        // before the case begins.
        screen->RectT()->SetAnchoredPosition({});
        screen->Show(false, true);
        Settle();
        screen->Hide(false, false);
        // One frame leaves the hide half way. If the show did not stop it, Settle would let it
        // carry alpha down to 0 or the screen off to the side.
        platform.RunFrame();
        screen->Show(true, false);
        Settle();
        EXPECT_EQ(Alpha(screen), 1) << test.name;
        EXPECT_TRUE(TakesInput(screen)) << test.name;
        EXPECT_EQ(X(screen), 0) << test.name;
    }
}

TEST_F(ScreenTest, ShowAndHideRunWithoutAnAdsManager) {
    ASSERT_FALSE(MobileAdsManager::Exists());
    LogCapture log;
    screen->Show(false, false);
    screen->Hide(false, false);
    EXPECT_EQ(journal, (std::vector<std::string>{"showing:sub", "hiding:sub"}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ScreenTest, AScreenWaitsForTheAdsOnlyWhileItIsShown) {
    auto* ads = GetScene().CreateObject("ads")->AddComponent<MobileAdsManager>();
    // Listeners are counted relative to this value, so others already attached do not matter.
    const std::size_t before = ads->OnInitialized.Count();
    screen->Show(false, false);
    screen->Show(false, false);
    EXPECT_EQ(ads->OnInitialized.Count(), before + 1);
    screen->Hide(false, false);
    EXPECT_EQ(ads->OnInitialized.Count(), before);

    screen->Show(false, false);
    // Raising the event releases the screen's listener although the screen is still shown.
    ads->OnInitialized();
    EXPECT_EQ(ads->OnInitialized.Count(), before);
}

}  // namespace
}  // namespace tessera::testing
