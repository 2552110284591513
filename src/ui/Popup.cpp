/*
 * Moves a popup from Hidden through Showing, Shown and Hidding back to Hidden. Show and Hide check
 * the state, change it and start tweens, and the tweens' finish handlers, OnOpened and OnClosed,
 * set the state that ends each phase. The close callback is stored by Show and used up by Hide, so
 * the result is reported when closing starts, before the fade has run.
 */
#include "ui/Popup.h"

#include <utility>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/PopupManager.h"
#include "ui/UIAnimation.h"

namespace tessera {

namespace {
using FinishHandler = Delegate<void(GameObject*)>;
}  // namespace

void Popup::Initialize() {
    GetGameObject()->SetActive(false);
    CG()->SetAlpha(0);
    state_ = PopupState::Hidden;
}

bool Popup::Show(std::optional<PopupData> inData, PopupClosedHandler callback) {
    if (state_ != PopupState::Hidden) {
        return false;
    }
    closedCallback_ = std::move(callback);
    state_ = PopupState::Showing;
    GetGameObject()->SetActive(true);
    PlayOpening();
    // Comes last because an override may call Hide from here, which relies on the stored callback,
    // the Showing state and the opening tweens that it has to stop.
    OnShowing(inData);
    return true;
}

void Popup::Hide(bool cancelled, std::optional<PopupData> outData) {
    if (state_ == PopupState::Hidden || state_ == PopupState::Hidding) {
        return;
    }
    // An opening tween left running could finish during the closing, and OnOpened would then
    // overwrite Hidding with Shown.
    if (state_ == PopupState::Showing) {
        // The opening stops where it is.
        UIAnimation::DestroyAllAnimations(GetGameObject());
        if (RectTransform* container = animContainer.Get()) {
            UIAnimation::DestroyAllAnimations(container->GetGameObject());
        }
    }
    // Set before the callback runs, so a Hide called from inside it returns at the check above.
    state_ = PopupState::Hidding;
    // Taken out first: a popup reports its result once per opening.
    if (PopupClosedHandler callback = std::exchange(closedCallback_, {})) {
        callback(cancelled, outData);
    }
    PlayClosing();
    OnHiding(cancelled);
}

void Popup::HideWithAction(const std::string& action) {
    Hide(false, PopupData{action});
}

void Popup::OnHiding(bool /*cancelled*/) {
    if (PopupManager::Exists()) {
        PopupManager::Instance()->OnPopupHiding(this);
    }
}

void Popup::PlayOpening() {
    switch (animType) {
        case PopupAnimType::Fade:
            Fade(0, 1, UIAnimationStyle::Linear, FinishHandler::Bind<&Popup::OnOpened>(this));
            break;
        case PopupAnimType::Zoom:
            // No finish handler is given: the vertical tween in Zoom reports the end, so OnOpened
            // is bound once per opening.
            Fade(0, 1, UIAnimationStyle::EaseOut, {});
            Zoom();
            break;
    }
}

void Popup::PlayClosing() {
    Fade(1, 0, UIAnimationStyle::EaseOut, FinishHandler::Bind<&Popup::OnClosed>(this));
}

void Popup::Fade(float from, float to, UIAnimationStyle style, FinishHandler onFinished) {
    UIAnimation* tween = UIAnimation::Alpha(CG(), from, to, animDuration);
    tween->style = style;
    tween->startOnFirstFrame = true;
    if (onFinished) {
        tween->OnAnimationFinished += std::move(onFinished);
    }
    tween->Play();
}

void Popup::Zoom() {
    RectTransform* container = animContainer.Get();
    UIAnimation* scaleX = UIAnimation::ScaleX(container, 0, 1, animDuration);
    UIAnimation* scaleY = UIAnimation::ScaleY(container, 0, 1, animDuration);
    if (!scaleX || !scaleY) {
        return;
    }
    for (UIAnimation* tween : {scaleX, scaleY}) {
        tween->style = UIAnimationStyle::Custom;
        tween->animationCurve = animCurve;
        tween->startOnFirstFrame = true;
    }
    // Both tweens have the same duration, so one of them is enough to report the end.
    scaleY->OnAnimationFinished += FinishHandler::Bind<&Popup::OnOpened>(this);
    scaleX->Play();
    scaleY->Play();
}

void Popup::OnOpened(GameObject* /*element*/) {
    state_ = PopupState::Shown;
}

void Popup::OnClosed(GameObject* /*element*/) {
    state_ = PopupState::Hidden;
    // Waits for the end of the fade, since an inactive object would not be drawn while fading.
    GetGameObject()->SetActive(false);
}

}  // namespace tessera
