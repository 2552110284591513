/*
 * Exercises the popup manager's stack of open popups and its handling of the back key. Popups are
 * opened by id and kept in order of opening with the top one last, and a popup leaves the stack
 * when its closing starts, not when its animation ends. Close callbacks run synchronously, and the
 * tests collect them with Recorder. BackKeyTest adds a second screen so that a key press that
 * passes the popups shows up as a change of screen.
 */
#include "ui/PopupManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenKit.h"
#include "engine/runtime/Application.h"
#include "support/LogCapture.h"

namespace tessera::testing {
namespace {

using Actives = std::vector<Popup*>;

class PopupManagerTest : public ScreenKit {
protected:
    PopupManagerTest() {
        AddScreen("main");
        AddScreen("game");
        choice = AddPopup("level_selected");
        stubborn = AddPopup("permissions", false);
        // This frame starts the manager, which makes the popups registered so far ready. Those
        // added later are covered by a test of their own.
        platform.RunFrame();
    }

    JournalPopup* choice = nullptr;
    JournalPopup* stubborn = nullptr;
};

TEST_F(PopupManagerTest, ShowOpensTheRegisteredPopupWithItsDataOnTop) {
    popups->Show("level_selected", PopupData{std::string("cat01"), true});
    popups->Show("permissions");
    EXPECT_EQ(popups->ActivePopups(), (Actives{choice, stubborn}));
    ASSERT_TRUE(choice->lastInData.has_value());
    EXPECT_EQ(choice->lastInData->size(), 2u);
    EXPECT_FALSE(stubborn->lastInData.has_value());
}

TEST_F(PopupManagerTest, AnUnknownIdLogsAnErrorAndNeverCallsTheCallback) {
    std::vector<ClosedCall> calls;
    LogCapture log;
    popups->Show("shop", std::nullopt, Recorder(calls));
    EXPECT_EQ(log.Messages(LogType::Error),
              std::vector<std::string>{"[PopupController] Popup with id shop does not exist"});
    EXPECT_TRUE(popups->ActivePopups().empty());
    // Leaves time for a whole transition, so a callback that came late would be caught too.
    Settle();
    EXPECT_TRUE(calls.empty());
}

TEST_F(PopupManagerTest, ASecondShowOfAnOpenPopupIsRefusedAndItsCallbackDropped) {
    std::vector<ClosedCall> first;
    std::vector<ClosedCall> second;
    popups->Show("level_selected", std::nullopt, Recorder(first));
    popups->Show("level_selected", std::nullopt, Recorder(second));
    EXPECT_EQ(popups->ActivePopups(), Actives{choice});
    choice->HideWithAction("restart");
    Settle();
    EXPECT_EQ(first.size(), 1u);
    EXPECT_TRUE(second.empty());
}

TEST_F(PopupManagerTest, APopupLeavesTheStackWhenItStartsToClose) {
    popups->Show("level_selected");
    // No frame runs between Hide and the checks, so the popup has to be off the stack while its
    // closing animation is still ahead.
    choice->Hide(false);
    EXPECT_TRUE(popups->ActivePopups().empty());
    EXPECT_EQ(choice->State(), PopupState::Hidding);
}

TEST_F(PopupManagerTest, ACloseCallbackMayOpenTheNextPopup) {
    bool topWhileCalled = false;
    popups->Show("level_selected", std::nullopt, [&](bool, const std::optional<PopupData>&) {
        // The closing popup is still on the stack during its callback. Showing the next one here
        // puts it above choice, so the removal that follows must take out choice itself and not
        // whatever is last.
        topWhileCalled = popups->ActivePopups().back() == choice;
        popups->Show("permissions");
    });
    choice->HideWithAction("unlock");
    EXPECT_TRUE(topWhileCalled);
    EXPECT_EQ(popups->ActivePopups(), Actives{stubborn});
}

TEST_F(PopupManagerTest, APopupThatClosesWhileOpeningDoesNotStayOnTheStack) {
    // OnShowing calls Hide from inside Show, so the popup is closing before Show returns. The
    // stack must still end up empty, and the callback must have come already, as no frame is run.
    choice->closeWhileOpening = true;
    std::vector<ClosedCall> calls;
    popups->Show("level_selected", PopupData{42}, Recorder(calls));
    EXPECT_TRUE(popups->ActivePopups().empty());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].cancelled);
    EXPECT_FALSE(popups->CloseActivePopup());
}

TEST_F(PopupManagerTest, PopupsRegisteredAfterStartUpAreMadeReadyBeforeTheirFirstOpening) {
    JournalPopup* late = AddPopup("reward");
    // Still active because nothing has made it ready yet. Show has to do that first, which is why
    // the opening starts from alpha 0.
    EXPECT_TRUE(late->GetGameObject()->ActiveSelf());
    popups->Show("reward");
    EXPECT_EQ(late->State(), PopupState::Showing);
    EXPECT_EQ(Alpha(late), 0);
    Settle();
    EXPECT_EQ(late->State(), PopupState::Shown);
}

TEST_F(PopupManagerTest, CloseActivePopupClosesTheTopOneIfTheBackKeyMay) {
    EXPECT_FALSE(popups->CloseActivePopup());

    std::vector<ClosedCall> calls;
    popups->Show("permissions");
    popups->Show("level_selected", std::nullopt, Recorder(calls));
    EXPECT_TRUE(popups->CloseActivePopup());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].cancelled);
    EXPECT_FALSE(calls[0].outData.has_value());

    // The result tells that a popup was there to take the request, not that it closed: stubborn
    // refuses and stays open.
    EXPECT_TRUE(popups->CloseActivePopup());
    EXPECT_EQ(popups->ActivePopups(), Actives{stubborn});
    EXPECT_EQ(stubborn->State(), PopupState::Showing);
}

// The back key as the screen manager hands it on.
class BackKeyTest : public PopupManagerTest {
protected:
    BackKeyTest() {
        // With main on the back stack, a press that reaches the screens would change the current
        // screen from game to main.
        screens->Show("game");
        Settle();
    }
};

TEST_F(BackKeyTest, ClosesAnOpenPopupAndLeavesTheScreen) {
    std::vector<ClosedCall> calls;
    popups->Show("level_selected", std::nullopt, Recorder(calls));
    PressBack();
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(screens->CurrentScreenId(), "game");
}

TEST_F(BackKeyTest, APopupThatRefusesTheKeyStillKeepsItFromTheScreen) {
    popups->Show("permissions");
    // The first press comes while the popup is opening, the second once it is fully shown. Both
    // must be swallowed.
    PressBack();
    Settle();
    PressBack();
    EXPECT_EQ(stubborn->State(), PopupState::Shown);
    EXPECT_EQ(screens->CurrentScreenId(), "game");
}

TEST_F(BackKeyTest, ASecondPressGoesOnToTheScreensOnceThePopupIsClosing) {
    popups->Show("level_selected");
    PressBack();
    // The first press took the popup off the stack, so this one finds no popup and goes to the
    // screens although the closing animation is still running.
    PressBack();
    EXPECT_EQ(choice->State(), PopupState::Hidding);
    EXPECT_EQ(screens->CurrentScreenId(), "main");
}

TEST_F(BackKeyTest, OnHomeWithAPopupOpenItDoesNotQuit) {
    screens->Back();
    Settle();
    popups->Show("level_selected");
    PressBack();
    EXPECT_FALSE(Application::IsQuitRequested());
    PressBack();
    EXPECT_TRUE(Application::IsQuitRequested());
}

}  // namespace
}  // namespace tessera::testing
