/*
 * Turns pointer events, wheel, trackpad and mouse-button input into changes of one content
 * element's position and scale. The pointer handlers drive a state machine over the tracked
 * pointers: a press starts a click, which can become a move, a pinch or a long-press drag, and a
 * release steps it back. Gestures, pans, zooms and the animation pass through Clamp, which closes
 * gaps at the viewport's edges and re-bases the running gesture, before a callback reports the
 * result. Each update either advances the animation or polls the remaining inputs, and the
 * handlers drop their events while an animation runs.
 */
#include "picture/PictureScrollArea.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace tessera {

namespace {
using PointerHandler = Callback<PointerEventData&>::Handler;

constexpr int kRightMouseButton = 1;
constexpr int kMiddleMouseButton = 2;

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// Either button counts, so a pan begun with one goes on while the other is still held.
bool PanButtonHeld() {
    return Input::GetMouseButton(kRightMouseButton) || Input::GetMouseButton(kMiddleMouseButton);
}

bool PanButtonPressed() {
    return Input::GetMouseButtonDown(kRightMouseButton) ||
           Input::GetMouseButtonDown(kMiddleMouseButton);
}
}  // namespace

void PictureScrollArea::SetContent(RectTransform* content) {
    content_ = content;
}

RectTransform* PictureScrollArea::RectT() const {
    return RectTransform::Of(GetGameObject());
}

float PictureScrollArea::CurrentZoom() const {
    return ContentScale().x;
}

// Sets the scale as given: the zoom limits are not applied, gaps at the edges are not closed and
// OnZoom is not called.
void PictureScrollArea::SetCurrentZoom(float zoom) {
    if (RectTransform* content = Content()) {
        content->SetLocalScale({zoom, zoom});
    }
}

// Reuses the object's EventTrigger or adds one. The handlers are bound to this component, so their
// subscriptions are kept in a member and go when it does.
void PictureScrollArea::OnStart() {
    pointers_.clear();
    EventTrigger* trigger = GetComponent<EventTrigger>();
    if (!trigger) {
        trigger = GetGameObject()->AddComponent<EventTrigger>();
    }
    triggerInput_.push_back(trigger->PointerDown.Subscribe(
        PointerHandler::Bind<&PictureScrollArea::OnPointerDown>(this)));
    triggerInput_.push_back(
        trigger->PointerUp.Subscribe(PointerHandler::Bind<&PictureScrollArea::OnPointerUp>(this)));
    triggerInput_.push_back(
        trigger->BeginDrag.Subscribe(PointerHandler::Bind<&PictureScrollArea::OnBeginDrag>(this)));
    triggerInput_.push_back(
        trigger->Drag.Subscribe(PointerHandler::Bind<&PictureScrollArea::OnDrag>(this)));
    triggerInput_.push_back(
        trigger->Scroll.Subscribe(PointerHandler::Bind<&PictureScrollArea::OnScroll>(this)));
}

// The gate shared by the pointer handlers and the public pan and zoom calls. It includes the
// content's existence, which is why the code behind it uses Content() without a check of its own.
bool PictureScrollArea::IgnoresInput() const {
    return !IsActiveAndEnabled() || isAnimating_ || disableTouch_ || !Content();
}

// The result points into pointers_, so it must not be kept across a press or a release, which add
// and erase elements.
TrackedPointer* PictureScrollArea::FindPointer(int pointerId) {
    auto it =
        std::find_if(pointers_.begin(), pointers_.end(),
                     [pointerId](const TrackedPointer& p) { return p.pointerId == pointerId; });
    return it == pointers_.end() ? nullptr : &*it;
}

float PictureScrollArea::PointerDistance() const {
    return pointers_.size() < 2 ? 0.0f
                                : Vector2::Distance(pointers_[0].position, pointers_[1].position);
}

Vector2 PictureScrollArea::ContentWorldPosition() const {
    const RectTransform* content = Content();
    return content ? content->WorldPosition() : Vector2{};
}

// Without content the scale reads as 1, so CurrentZoom stays usable as a factor.
Vector2 PictureScrollArea::ContentScale() const {
    const RectTransform* content = Content();
    return content ? content->LocalScale() : Vector2{1.0f, 1.0f};
}

void PictureScrollArea::OnPointerDown(PointerEventData& data) {
    if (IgnoresInput()) {
        return;
    }
    switch (state_) {
        case TouchState::None:
            // The mode is cleared before the callback, so it serves one press and a handler may
            // switch it on again. The pointer is not tracked, so its later drag and release find
            // nothing to act on.
            if (powerUpMode_) {
                powerUpMode_ = false;
                OnClick(data.position);
                return;
            }
            // Skips the click state and its delay. State and pointer are stored before
            // OnDragStart, so a handler that asks for them sees the stroke already begun.
            if (paintMode_) {
                state_ = TouchState::Drag;
                pointers_.push_back({data.pointerId, data.position});
                movedSinceDragStart_ = false;
                OnDragStart(data.position);
                return;
            }
            state_ = TouchState::Click;
            pointers_.push_back({data.pointerId, data.position});
            // Restarted on each press; StepLongPress counts it down while the state stays Click.
            dragDelayTimer_ = delayTillDrag_;
            break;
        case TouchState::Click:
        case TouchState::Move:
            state_ = TouchState::Pinch;
            pointers_.push_back({data.pointerId, data.position});
            // The starting distance is the baseline, so the first pinch step counts just the
            // change since the second finger landed.
            lastPinchDistance_ = PointerDistance();
            break;
        // Further fingers are not tracked, which keeps a pinch at two pointers and a drag at one.
        case TouchState::Drag:
        case TouchState::Pinch:
            break;
    }
}

void PictureScrollArea::OnBeginDrag(PointerEventData& data) {
    if (IgnoresInput() || !FindPointer(data.pointerId)) {
        return;
    }
    if (state_ == TouchState::Pinch) {
        lastPinchDistance_ = PointerDistance();
    } else if (state_ == TouchState::Click) {
        state_ = TouchState::Move;
        // The stored position is not updated by this event, so the first drag step also covers the
        // distance moved before the drag was recognised. A long press already in the Drag state is
        // left alone and does not turn into a pan.
        moveOffset_ = pointers_.front().position - ContentWorldPosition();
    }
}

void PictureScrollArea::OnDrag(PointerEventData& data) {
    if (IgnoresInput()) {
        return;
    }
    TrackedPointer* pointer = FindPointer(data.pointerId);
    if (!pointer) {
        return;
    }
    // Stored before the switch because MoveStep and PinchStep read positions from pointers_, not
    // from the event.
    pointer->position = data.position;
    switch (state_) {
        case TouchState::Move:
            MoveStep();
            OnMove(Content()->LocalPosition());
            break;
        case TouchState::Pinch:
            PinchStep();
            OnZoom(ContentScale());
            break;
        case TouchState::Drag:
            movedSinceDragStart_ = true;
            OnDragged(data.position);
            break;
        case TouchState::None:
        case TouchState::Click:
            break;
    }
}

void PictureScrollArea::OnPointerUp(PointerEventData& data) {
    if (IgnoresInput()) {
        return;
    }
    Release(data.pointerId, data.position);
}

void PictureScrollArea::CancelAllPointers() {
    mousePanning_ = false;
    // Works on a copy because Release erases from pointers_. Going through Release also means the
    // gesture's usual end is reported: OnClick for a click, OnDragEnd for a drag. It does not ask
    // IgnoresInput, so it works while input is disabled.
    const std::vector<TrackedPointer> tracked = pointers_;
    for (const TrackedPointer& pointer : tracked) {
        Release(pointer.pointerId, pointer.position);
    }
}

void PictureScrollArea::Release(int pointerId, Vector2 position) {
    auto it =
        std::find_if(pointers_.begin(), pointers_.end(),
                     [pointerId](const TrackedPointer& p) { return p.pointerId == pointerId; });
    if (it == pointers_.end()) {
        return;
    }
    // Erased before the switch, so Rebase and the callbacks see just the pointers still down.
    pointers_.erase(it);
    switch (state_) {
        case TouchState::Click:
            state_ = TouchState::None;
            OnClick(position);
            break;
        case TouchState::Drag:
            state_ = TouchState::None;
            OnDragEnd();
            break;
        case TouchState::Pinch:
            // The finger left over carries on as a pan. The state must change before Rebase, which
            // then measures the move offset from that finger; with the old offset the content
            // would jump.
            state_ = TouchState::Move;
            Rebase();
            break;
        case TouchState::Move:
            state_ = TouchState::None;
            break;
        case TouchState::None:
            break;
    }
}

// The offset keeps the grabbed point under the finger: a finger at x 300 over content at 100 gives
// 200, so moving the finger to 320 puts the content at 120.
void PictureScrollArea::MoveStep() {
    Content()->SetWorldPosition(pointers_.front().position - moveOffset_);
    Clamp();
}

// Zoom changes linearly with the finger distance: at the default scale of 0.01, spreading by 50
// pixels adds 0.5. The distance is stored even when the zoom is held at a limit, so reversing the
// pinch takes effect at once.
void PictureScrollArea::PinchStep() {
    const float distance = PointerDistance();
    const float zoom = std::clamp(CurrentZoom() + (distance - lastPinchDistance_) * zoomScale_,
                                  minZoom_, maxZoom_);
    ZoomAbout(pointers_[1].position, zoom);
    lastPinchDistance_ = distance;
}

// The local point must be read before the scale changes. A point 50 units from the pivot moves 25
// further out when zoom goes from 1 to 1.5, so the content is shifted back by 25. If the point
// can't be converted, zero is used and the content scales about its pivot.
void PictureScrollArea::ZoomAbout(Vector2 screenPoint, float zoom) {
    RectTransform* content = Content();
    const float old = CurrentZoom();
    const Vector2 local =
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*content, screenPoint, nullptr)
            .value_or(Vector2{});
    content->SetLocalScale({zoom, zoom});
    content->SetAnchoredPosition(content->AnchoredPosition() - local * (zoom - old));
    Clamp();
}

void PictureScrollArea::Clamp() {
    RectTransform* content = Content();
    const RectTransform* viewport = RectT();
    if (!content || !viewport) {
        return;
    }
    const Vector2 size = content->Size();
    const Vector2 scale = content->LocalScale();
    const Vector2 area = viewport->Size();
    // All four tests use this one starting position, while each correction adds to the current
    // one. That is enough as long as the content is at least as large as the viewport; otherwise
    // opposite edges would both correct.
    const Vector2 start = content->AnchoredPosition();
    const float halfW = size.x * scale.x / 2.0f;
    const float halfH = size.y * scale.y / 2.0f;
    auto correct = [&](Vector2 correction) {
        content->SetAnchoredPosition(content->AnchoredPosition() + correction);
        // Without this, a finger that pushed past the edge would have to travel back over the
        // excess before the content followed it again.
        Rebase();
    };
    // With a half width of 100, a viewport 160 wide and x at 30, the left edge is at -70, inside
    // the viewport's -80. The correction is -10, which brings the edge to -80.
    if (start.x - halfW > -area.x / 2.0f) {
        correct({-(start.x - halfW + area.x / 2.0f), 0.0f});
    }
    if (start.y + halfH < area.y / 2.0f) {
        correct({0.0f, -(start.y + halfH - area.y / 2.0f)});
    }
    if (start.x + halfW < area.x / 2.0f) {
        correct({area.x / 2.0f - (start.x + halfW), 0.0f});
    }
    if (start.y - halfH > -area.y / 2.0f) {
        correct({0.0f, -(start.y - halfH + area.y / 2.0f)});
    }
}

// Makes the content's present place the new reference for the gesture in progress; other states
// have none.
void PictureScrollArea::Rebase() {
    if (state_ == TouchState::Pinch) {
        lastPinchDistance_ = PointerDistance();
    } else if (state_ == TouchState::Move && !pointers_.empty()) {
        moveOffset_ = pointers_.front().position - ContentWorldPosition();
    }
}

void PictureScrollArea::OnScroll(PointerEventData& data) {
    if (IgnoresInput() || data.scrollDelta.y == 0.0f) {
        return;
    }
    // The exponential makes steps multiply: scrolling 60 pixels and then back gives factors that
    // cancel, and splitting a scroll into several events gives the same total, as long as no limit
    // is hit.
    ZoomByFactor(data.position, std::exp(data.scrollDelta.y * WheelZoomPerPixel));
}

// The minimum zoom must not exceed the maximum, as std::clamp requires.
void PictureScrollArea::ZoomByFactor(Vector2 screenPoint, float factor) {
    ZoomAbout(screenPoint, std::clamp(CurrentZoom() * factor, minZoom_, maxZoom_));
    // A pan held with the mouse continues from where the zoom left the content.
    Rebase();
    OnZoom(ContentScale());
}

void PictureScrollArea::ZoomAboutCentre(float factor) {
    if (!IgnoresInput()) {
        ZoomByFactor(ViewportCentre(), factor);
    }
}

// Starts from the content's current position, so the part of a delta cut off by Clamp is dropped,
// not owed to the next call.
void PictureScrollArea::PanBy(Vector2 screenDelta) {
    if (IgnoresInput()) {
        return;
    }
    Content()->SetWorldPosition(ContentWorldPosition() + screenDelta);
    Clamp();
    OnMove(Content()->LocalPosition());
}

Vector2 PictureScrollArea::ViewportCentre() const {
    const RectTransform* viewport = RectT();
    return viewport ? viewport->LocalToWorld().Apply(viewport->GetRect().Center()) : Vector2{};
}

// Starts from wherever the content is now, so a call during an animation redirects it smoothly.
// The target zoom is not held to the limits.
void PictureScrollArea::ZoomTo(float x, float y, float zoom) {
    const RectTransform* content = Content();
    const Vector2 position = content ? content->AnchoredPosition() : Vector2{};
    isAnimating_ = true;
    animFrom_ = {position.x, position.y, CurrentZoom()};
    animTo_ = {x, y, zoom};
    animElapsed_ = 0.0f;
    animDuration_ = ZoomDuration;
}

void PictureScrollArea::ResetObj() {
    // Cleared so that the next update does not write an animation frame over the reset.
    isAnimating_ = false;
    if (RectTransform* content = Content()) {
        content->SetLocalScale({1.0f, 1.0f});
        content->SetAnchoredPosition({0.0f, 0.0f});
    }
}

void PictureScrollArea::OnUpdate() {
    if (isAnimating_) {
        StepAnimation();
    } else if (!disableTouch_) {
        StepLongPress();
        StepTrackpadPinch();
        StepMousePan();
        StepControlWheel();
    }
}

void PictureScrollArea::StepAnimation() {
    animElapsed_ += Time::DeltaTime();
    // The time is capped so the last frame lands exactly on the target. The flag drops before
    // OnZoom is called, so a listener can start a new ZoomTo from that last frame.
    if (animElapsed_ >= animDuration_) {
        isAnimating_ = false;
        animElapsed_ = animDuration_;
    }
    RectTransform* content = Content();
    if (!content) {
        return;
    }
    // Most of the way is covered early: at half the time t is already 0.875.
    const float t = EaseOutCubic(animElapsed_ / animDuration_);
    content->SetAnchoredPosition(
        {Lerp(animFrom_.x, animTo_.x, t), Lerp(animFrom_.y, animTo_.y, t)});
    const float zoom = Lerp(animFrom_.zoom, animTo_.zoom, t);
    content->SetLocalScale({zoom, zoom});
    Clamp();
    OnZoom(ContentScale());
}

void PictureScrollArea::StepLongPress() {
    // A delay of zero turns long presses off. A drag or a second finger leaves the Click state and
    // so stops the countdown.
    if (delayTillDrag_ != 0.0f && state_ == TouchState::Click) {
        dragDelayTimer_ -= Time::DeltaTime();
        if (dragDelayTimer_ <= 0.0f) {
            state_ = TouchState::Drag;
            movedSinceDragStart_ = false;
            OnDragStart(pointers_.front().position);
        }
    } else if (state_ == TouchState::Drag && !movedSinceDragStart_) {
        const auto& touches = Input::Touches();
        OnDragged(touches.empty() ? Vector2{} : touches.front().position);
    }
}

void PictureScrollArea::StepTrackpadPinch() {
    const float spread = Input::PinchDelta();
    const Vector2 cursor = Input::MousePosition();
    if (spread == 0.0f || !Content() || !IsUnderPointer(cursor)) {
        return;
    }
    ZoomByFactor(cursor, std::exp(spread * TrackpadZoomPerSpread));
}

// Pans with the right or middle button from a press on the picture until that button is let go;
// the content follows the cursor as a finger's move does.
void PictureScrollArea::StepMousePan() {
    const Vector2 cursor = Input::MousePosition();
    if (!mousePanning_) {
        // The frame of the press just records the cursor; panning starts with the next movement.
        mousePanning_ = PanButtonPressed() && !IgnoresInput() && IsUnderPointer(cursor);
        lastMousePan_ = cursor;
        return;
    }
    if (!PanButtonHeld()) {
        mousePanning_ = false;
        return;
    }
    if (cursor != lastMousePan_) {
        PanBy(cursor - lastMousePan_);
        lastMousePan_ = cursor;
    }
}

// Over the picture the wheel zooms through OnScroll, with Control or without; elsewhere on the
// screen Control turns the wheel into a zoom of the picture too.
void PictureScrollArea::StepControlWheel() {
    const float notches = Input::MouseScrollDelta().y;
    // The test for the picture keeps one notch from zooming twice, here and through OnScroll.
    if (notches == 0.0f || !Input::GetKey(KeyCode::Control) || IgnoresInput() ||
        IsUnderPointer(Input::MousePosition())) {
        return;
    }
    const EventSystem* events = EventSystem::Current();
    // Without an event system the distance is zero and the factor 1, so the zoom stays put.
    const float pixels = notches * (events ? events->ScrollPixelsPerNotch() : 0.0f);
    ZoomByFactor(ViewportCentre(), std::exp(pixels * WheelZoomPerPixel));
}

bool PictureScrollArea::IsUnderPointer(Vector2 screenPoint) const {
    const auto hits = GraphicRaycaster::RaycastAll(screenPoint);
    if (hits.empty()) {
        return false;
    }
    // Just the front hit is examined, so an element lying over the picture blocks it.
    const GameObject* top = hits.front().object;
    return top == GetGameObject() || top->IsChildOf(GetGameObject());
}

}  // namespace tessera
