#pragma once

#include "engine/runtime/Callback.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/WeakHandle.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Rect.h"

namespace tessera {

class RectTransform;

// Lets the player drag a content element larger than its viewport. After release the content
// keeps its speed and slows down (inertia); dragged past an edge it either stops there
// (clamped) or stretches and springs back (elastic). The viewport clips its content when it
// carries a RectMask2D.
class ScrollRect final : public Component,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    // Raised with the normalised position whenever the content moved.
    Callback<Vector2> OnValueChanged;

    RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* content) { content_ = content; }
    // The visible area; the element itself when none is set.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool enabled) { horizontal_ = enabled; }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool enabled) { vertical_ = enabled; }
    MovementType Movement() const { return movement_; }
    void SetMovementType(MovementType type) { movement_ = type; }
    // Seconds the elastic spring takes to bring the content back.
    float Elasticity() const { return elasticity_; }
    void SetElasticity(float seconds) { elasticity_ = seconds; }
    bool Inertia() const { return inertia_; }
    void SetInertia(bool inertia) { inertia_ = inertia; }
    // Fraction of the speed kept after one second.
    float DecelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float rate) { decelerationRate_ = rate; }
    float ScrollSensitivity() const { return scrollSensitivity_; }
    void SetScrollSensitivity(float sensitivity) { scrollSensitivity_ = sensitivity; }

    Vector2 Velocity() const { return velocity_; }
    void SetVelocity(Vector2 velocity) { velocity_ = velocity; }
    void StopMovement() { velocity_ = {}; }
    bool IsDragging() const { return dragging_; }

    // 0 shows the left or bottom end of the content, 1 the right or top end.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    struct Bounds {
        Rect view;
        Rect content;
    };
    Bounds CurrentBounds() const;
    // How far the content must move so that no gap shows, if it were moved by delta first.
    Vector2 EdgeOffset(const Bounds& bounds, Vector2 delta) const;
    void SetContentPosition(Vector2 position);
    void NotifyIfMoved();
    static float RubberDelta(float overStretch, float viewSize);

    WeakHandle<RectTransform> content_;
    WeakHandle<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movement_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 1.0f;

    Vector2 velocity_;
    bool dragging_ = false;
    int dragPointer_ = -1;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 previousPosition_;
    Vector2 notifiedPosition_;
    bool notified_ = false;
};

}  // namespace tessera
