/*
 * Tests switching between screens, the back stack, the order of notifications and the back key.
 * Screen hooks and manager events write into one journal, so a single comparison checks both which
 * calls came and in what order. The first frame starts the manager and shows main; StartUp does
 * this and clears the journal, and Visit then builds up a back stack. A switch changes the current
 * screen and the stack at once, while the animation takes two more frames.
 */
#include "ui/ScreenManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenKit.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "support/LogCapture.h"

namespace tessera::testing {
namespace {

using Ids = std::vector<std::string>;

class ScreenManagerTest : public ScreenKit {
protected:
    ScreenManagerTest() {
        // The order of adding is the order in which the screens are initialised, and the journal
        // of the start-up test depends on it.
        home = AddScreen("main");
        a = AddScreen("a");
        b = AddScreen("b");
        c = AddScreen("c");
        // Recorded in the same journal as the hooks, so the place of each event between hiding and
        // showing can be checked.
        screens->OnSwitchingScreens += [this](const std::string& from, const std::string& to) {
            journal.push_back("switching:" + from + ">" + to);
        };
        screens->OnShowingScreen +=
            [this](const std::string& id) { journal.push_back("shown:" + id); };
    }
    void StartUp() {
        platform.RunFrame();
        journal.clear();
    }
    // Shows each id in turn and lets every transition finish.
    void Visit(const Ids& ids) {
        for (const std::string& id : ids) {
            screens->Show(id);
            Settle();
        }
        journal.clear();
    }

    JournalScreen* home = nullptr;
    JournalScreen* a = nullptr;
    JournalScreen* b = nullptr;
    JournalScreen* c = nullptr;
};

TEST_F(ScreenManagerTest, StartUpInitialisesAndHidesEveryScreenThenShowsHome) {
    // A screen left inactive must be activated at start-up, because screens are hidden by alpha
    // and input and their objects stay active.
    a->GetGameObject()->SetActive(false);
    platform.RunFrame();

    EXPECT_EQ(journal,
              (Ids{"initialize:main", "hiding:main", "initialize:a", "hiding:a", "initialize:b",
                   "hiding:b", "initialize:c", "hiding:c", "showing:main", "shown:main"}));
    EXPECT_EQ(screens->CurrentScreenId(), "main");
    EXPECT_TRUE(screens->BackStack().empty());
    EXPECT_TRUE(a->GetGameObject()->ActiveSelf());
    for (JournalScreen* hidden : {a, b, c}) {
        EXPECT_EQ(Alpha(hidden), 0) << hidden->id;
        EXPECT_FALSE(TakesInput(hidden)) << hidden->id;
    }
    EXPECT_EQ(Alpha(home), 1);
    EXPECT_TRUE(TakesInput(home));
    EXPECT_EQ(X(home), 0);
}

TEST_F(ScreenManagerTest, NoScreenIsCurrentBeforeStartUp) {
    EXPECT_EQ(screens->CurrentScreenId(), "");
}

TEST_F(ScreenManagerTest, ShowHidesTheCurrentScreenPushesItAndTellsTheListenersInOrder) {
    StartUp();
    screens->Show("a");
    // All four entries are there before a frame has run. Listeners of the switch are told after
    // the old screen's hook and before the new one's.
    EXPECT_EQ(journal, (Ids{"hiding:main", "switching:main>a", "showing:a", "shown:a"}));
    EXPECT_EQ(screens->CurrentScreenId(), "a");
    EXPECT_EQ(screens->BackStack(), Ids{"main"});
}

TEST_F(ScreenManagerTest, ShowOfTheCurrentScreenChangesNothing) {
    StartUp();
    screens->Show("main");
    platform.RunFrame();
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(screens->BackStack().empty());
    EXPECT_EQ(Alpha(home), 1);
}

TEST_F(ScreenManagerTest, ForwardSwitchSwipesTheOldScreenLeftAndTheNewOneInFromTheRight) {
    StartUp();
    screens->Show("a");
    EXPECT_EQ(X(home), 0);
    // The new screen is placed one full width to the right during the call, so it does not appear
    // at its resting place first.
    EXPECT_EQ(X(a), kWidth);
    platform.RunFrame();
    EXPECT_EQ(X(home), -kWidth / 2);
    EXPECT_EQ(X(a), kWidth / 2);
    platform.RunFrame();
    EXPECT_EQ(X(home), -kWidth);
    EXPECT_EQ(X(a), 0);
    // Once out of view the old screen is also made transparent, not just moved aside.
    EXPECT_EQ(Alpha(home), 0);
    EXPECT_EQ(Alpha(a), 1);
}

TEST_F(ScreenManagerTest, BackSwipesTheOtherWayAndDoesNotPush) {
    StartUp();
    Visit({"a", "b"});
    screens->Back();
    EXPECT_EQ(journal, (Ids{"hiding:b", "switching:b>a", "showing:a", "shown:a"}));
    platform.RunFrame();
    // The mirror image of a forward switch: b leaves to the right while a comes in from the left.
    EXPECT_EQ(X(b), kWidth / 2);
    EXPECT_EQ(X(a), -kWidth / 2);
    platform.RunFrame();
    EXPECT_EQ(X(a), 0);
    EXPECT_EQ(Alpha(b), 0);
    EXPECT_EQ(screens->CurrentScreenId(), "a");
    // Visiting a and b left main and a on the stack. Back took a off and did not add b.
    EXPECT_EQ(screens->BackStack(), Ids{"main"});
}

TEST_F(ScreenManagerTest, AScreenMayBeOnTheBackStackTwice) {
    StartUp();
    Visit({"a", "b", "a"});
    // Show does not unwind to an earlier visit: a is current again while its first visit stays on
    // the stack between main and b.
    EXPECT_EQ(screens->BackStack(), (Ids{"main", "a", "b"}));
}

TEST_F(ScreenManagerTest, BackWithAnEmptyStackOnlyWarns) {
    StartUp();
    LogCapture log;
    screens->Back();
    EXPECT_EQ(log.Messages(LogType::Warning),
              Ids{"[ScreenController] There is no screen on the back stack to go back to."});
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(screens->CurrentScreenId(), "main");
}

TEST_F(ScreenManagerTest, UnknownScreenIdLogsBothErrorsAndChangesNothing) {
    StartUp();
    Visit({"a"});
    LogCapture log;
    screens->Show("shop");
    EXPECT_EQ(log.Messages(LogType::Error),
              (Ids{"[ScreenTransitionController] No Screen exists with the id shop",
                   "[ScreenController] Could not find screen with the given screenId: shop"}));
    // The id has to be looked up before the current screen is hidden. Otherwise the journal would
    // hold hiding:a, and a would no longer take input.
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(screens->CurrentScreenId(), "a");
    EXPECT_EQ(screens->BackStack(), Ids{"main"});
    EXPECT_TRUE(TakesInput(a));
}

TEST_F(ScreenManagerTest, HomeGoesBackToTheHomeScreenAndForgetsTheStack) {
    StartUp();
    Visit({"a", "b"});
    screens->Home();
    EXPECT_EQ(journal, (Ids{"hiding:b", "switching:b>main", "showing:main", "shown:main"}));
    platform.RunFrame();
    // Home counts as going back, so main comes in from the left: -1080 / 2 = -540 at the halfway
    // point.
    EXPECT_EQ(X(home), -kWidth / 2);
    EXPECT_TRUE(screens->BackStack().empty());

    journal.clear();
    // Already on home, so this must not run any hook or event.
    screens->Home();
    EXPECT_TRUE(journal.empty());
}

TEST_F(ScreenManagerTest, BackToUnwindsTheStackDownToTheId) {
    struct Case {
        std::string target;
        std::string current;
        Ids stack;
    };
    const std::vector<Case> cases = {
        {"b", "b", {"main", "a"}},  // on top: one step back
        {"a", "a", {"main"}},       // second from the top: one entry dropped, then back
        {"main", "main", {}},
        {"shop", "main", {}},  // not on the stack: home
    };
    StartUp();
    for (const Case& test : cases) {
        // Each case starts with main, a and b on the stack and c as the current screen.
        Visit({"a", "b", "c"});
        screens->BackTo(test.target);
        EXPECT_EQ(screens->CurrentScreenId(), test.current) << test.target;
        EXPECT_EQ(screens->BackStack(), test.stack) << test.target;
        Settle();
        // Brings the next case back to main with an empty stack, whichever screen this one ended
        // on. The wait before it lets the running transition finish.
        screens->Home();
        Settle();
    }
}

TEST_F(ScreenManagerTest, BackToOnAnEmptyStackAwayFromHomeGoesHome) {
    StartUp();
    Visit({"a"});
    screens->BackTo("main");
    Settle();
    Visit({"b"});
    // Visit has pushed main, and b is the current screen but not an entry on the stack. The id is
    // therefore not found and the call ends on main, like the shop case above.
    screens->BackTo("b");
    EXPECT_EQ(screens->CurrentScreenId(), "main");
}

TEST_F(ScreenManagerTest, BackKeyGoesBackAwayFromHomeAndQuitsOnHome) {
    StartUp();
    Visit({"a"});
    PressBack();
    EXPECT_EQ(screens->CurrentScreenId(), "main");
    EXPECT_FALSE(Application::IsQuitRequested());

    // Lets the switch finish, so the second press meets main at rest.
    Settle();
    PressBack();
    EXPECT_TRUE(Application::IsQuitRequested());
    EXPECT_EQ(screens->CurrentScreenId(), "main");
    // The run ends after the frame that asked to quit.
    const auto frames = Time::FrameCount();
    platform.RunFrames(3);
    // The count standing still shows that the later frames were not run.
    EXPECT_EQ(Time::FrameCount(), frames);
}

// A step inside a screen (a preview inside a tab) is left before the screen, at home too.
TEST_F(ScreenManagerTest, BackKeyLeavesTheScreensOwnStepsFirst) {
    home->stepsInside = 1;
    a->stepsInside = 1;
    StartUp();
    Visit({"a"});
    // The current screen is asked before the manager acts. The press uses up the single step in a,
    // so the next one leaves the screen.
    PressBack();
    EXPECT_EQ(screens->CurrentScreenId(), "a");
    PressBack();
    EXPECT_EQ(screens->CurrentScreenId(), "main");
    Settle();
    journal.clear();
    PressBack();
    // The step is the only entry: no switch was started and the press did not count as a wish to
    // quit.
    EXPECT_EQ(journal, Ids{"step back:main"});
    EXPECT_FALSE(Application::IsQuitRequested());
    PressBack();
    EXPECT_TRUE(Application::IsQuitRequested());
}

TEST_F(ScreenManagerTest, ALeavingScreenTakesNoSecondTap) {
    int taps = 0;
    GameObject* play = Box(home->GetGameObject(), "play", 100, 100, 80, 80)->GetGameObject();
    play->AddComponent<Image>();
    play->AddComponent<Button>()->OnClick += [&] {
        ++taps;
        screens->Show("a");
    };
    // With a swipe the button would move out from under the second tap. A fade keeps it in place
    // and partly visible, so only the blocked input can stop the tap.
    home->hideTransition = Animated(TransitionAnimationType::Fade);
    a->showTransition = Animated(TransitionAnimationType::Fade);
    StartUp();

    platform.Tap({100, 100});
    ASSERT_EQ(taps, 1);
    // The screen can still be seen but takes no input, so input is cut when the hiding starts and
    // not when it ends.
    EXPECT_GT(Alpha(home), 0);
    EXPECT_FALSE(TakesInput(home));
    platform.Tap({100, 100});
    EXPECT_EQ(taps, 1);
}

TEST_F(ScreenManagerTest, AScreenShownAgainWhileFadingOutStaysVisible) {
    for (JournalScreen* screen : {home, a}) {
        screen->showTransition = Animated(TransitionAnimationType::Fade);
        screen->hideTransition = Animated(TransitionAnimationType::Fade);
    }
    StartUp();
    screens->Show("a");
    platform.RunFrame();
    // Main is halfway through its fade-out here. If that fade ran on beside the new one, its end
    // would leave main transparent and without input.
    screens->Back();
    Settle();
    EXPECT_EQ(Alpha(home), 1);
    EXPECT_TRUE(TakesInput(home));
    EXPECT_EQ(Alpha(a), 0);
}

}  // namespace
}  // namespace tessera::testing
