/*
 * Moves a content element under its viewport by drag, wheel or code, and keeps it moving after
 * release. Both rectangles are compared in the viewport's space by CurrentBounds, and EdgeOffset
 * gives the correction that closes a gap at an edge. The pointer handlers set the position
 * directly; OnUpdate then runs spring and inertia while no drag is active, or measures the speed
 * while one is. Position writes go through SetContentPosition, which respects the enabled axes,
 * and NotifyIfMoved reports a position once.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Time.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace tessera {

namespace {
// Moves toward the target like a critically damped spring that settles in about smoothTime.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps omega finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // A cheap approximation of exp(-x) that needs no small time step. With smoothTime 0.1 and dt
    // 0.02, x is 0.4 and decay is 1 / 1.4918 = 0.670, as is exp(-0.4).
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = 0;
    }
    return result;
}
}  // namespace

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* viewport = viewport_.Get()) {
        return viewport;
    }
    return RectTransform::Of(GetGameObject());
}

ScrollRect::Bounds ScrollRect::CurrentBounds() const {
    const RectTransform* viewport = Viewport();
    const RectTransform* content = content_.Get();
    Bounds bounds;
    bounds.view = viewport->GetRect();
    const Affine2D toView = viewport->WorldToLocal() * content->LocalToWorld();
    const Rect local = content->GetRect();
    const Vector2 a = toView.Apply(local.Min());
    const Vector2 b = toView.Apply(local.Max());
    // A map that mirrors an axis swaps the corners, so they are put in order again.
    bounds.content = Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                  std::max(a.y, b.y));
    // Content smaller than the view behaves as if it were as large, grown about its pivot.
    const Vector2 pivot = content->Pivot();
    const Vector2 excess = bounds.view.Size() - bounds.content.Size();
    if (excess.x > 0) {
        // This amounts to excess times pivot. With a view of 100, content of 60 and pivot 1, the
        // left edge moves out by 40 and the right edge stays; with pivot 0 the left edge stays.
        bounds.content.x -= excess.x * (pivot.x - 0.5f) + excess.x / 2;
        bounds.content.width = bounds.view.width;
    }
    if (excess.y > 0) {
        bounds.content.y -= excess.y * (pivot.y - 0.5f) + excess.y / 2;
        bounds.content.height = bounds.view.height;
    }
    return bounds;
}

// Works per enabled axis, and a positive offset moves the content right or up. With a view from 0
// to 100 and content that would span -150 to 50, the offset is 50. CurrentBounds makes the content
// at least as large as the view, so a gap opens on one side at a time and the else-if is enough.
Vector2 ScrollRect::EdgeOffset(const Bounds& bounds, Vector2 delta) const {
    Vector2 offset;
    if (movement_ == MovementType::Unrestricted) {
        return offset;
    }
    const Vector2 min = bounds.content.Min() + delta;
    const Vector2 max = bounds.content.Max() + delta;
    if (horizontal_) {
        if (min.x > bounds.view.x) {
            offset.x = bounds.view.x - min.x;
        } else if (max.x < bounds.view.XMax()) {
            offset.x = bounds.view.XMax() - max.x;
        }
    }
    if (vertical_) {
        if (min.y > bounds.view.y) {
            offset.y = bounds.view.y - min.y;
        } else if (max.y < bounds.view.YMax()) {
            offset.y = bounds.view.YMax() - max.y;
        }
    }
    return offset;
}

// Turns the distance pulled past an edge into the smaller distance shown, keeping its sign. It
// flattens out towards viewSize: pulling 100 in a view of 100 shows 100 * (1 - 1 / 1.55), about
// 35.5.
float ScrollRect::RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) {
        return 0;
    }
    return (1 - 1 / (std::abs(overStretch) * 0.55f / viewSize + 1)) * viewSize *
           (overStretch < 0 ? -1.0f : 1.0f);
}

void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform* content = content_.Get();
    Vector2 current = content->AnchoredPosition();
    if (horizontal_) {
        current.x = position.x;
    }
    if (vertical_) {
        current.y = position.y;
    }
    content->SetAnchoredPosition(current);
}

void ScrollRect::NotifyIfMoved() {
    const Vector2 position = content_->AnchoredPosition();
    if (notified_ && position == notifiedPosition_) {
        return;
    }
    notified_ = true;
    // Recorded before the callback, so that a handler which sets the same position again does not
    // raise it a second time.
    notifiedPosition_ = position;
    OnValueChanged(NormalizedPosition());
}

Vector2 ScrollRect::NormalizedPosition() const {
    if (!content_) {
        return {};
    }
    const Bounds bounds = CurrentBounds();
    auto axis = [](float viewMin, float contentMin, float contentSize, float viewSize) {
        // Content no larger than the view has no range to divide by and reports 0. With a view of
        // 100 starting at 0 and content of 300 starting at -50, the result is 50 / 200 = 0.25.
        const float range = contentSize - viewSize;
        return range > 0 ? (viewMin - contentMin) / range : 0.0f;
    };
    return {axis(bounds.view.x, bounds.content.x, bounds.content.width, bounds.view.width),
            axis(bounds.view.y, bounds.content.y, bounds.content.height, bounds.view.height)};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    if (!content_) {
        return;
    }
    const Bounds bounds = CurrentBounds();
    const Vector2 range = bounds.content.Size() - bounds.view.Size();
    // The inverse of NormalizedPosition: 0.25 with a range of 200 puts the content's start 50
    // before the view's. Values outside 0 to 1 are not limited here.
    const Vector2 wantedMin{bounds.view.x - position.x * std::max(range.x, 0.0f),
                            bounds.view.y - position.y * std::max(range.y, 0.0f)};
    const Vector2 shift = wantedMin - bounds.content.Min();
    SetContentPosition(content_->AnchoredPosition() + shift);
    NotifyIfMoved();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*data*/) {
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    // A second pointer cannot take over a running drag; OnDrag and OnEndDrag match the pointer
    // stored here.
    if (!content_ || dragging_) {
        return;
    }
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *Viewport(), data.position, data.pressEventCamera);
    if (!local) {
        return;
    }
    dragging_ = true;
    dragPointer_ = data.pointerId;
    pointerStart_ = *local;
    contentStart_ = content_->AnchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || data.pointerId != dragPointer_ || !content_) {
        return;
    }
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *Viewport(), data.position, data.pressEventCamera);
    if (!local) {
        return;
    }
    // Measured from the start of the drag, not from the last event, so the edge corrections below
    // do not add up from one event to the next.
    Vector2 position = contentStart_ + (*local - pointerStart_);
    const Bounds bounds = CurrentBounds();
    // The bounds are those of the content where it is now, so the offset needs the move relative
    // to that position.
    const Vector2 offset = EdgeOffset(bounds, position - content_->AnchoredPosition());
    position += offset;
    if (movement_ == MovementType::Elastic) {
        if (offset.x != 0) {
            // The offset has just put the content back at the edge; this lets part of the pull
            // through again. Pulled 100 past the left edge of a view of 100, the offset is -100
            // and RubberDelta about -35.5, so the content rests 35.5 past the edge.
            position.x -= RubberDelta(offset.x, bounds.view.width);
        }
        if (offset.y != 0) {
            position.y -= RubberDelta(offset.y, bounds.view.height);
        }
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (data.pointerId == dragPointer_) {
        dragging_ = false;
        dragPointer_ = -1;
    }
}

// The wheel shows what lies the way it turns: away from the user what is above, to the right
// what is on the right, so the content moves the other way. A view that scrolls along one axis
// only takes the other axis's scroll as its own, forward for forward: a wheel rolled down moves a
// strip on to its right as it moves a list on down. Control with the wheel is the desktop's zoom,
// never a scroll.
void ScrollRect::OnScroll(PointerEventData& data) {
    if (!content_ || Input::GetKey(KeyCode::Control)) {
        return;
    }
    const Vector2 scroll = data.scrollDelta;
    Vector2 delta{-scroll.x, -scroll.y};
    if (vertical_ && !horizontal_ && std::abs(scroll.x) > std::abs(scroll.y)) {
        delta.y = scroll.x;
    }
    if (horizontal_ && !vertical_ && std::abs(scroll.y) > std::abs(scroll.x)) {
        // Not negated, unlike the default above: a scroll.y of -3 gives a delta.x of -3, which
        // moves the content left and shows what is further right.
        delta.x = scroll.y;
    }
    Vector2 position = content_->AnchoredPosition() + delta * scrollSensitivity_;
    // Elastic content may pass the edge here, since OnUpdate springs it back.
    if (movement_ == MovementType::Clamped) {
        position += EdgeOffset(CurrentBounds(), position - content_->AnchoredPosition());
    }
    SetContentPosition(position);
    NotifyIfMoved();
}

void ScrollRect::OnStart() {
    if (const RectTransform* content = content_.Get()) {
        // Marks the starting position as already reported, so the first update raises no event
        // unless the content moved, and gives the speed measurement a valid previous position.
        notified_ = true;
        notifiedPosition_ = content->AnchoredPosition();
        previousPosition_ = notifiedPosition_;
    }
}

void ScrollRect::OnUpdate() {
    RectTransform* content = content_.Get();
    if (!content) {
        return;
    }
    const float dt = Time::DeltaTime();
    const Bounds bounds = CurrentBounds();
    const Vector2 offset = EdgeOffset(bounds, {});
    if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
        Vector2 position = content->AnchoredPosition();
        for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
            float value = AxisValue(position, axis);
            float speed = AxisValue(velocity_, axis);
            const float edge = AxisValue(offset, axis);
            if (movement_ == MovementType::Elastic && edge != 0) {
                value = SmoothDamp(value, value + edge, speed, elasticity_, dt);
                // The decay alone would only approach zero, so a speed below one unit per second
                // counts as rest.
                if (std::abs(speed) < 1) {
                    speed = 0;
                }
            } else if (inertia_) {
                // The power of dt makes the slowdown independent of the frame rate: at a rate of
                // 0.135, a speed of 1000 falls to about 367 after half a second, whatever the
                // number of frames.
                speed *= std::pow(decelerationRate_, dt);
                if (std::abs(speed) < 1) {
                    speed = 0;
                }
                value += speed * dt;
            } else {
                speed = 0;
            }
            SetAxisValue(position, axis, value);
            SetAxisValue(velocity_, axis, speed);
        }
        if (movement_ == MovementType::Clamped) {
            // The bounds were taken before this frame's move, so the move is passed as the delta.
            const Vector2 clamp = EdgeOffset(bounds, position - content->AnchoredPosition());
            position += clamp;
        }
        SetContentPosition(position);
    }
    if (dragging_ && inertia_ && dt > 0) {
        const Vector2 moved = (content->AnchoredPosition() - previousPosition_) / dt;
        // Blends towards the latest speed, by 0.2 for a frame of 0.02 seconds and fully from 0.1
        // on, so one uneven frame before the release does not decide the speed of the glide.
        velocity_ = Vector2::Lerp(velocity_, moved, std::min(dt * 10, 1.0f));
    }
    // Must follow the speed measurement, which needs the previous frame's position. It is also
    // updated outside drags, so that a new drag does not measure older movement.
    previousPosition_ = content->AnchoredPosition();
    NotifyIfMoved();
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

}  // namespace tessera
