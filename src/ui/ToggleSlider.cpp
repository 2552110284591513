/*
 * Keeps an on/off state and a knob on a track in step. HandlePosition turns pointer events into a
 * place on the track and either moves the knob or calls SetToggle, which stores the state, tells
 * the listeners and slides or places the knob. While the knob is held or sliding, OnUpdate derives
 * the colours from where it stands, so they need no tween of their own.
 */
#include "ui/ToggleSlider.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "ui/UIAnimation.h"

namespace tessera {

namespace {
void SetAlpha(Graphic* graphic, float alpha) {
    if (graphic) {
        Color color = graphic->GetColor();
        color.a = alpha;
        graphic->SetColor(color);
    }
}
}  // namespace

void ToggleSlider::OnStart() {
    if (const Canvas* canvas = Canvas::Enclosing(GetGameObject())) {
        eventCamera_ = canvas->WorldCamera();
    }
    // A SetToggle made before the start wins over the scene's default.
    if (!initialised_) {
        SetToggle(defaultIsOn, false);
    }
}

void ToggleSlider::OnUpdate() {
    RectTransform* knob = handle.Get();
    const float width = TrackWidth();
    if ((pressed_ || animating_) && knob && width > 0) {
        // Maps the knob's x to 0..1: on a track 200 wide, x = 50 gives (50 + 100) / 200 = 0.75,
        // three quarters on.
        ApplyColors((knob->AnchoredPosition().x + width / 2) / width);
    }
}

float ToggleSlider::TrackWidth() const {
    const RectTransform* track = handleSlideArea.Get();
    return track ? track->Size().x : 0.0f;
}

void ToggleSlider::SetToggle(bool on, bool animate) {
    initialised_ = true;
    isOn_ = on;
    // The listeners run before the knob moves and already see the new state through IsOn.
    if (OnValueChanged) {
        OnValueChanged(on);
    }
    const float target = (on ? 0.5f : -0.5f) * TrackWidth();
    if (animate && handleAnimSpeed > 0 && handle) {
        UIAnimation* slide = UIAnimation::PositionX(handle.Get(), target, handleAnimSpeed);
        slide->style = UIAnimationStyle::EaseOut;
        // PositionX hands back the tween already on the knob if one is live, so without this a
        // handler from an earlier slide would run as well.
        slide->OnAnimationFinished.Clear();
        slide->OnAnimationFinished +=
            Delegate<void(GameObject*)>::Bind<&ToggleSlider::OnSlideFinished>(this);
        animating_ = true;
        slide->Play();
        return;
    }
    PlaceHandle(target);
    ApplyColors(on ? 1.0f : 0.0f);
}

void ToggleSlider::OnSlideFinished(GameObject* /*element*/) {
    animating_ = false;
    ApplyColors(isOn_ ? 1.0f : 0.0f);
}

void ToggleSlider::PlaceHandle(float x) {
    if (RectTransform* knob = handle.Get()) {
        knob->SetAnchoredPosition({x, 0});
    }
}

void ToggleSlider::ApplyColors(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (Graphic* graphic = handleColorGraphic.Get()) {
        graphic->SetColor(Color::Lerp(handleOffColor, handleOnColor, t));
    }
    SetAlpha(onText.Get(), t);
    SetAlpha(offText.Get(), 1 - t);
}

void ToggleSlider::OnPointerDown(PointerEventData& data) {
    pressed_ = true;
    // Taken before HandlePosition, which may flip the state during this same press.
    onAtPress_ = isOn_;
    HandlePosition(data.position, false);
}

void ToggleSlider::OnDrag(PointerEventData& data) {
    HandlePosition(data.position, false);
}

// The whole switch is one target: a tap the press did not already answer flips it wherever it
// lands, also on the knob's own side; a drag leaves it to the side where it is let go.
void ToggleSlider::OnPointerUp(PointerEventData& data) {
    pressed_ = false;
    if (data.eligibleForClick && isOn_ == onAtPress_) {
        Toggle();
        return;
    }
    HandlePosition(data.position, true);
}

void ToggleSlider::HandlePosition(Vector2 screenPoint, bool released) {
    const RectTransform* track = handleSlideArea.Get();
    if (!track) {
        return;
    }
    const auto local =
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, screenPoint, eventCamera_);
    if (!local) {
        return;
    }
    const float half = TrackWidth() / 2;
    const float x = std::clamp(local->x, -half, half);
    if (!released && handleFollowsMouse) {
        PlaceHandle(x);
        return;
    }
    // Acts on a change of side, so dragging within one half does not raise OnValueChanged over and
    // over. The exact middle counts as off.
    if (x > 0 && !isOn_) {
        SetToggle(true, true);
    } else if (x <= 0 && isOn_) {
        SetToggle(false, true);
    }
}

}  // namespace tessera
