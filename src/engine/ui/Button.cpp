/*
 * Pointer events only set the pressed and hovered flags or raise OnClick; each update derives the
 * wanted tint from those flags and fades the target graphic towards it.
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace tessera {

bool Button::IsInteractable() const {
    return interactable_ && IsActiveAndEnabled() &&
           CanvasGroup::Effective(GetGameObject()).interactable;
}

void Button::OnCreate() {
    // Stays null when there is no graphic yet; OnStart then looks again.
    target_ = GetComponent<Graphic>();
}

void Button::OnStart() {
    // The graphic may have been added after the button.
    if (!target_) {
        target_ = GetComponent<Graphic>();
    }
}

Color Button::StateColor() const {
    if (!IsInteractable()) {
        return colors_.disabled;
    }
    if (pressed_) {
        return colors_.pressed;
    }
    return hovered_ ? colors_.highlighted : colors_.normal;
}

void Button::OnUpdate() {
    Graphic* graphic = target_.Get();
    if (!graphic) {
        return;
    }
    const Color wanted = StateColor();
    if (wanted != fadeTo_) {
        // A new fade starts from the tint now shown, so one interrupted halfway does not jump.
        fadeFrom_ = graphic->Tint();
        fadeTo_ = wanted;
        fadeElapsed_ = 0;
    }
    if (graphic->Tint() == fadeTo_) {
        return;
    }
    fadeElapsed_ += Time::DeltaTime();
    // With a duration of 0.1, 0.025 elapsed gives t = 0.25; a zero duration skips the division and
    // finishes at once.
    const float t =
        colors_.fadeDuration > 0 ? std::min(fadeElapsed_ / colors_.fadeDuration, 1.0f) : 1.0f;
    graphic->SetTint(Color::Lerp(fadeFrom_, fadeTo_, t));
}

void Button::OnDisable() {
    // Otherwise a button enabled again could still show its old press or hover.
    pressed_ = false;
    hovered_ = false;
}

void Button::OnPointerDown(PointerEventData& /*data*/) {
    pressed_ = IsInteractable();
}

void Button::OnPointerUp(PointerEventData& /*data*/) {
    pressed_ = false;
}

void Button::OnPointerClick(PointerEventData& /*data*/) {
    if (IsInteractable()) {
        OnClick();
    }
}

void Button::OnPointerEnter(PointerEventData& /*data*/) {
    hovered_ = true;
}

void Button::OnPointerExit(PointerEventData& /*data*/) {
    hovered_ = false;
}

}  // namespace tessera
