#pragma once

#include <optional>
#include <string>
#include <vector>

#include "UiKitFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"
#include "ui/Screen.h"
#include "ui/ScreenManager.h"

namespace tessera::testing {

// Writes every hook it gets into a shared journal as "hook:id".
class JournalScreen : public Screen {
public:
    std::vector<std::string>* journal = nullptr;
    // Steps inside the screen that the back key goes back through first.
    int stepsInside = 0;

    void Initialize() override { Note("initialize"); }
    void OnShowing() override { Note("showing"); }
    void OnHiding() override { Note("hiding"); }
    bool OnBackKey() override {
        if (stepsInside == 0) {
            return false;
        }
        --stepsInside;
        Note("step back");
        return true;
    }

private:
    void Note(const std::string& hook) {
        if (journal) {
            journal->push_back(hook + ":" + id);
        }
    }
};

// Keeps what it was opened with; closes itself at once when told to, as a popup does that cannot
// show its data.
class JournalPopup : public Popup {
public:
    std::optional<PopupData> lastInData;
    int showings = 0;
    bool closeWhileOpening = false;

    void OnShowing(const std::optional<PopupData>& inData) override {
        ++showings;
        lastInData = inData;
        if (closeWhileOpening) {
            Hide(true);
        }
    }
};

// What a close callback was told.
struct ClosedCall {
    bool cancelled = false;
    std::optional<PopupData> outData;
};

// Full-screen screens switched by a screen manager, popups opened by a popup manager.
// Transitions are two frames long, so the first frame after a switch shows the halfway point.
class ScreenKit : public UiKitFixture {
protected:
    static constexpr float kWidth = 1080;
    static constexpr float kTransition = 2 * kFrame;

    ScreenKit() {
        screens = GetScene().CreateObject("screens")->AddComponent<ScreenManager>();
        popups = GetScene().CreateObject("popups")->AddComponent<PopupManager>();
    }

    static TransitionInfo Animated(TransitionAnimationType type) {
        TransitionInfo info;
        info.animate = true;
        info.animationType = type;
        info.animationDuration = kTransition;
        return info;
    }

    // Unmanaged screens are shown and hidden by the test itself.
    JournalScreen* AddScreen(const std::string& id,
                             TransitionAnimationType type = TransitionAnimationType::Swipe,
                             bool managed = true) {
        RectTransform* rect = Box(id);
        rect->StretchToParent();
        auto* screen = rect->GetGameObject()->AddComponent<JournalScreen>();
        screen->id = id;
        screen->journal = &journal;
        screen->showTransition = Animated(type);
        screen->hideTransition = Animated(type);
        if (managed) {
            screens->screens.push_back(screen);
        }
        return screen;
    }

    JournalPopup* AddPopup(const std::string& id, bool backCloses = true,
                           PopupAnimType type = PopupAnimType::Fade) {
        GameObject* object = Box(canvasObject, id, 0, 0, 1080, 1920)->GetGameObject();
        RectTransform* panel = Box(object, id + "_panel", 0, 0, 600, 400);
        auto* popup = object->AddComponent<JournalPopup>();
        popup->canAndroidBackClosePopup = backCloses;
        popup->animDuration = kTransition;
        popup->animType = type;
        popup->animContainer = panel;
        popups->popupInfos.push_back({id, popup});
        return popup;
    }

    // A handler that records each call.
    PopupClosedHandler Recorder(std::vector<ClosedCall>& calls) {
        return [&calls](bool cancelled, const std::optional<PopupData>& outData) {
            calls.push_back({cancelled, outData});
        };
    }

    void PressBack() {
        platform.PressKey(KeyCode::Escape);
        platform.RunFrame();
    }
    void Settle() { platform.RunFor(2 * kTransition); }

    static float X(const Screen* screen) { return screen->RectT()->AnchoredPosition().x; }
    static float Alpha(Component* component) {
        return component->GetComponent<CanvasGroup>()->Alpha();
    }
    static bool TakesInput(Component* component) {
        const CanvasGroup* group = component->GetComponent<CanvasGroup>();
        return group->Interactable() && group->BlocksRaycasts();
    }

    ScreenManager* screens = nullptr;
    PopupManager* popups = nullptr;
    std::vector<std::string> journal;
};

}  // namespace tessera::testing
