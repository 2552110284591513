/*
 * Hooks a button up to the screen manager: a click asks for Back, and each switch the manager
 * announces fades the button by comparing both ids with the home screen's. A switch between two
 * other screens leaves the opacity alone.
 */
#include "ui/ScreenBackButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "ui/ScreenManager.h"
#include "ui/UIAnimation.h"

namespace tessera {

namespace {
using SwitchHandler = Delegate<void(const std::string&, const std::string&)>;
}  // namespace

void ScreenBackButton::OnStart() {
    if (Button* button = GetComponent<Button>()) {
        button->OnClick += [] {
            if (ScreenManager* screens = ScreenManager::Instance()) {
                screens->Back();
            }
        };
    }
    // The manager opens the home screen at start-up without raising OnSwitchingScreens, as no
    // screen was current before, so the transparent state has to be set here.
    CG()->SetAlpha(0);
    if (ScreenManager* screens = ScreenManager::Instance()) {
        switching_ = screens->OnSwitchingScreens.Subscribe(
            SwitchHandler::Bind<&ScreenBackButton::OnSwitchingScreens>(this));
    }
}

void ScreenBackButton::OnSwitchingScreens(const std::string& fromId, const std::string& toId) {
    const std::string& homeId = ScreenManager::Instance()->HomeScreenId();
    if (toId == homeId) {
        Fade(1, 0);
    } else if (fromId == homeId) {
        Fade(0, 1);
    }
}

void ScreenBackButton::Fade(float from, float to) {
    UIAnimation* tween = UIAnimation::Alpha(CG(), from, to, fadeDuration);
    tween->style = UIAnimationStyle::EaseOut;
    tween->startOnFirstFrame = true;
    tween->Play();
}

}  // namespace tessera
