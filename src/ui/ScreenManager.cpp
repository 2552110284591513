/*
 * Moves between screens found by id, with the back stack holding the ids that forward switches
 * left behind. Show, Back, Home and BackTo go through SwitchToScreen, which hides the current
 * screen, records its id on a forward switch, tells the listeners, shows the next screen and then
 * makes it current. Backward switches record nothing, so going back does not refill the stack it
 * is emptying.
 */
#include "ui/ScreenManager.h"

#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Input.h"
#include "ui/PopupManager.h"
#include "ui/Screen.h"

namespace tessera {

void ScreenManager::OnStart() {
    backStack_.clear();
    for (Screen* screen : screens) {
        if (!screen) {
            continue;
        }
        screen->CG();
        screen->Initialize();
        screen->GetGameObject()->SetActive(true);
        screen->Hide(false, true);
    }
    // No screen is current yet, so this first switch hides nothing, leaves the back stack empty
    // and raises OnShowingScreen but not OnSwitchingScreens.
    SwitchToScreen(homeScreenId, false, true);
}

void ScreenManager::OnUpdate() {
    if (Input::GetKeyDown(KeyCode::Escape)) {
        OnBackKey();
    }
}

void ScreenManager::OnBackKey() {
    if (PopupManager::Exists() && PopupManager::Instance()->CloseActivePopup()) {
        return;
    }
    if (Screen* current = currentScreen_.Get(); current && current->OnBackKey()) {
        return;
    }
    if (CurrentScreenId() == homeScreenId) {
        Application::Quit();
    } else {
        Back();
    }
}

std::string ScreenManager::CurrentScreenId() const {
    const Screen* current = currentScreen_.Get();
    return current ? current->Id() : std::string();
}

Screen* ScreenManager::FindScreen(const std::string& id) const {
    for (Screen* screen : screens) {
        if (screen && screen->Id() == id) {
            return screen;
        }
    }
    return nullptr;
}

void ScreenManager::SwitchToScreen(const std::string& id, bool back, bool immediate) {
    Screen* next = FindScreen(id);
    if (!next) {
        Log::Error("[ScreenTransitionController] No Screen exists with the id " + id);
        Log::Error("[ScreenController] Could not find screen with the given screenId: " + id);
        return;
    }
    if (Screen* current = currentScreen_.Get()) {
        // Copied: the hide hooks and the listeners may switch screens again.
        const std::string fromId = current->Id();
        current->Hide(back, immediate);
        if (!back) {
            backStack_.push_back(fromId);
        }
        OnSwitchingScreens(fromId, id);
    }
    // While Show runs, CurrentScreenId still gives the screen being left; OnShowingScreen is
    // raised after the change.
    next->Show(back, immediate);
    currentScreen_ = next;
    OnShowingScreen(id);
}

void ScreenManager::Show(const std::string& id) {
    if (CurrentScreenId() == id) {
        return;
    }
    SwitchToScreen(id, false, false);
}

void ScreenManager::Back() {
    if (backStack_.empty()) {
        Log::Warning("[ScreenController] There is no screen on the back stack to go back to.");
        return;
    }
    // Copied before the pop, which destroys the string that back() refers to.
    const std::string id = backStack_.back();
    backStack_.pop_back();
    SwitchToScreen(id, true, false);
}

void ScreenManager::Home() {
    if (CurrentScreenId() == homeScreenId) {
        return;
    }
    SwitchToScreen(homeScreenId, true, false);
    backStack_.clear();
}

void ScreenManager::BackTo(const std::string& id) {
    // With main, a, b on the stack, BackTo a drops b; Back then pops a and shows it, leaving main.
    while (!backStack_.empty() && backStack_.back() != id) {
        backStack_.pop_back();
    }
    if (backStack_.empty()) {
        Home();
    } else {
        Back();
    }
}

}  // namespace tessera
