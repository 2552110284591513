#pragma once

#include "engine/runtime/Callback.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/WeakHandle.h"
#include "engine/ui/PointerHandlers.h"
#include "ui/UIComponent.h"

namespace tessera {

class Camera;
class Graphic;
class RectTransform;
class Text;

// An on/off switch whose knob slides along a track. A tap anywhere on it flips it; pressing or
// dragging across the middle of the track switches it; with handleFollowsMouse the knob follows
// the finger and the side where a drag is released decides. The knob's colour and the on and
// off labels follow the knob.
class ToggleSlider : public UIComponent,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IDragHandler {
public:
    // Scene settings.
    bool defaultIsOn = true;
    WeakHandle<RectTransform> handle;
    // The knob's x runs from -w/2 (off) to +w/2 (on), w the track's width.
    WeakHandle<RectTransform> handleSlideArea;
    // Seconds of the knob's slide; 0 or less moves it at once.
    float handleAnimSpeed = 0;
    bool handleFollowsMouse = false;
    WeakHandle<Graphic> handleColorGraphic;
    Color handleOnColor = Color::White();
    Color handleOffColor = Color::White();
    WeakHandle<Text> onText;
    WeakHandle<Text> offText;

    // Raised by every SetToggle, also when the state stays the same.
    Callback<bool> OnValueChanged;

    bool IsOn() const { return isOn_; }
    // Only the state: the knob and the colours stay as they are.
    void SetIsOn(bool on) { isOn_ = on; }
    void SetToggle(bool on, bool animate);
    void Toggle() { SetToggle(!isOn_, true); }
    bool IsAnimating() const { return animating_; }

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    float TrackWidth() const;
    void PlaceHandle(float x);
    void ApplyColors(float t);
    void HandlePosition(Vector2 screenPoint, bool released);
    void OnSlideFinished(GameObject* element);

    bool isOn_ = false;
    bool pressed_ = false;
    // The state when the pointer went down: a tap switches only if the press did not already.
    bool onAtPress_ = false;
    bool animating_ = false;
    bool initialised_ = false;
    const Camera* eventCamera_ = nullptr;
};

}  // namespace tessera
