/*
 * Hosts several sub-screens, each paired with a navigation button, and keeps one index as the
 * current one. Initialize prepares and hides them all, then shows the first; later changes by id
 * go through SwitchSubScreen. Showing, hiding and the back key are passed on to the current
 * sub-screen.
 */
#include "screens/MainScreen.h"

#include "engine/runtime/GameObject.h"
#include "screens/MainScreenSubNavButton.h"

namespace tessera {

void MainScreen::ShowSubScreen(const std::string& id) {
    for (int i = 0; i < static_cast<int>(subScreens.size()); ++i) {
        const Screen* screen = subScreens[i].screen.Get();
        if (screen && screen->Id() == id) {
            // Asking for the sub-screen already current returns without replaying its transition.
            if (i != currentSubScreen_) {
                SwitchSubScreen(i, false);
            }
            return;
        }
    }
}

void MainScreen::Initialize() {
    Screen::Initialize();
    if (subScreens.empty()) {
        return;
    }
    for (const SubScreen& subScreen : subScreens) {
        if (Screen* screen = subScreen.screen.Get()) {
            screen->Initialize();
            screen->GetGameObject()->SetActive(true);
            // Hidden without a transition, so that only the one chosen below is shown at start.
            screen->Hide(false, true);
        }
    }
    SwitchSubScreen(0, true);
}

void MainScreen::OnShowing() {
    if (Screen* screen = CurrentScreen()) {
        screen->OnShowing();
    }
}

void MainScreen::OnHiding() {
    if (Screen* screen = CurrentScreen()) {
        screen->OnHiding();
    }
}

bool MainScreen::OnBackKey() {
    Screen* screen = CurrentScreen();
    return screen && screen->OnBackKey();
}

void MainScreen::SwitchSubScreen(int target, bool immediate) {
    // Moving to a tab on the left is a backward switch.
    const bool back = currentSubScreen_ < 0 || target < currentSubScreen_;
    // The old index is still needed here, so it is replaced only at the end. Both screens get the
    // same direction: going from 2 to 0 passes back as true to Hide and Show.
    if (currentSubScreen_ >= 0) {
        const SubScreen& current = subScreens[currentSubScreen_];
        if (Screen* screen = current.screen.Get()) {
            screen->Hide(back, immediate);
        }
        if (MainScreenSubNavButton* button = current.navButton.Get()) {
            button->SetSelected(false);
        }
    }
    const SubScreen& next = subScreens[target];
    if (Screen* screen = next.screen.Get()) {
        screen->Show(back, immediate);
    }
    if (MainScreenSubNavButton* button = next.navButton.Get()) {
        button->SetSelected(true);
    }
    currentSubScreen_ = target;
}

Screen* MainScreen::CurrentScreen() const {
    // Covers the state before the first switch and an empty list; callers then do nothing, and
    // OnBackKey reports false.
    if (currentSubScreen_ < 0 || currentSubScreen_ >= static_cast<int>(subScreens.size())) {
        return nullptr;
    }
    return subScreens[currentSubScreen_].screen.Get();
}

}  // namespace tessera
