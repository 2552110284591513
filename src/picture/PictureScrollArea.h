#pragma once

#include <vector>

#include "engine/runtime/Callback.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Subscription.h"
#include "engine/runtime/Vector2.h"
#include "engine/runtime/WeakHandle.h"
#include "engine/ui/PointerEventData.h"

namespace tessera {

class EventTrigger;
class RectTransform;

enum class TouchState { None = 0, Click = 1, Drag = 2, Pinch = 3, Move = 4 };

struct TrackedPointer {
    int pointerId = 0;
    Vector2 position;
};

// Turns the pointers over the picture's viewport into taps, pans, pinch zooms and long presses
// of a content element, keeps the content covering the viewport, and animates programmatic
// zooms. The content must be anchored at the viewport's centre with its pivot at its own centre,
// and be at least as large as the viewport at the smallest zoom. On the desktop the mouse wheel
// and a trackpad pinch zoom about the cursor as well (Control with the wheel zooms from anywhere,
// about the middle when the cursor is off the picture), and a right or middle drag pans.
//
// In paint mode a press is a long press at once: the press and every drag step are reported as
// OnDragStart and OnDragged, as a touch's long press followed by a drag is.
class PictureScrollArea final : public Component {
public:
    static constexpr float ZoomDuration = 0.5f;
    // Zoom factor per screen pixel of wheel scroll: one notch of 60 pixels zooms by about 16 %.
    static constexpr float WheelZoomPerPixel = 0.0025f;
    // Zoom factor per unit of trackpad spread (a fraction of the pad's diagonal).
    static constexpr float TrackpadZoomPerSpread = 3.0f;

    static float EaseOutCubic(float t) { return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t); }

    // A tap: the release position, or the press position in power-up mode.
    Callback<Vector2> OnClick;
    // The content's scale after each pinch step, wheel or trackpad zoom and animation frame.
    Callback<Vector2> OnZoom;
    // The content's local position after each move step.
    Callback<Vector2> OnMove;
    // A long press began at this position.
    Callback<Vector2> OnDragStart;
    Callback<Vector2> OnDragged;
    Callback<> OnDragEnd;

    RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* content);
    RectTransform* RectT() const;
    float CurrentZoom() const;
    void SetCurrentZoom(float zoom);
    float MinZoom() const { return minZoom_; }
    void SetMinZoom(float zoom) { minZoom_ = zoom; }
    float MaxZoom() const { return maxZoom_; }
    void SetMaxZoom(float zoom) { maxZoom_ = zoom; }
    float ZoomScale() const { return zoomScale_; }
    void SetZoomScale(float scale) { zoomScale_ = scale; }
    float DelayTillDrag() const { return delayTillDrag_; }
    void SetDelayTillDrag(float seconds) { delayTillDrag_ = seconds; }
    // The next press on an idle area is a tap at once.
    bool PowerUpMode() const { return powerUpMode_; }
    void SetPowerUpMode(bool enabled) { powerUpMode_ = enabled; }
    // Every input is ignored while set.
    bool DisableTouch() const { return disableTouch_; }
    void SetDisableTouch(bool disabled) { disableTouch_ = disabled; }
    bool PaintMode() const { return paintMode_; }
    void SetPaintMode(bool enabled) { paintMode_ = enabled; }

    TouchState State() const { return state_; }
    const std::vector<TrackedPointer>& Pointers() const { return pointers_; }
    bool IsAnimating() const { return isAnimating_; }

    void OnPointerDown(PointerEventData& data);
    void OnPointerUp(PointerEventData& data);
    void OnBeginDrag(PointerEventData& data);
    void OnDrag(PointerEventData& data);
    void OnScroll(PointerEventData& data);

    // Animates the content's anchored position to (x, y) and its scale to zoom.
    void ZoomTo(float x, float y, float zoom);
    // Ends any animation and puts the content back at scale 1 in the centre; the gesture in
    // progress is left as it is.
    void ResetObj();
    // Releases every tracked pointer where it was last seen and ends a mouse pan: the gesture in
    // progress is over.
    void CancelAllPointers();
    // Keyboard zoom and pan: by a factor about the viewport's middle, and by screen pixels (the
    // content moves by the delta). Both keep the content covering the viewport and are ignored
    // while input is.
    void ZoomAboutCentre(float factor);
    void PanBy(Vector2 screenDelta);
    // Moves the content back over any gap at the viewport's edges, whatever the input state
    // (after the content or the viewport changed size).
    void KeepContentCovering() { Clamp(); }
    // Whether the topmost element under the screen point is this area or inside it.
    bool IsUnderPointer(Vector2 screenPoint) const;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    struct ZoomFrame {
        float x = 0.0f;
        float y = 0.0f;
        float zoom = 1.0f;
    };

    bool IgnoresInput() const;
    TrackedPointer* FindPointer(int pointerId);
    float PointerDistance() const;
    Vector2 ContentWorldPosition() const;
    Vector2 ContentScale() const;

    void Release(int pointerId, Vector2 position);
    void MoveStep();
    void PinchStep();
    // Scales the content to zoom while the content point under the screen point stays there.
    void ZoomAbout(Vector2 screenPoint, float zoom);
    void ZoomByFactor(Vector2 screenPoint, float factor);
    void Clamp();
    void Rebase();
    void StepAnimation();
    void StepLongPress();
    void StepTrackpadPinch();
    void StepMousePan();
    void StepControlWheel();
    Vector2 ViewportCentre() const;

    WeakHandle<RectTransform> content_;
    float minZoom_ = 1.0f;
    float maxZoom_ = 2.0f;
    float zoomScale_ = 0.01f;
    float delayTillDrag_ = 1.0f;

    TouchState state_ = TouchState::None;
    std::vector<TrackedPointer> pointers_;
    Vector2 moveOffset_;
    float lastPinchDistance_ = 0.0f;
    float dragDelayTimer_ = 0.0f;
    bool movedSinceDragStart_ = false;

    bool isAnimating_ = false;
    ZoomFrame animFrom_;
    ZoomFrame animTo_;
    float animElapsed_ = 0.0f;
    float animDuration_ = ZoomDuration;

    bool powerUpMode_ = false;
    bool disableTouch_ = false;
    bool paintMode_ = false;
    bool mousePanning_ = false;
    Vector2 lastMousePan_;
    std::vector<Subscription> triggerInput_;
};

}  // namespace tessera
