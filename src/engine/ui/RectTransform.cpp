/*
 * Computes an element's rectangle and world transform on demand from its anchors, pivot, offsets
 * and parent. Setters and lifecycle events bump one shared change counter, and Refreshed
 * recomputes when its stamp no longer matches. A single change therefore outdates the caches of
 * all elements, and the next query climbs the parents as far as needed.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <typeinfo>

#include "engine/runtime/GameObject.h"
#include "engine/ui/UiChangeCounter.h"

namespace tessera {

RectTransform* RectTransform::Of(const GameObject* object) {
    if (!object) {
        return nullptr;
    }
    for (const auto& component : object->Components()) {
        // The class is final, so an exact type comparison finds it without a dynamic cast.
        // Destroyed components may still be in the list and are passed over.
        if (typeid(*component) == typeid(RectTransform) && !component->IsDestroyed()) {
            return static_cast<RectTransform*>(component.get());
        }
    }
    return nullptr;
}

// The object must not be null when calling this: Of accepts null, but adding the component does
// not.
RectTransform* RectTransform::Ensure(GameObject* object) {
    RectTransform* rect = Of(object);
    return rect ? rect : object->AddComponent<RectTransform>();
}

RectTransform* RectTransform::ParentRect() const {
    return Of(GetGameObject()->Parent());
}

void RectTransform::Changed() {
    UiChangeCounter::Touch();
}

namespace {
// Bumps the counter only on a real difference, since each bump makes every cached rectangle stale.
template <class T>
bool Assign(T& field, T value) {
    if (field == value) {
        return false;
    }
    field = value;
    UiChangeCounter::Touch();
    return true;
}
}  // namespace

void RectTransform::SetAnchorMin(Vector2 value) {
    Assign(anchorMin_, value);
}
void RectTransform::SetAnchorMax(Vector2 value) {
    Assign(anchorMax_, value);
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Assign(anchorMin_, min);
    Assign(anchorMax_, max);
}
void RectTransform::SetPivot(Vector2 value) {
    Assign(pivot_, value);
}
void RectTransform::SetAnchoredPosition(Vector2 value) {
    Assign(anchoredPosition_, value);
}
void RectTransform::SetSizeDelta(Vector2 value) {
    Assign(sizeDelta_, value);
}
void RectTransform::SetLocalScale(Vector2 value) {
    Assign(localScale_, value);
}
void RectTransform::SetLocalRotation(float degrees) {
    Assign(localRotation_, degrees);
}

Vector2 RectTransform::OffsetMin() const {
    return {anchoredPosition_.x - sizeDelta_.x * pivot_.x,
            anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::OffsetMax() const {
    return {anchoredPosition_.x + sizeDelta_.x * (1 - pivot_.x),
            anchoredPosition_.y + sizeDelta_.y * (1 - pivot_.y)};
}

// Moves the lower-left corner while the upper-right one stays put. With pivot 0.5, size delta 100
// and position 0, the offset is -50; setting -30 gives a shift of 20, size delta 80 and position
// 10, so the upper offset is still 50.
void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 shift = value - OffsetMin();
    SetSizeDelta(sizeDelta_ - shift);
    SetAnchoredPosition(anchoredPosition_ +
                        Vector2{shift.x * (1 - pivot_.x), shift.y * (1 - pivot_.y)});
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 shift = value - OffsetMax();
    SetSizeDelta(sizeDelta_ + shift);
    SetAnchoredPosition(anchoredPosition_ + Vector2{shift.x * pivot_.x, shift.y * pivot_.y});
}

void RectTransform::StretchToParent() {
    SetAnchors({0, 0}, {1, 1});
    SetAnchoredPosition({});
    SetSizeDelta({});
}

const RectTransform::Cache& RectTransform::Refreshed() const {
    const RectTransform* parent = ParentRect();
    // The parent is compared as well as the stamp, so a new direct parent is noticed even if the
    // counter has not moved.
    if (cache_.stamp == UiChangeCounter::Value() && cache_.parent == parent) {
        return cache_;
    }
    // Without a parent the anchors span nothing, and the size is the size delta alone.
    const Rect parentRect = parent ? parent->GetRect() : Rect{};
    const Vector2 span{parentRect.width * (anchorMax_.x - anchorMin_.x),
                       parentRect.height * (anchorMax_.y - anchorMin_.y)};
    const Vector2 size = span + sizeDelta_;
    // The pivot is the origin of the element's own space. A parent width of 200, anchors 0 to 1
    // and size delta -20 give width 180, and with pivot 0.5 the left edge lies at -90.
    cache_.rect = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    // The point between the anchors, at the pivot's fraction, from which the anchored position is
    // measured.
    const Vector2 reference{
        parentRect.x + parentRect.width * (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x),
        parentRect.y +
            parentRect.height * (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y)};
    const Affine2D local =
        Affine2D::TranslateRotateScale(reference + anchoredPosition_, localRotation_, localScale_);
    // The local transform applies first, then the parent's, which is refreshed by this call if
    // stale.
    cache_.world = parent ? parent->LocalToWorld() * local : local;
    cache_.parent = parent;
    cache_.stamp = UiChangeCounter::Value();
    return cache_;
}

Rect RectTransform::GetRect() const {
    return Refreshed().rect;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const RectTransform* parent = ParentRect();
    const Vector2 parentSize = parent ? parent->Size() : Vector2{};
    Vector2 delta = sizeDelta_;
    // Solves size = anchor span + size delta for the delta. With parent width 200, anchors 0.25 to
    // 0.75 and a wanted size of 150, the delta is 50.
    SetAxisValue(delta, axis,
                 size - AxisValue(parentSize, axis) *
                            (AxisValue(anchorMax_, axis) - AxisValue(anchorMin_, axis)));
    SetSizeDelta(delta);
}

void RectTransform::SetSize(Vector2 size) {
    SetSizeWithCurrentAnchors(Axis::Horizontal, size.x);
    SetSizeWithCurrentAnchors(Axis::Vertical, size.y);
}

Vector2 RectTransform::LocalPosition() const {
    const RectTransform* parent = ParentRect();
    const Affine2D& world = LocalToWorld();
    // The translation of the world transform is where the local origin, the pivot, ends up.
    const Vector2 worldPivot{world.tx, world.ty};
    return parent ? parent->WorldToLocal().Apply(worldPivot) : worldPivot;
}

const Affine2D& RectTransform::LocalToWorld() const {
    return Refreshed().world;
}

Vector2 RectTransform::WorldPosition() const {
    const Affine2D& world = LocalToWorld();
    return {world.tx, world.ty};
}

void RectTransform::SetWorldPosition(Vector2 position) {
    const RectTransform* parent = ParentRect();
    const Vector2 target = parent ? parent->WorldToLocal().Apply(position) : position;
    // Anchored and local position differ by a fixed anchor point, so the same difference in parent
    // space moves both.
    SetAnchoredPosition(anchoredPosition_ + (target - LocalPosition()));
}

std::array<Vector2, 4> RectTransform::WorldCorners() const {
    const Rect rect = GetRect();
    const Affine2D& world = LocalToWorld();
    return {world.Apply(rect.Min()), world.Apply({rect.x, rect.YMax()}), world.Apply(rect.Max()),
            world.Apply({rect.XMax(), rect.y})};
}

// The list holds plain pointers and does not filter duplicates, so a source must be detached
// before it dies. Unlike the Attach overloads, this also invalidates the caches.
void RectTransform::AttachLayoutSource(LayoutSource* source) {
    layoutSources_.push_back(source);
    Changed();
}

void RectTransform::AttachLayoutController(LayoutController* controller) {
    layoutControllers_.push_back(controller);
    Changed();
}

void RectTransform::DetachLayoutSource(LayoutSource* source) {
    // Removes every matching entry, and does nothing to the list when there is none.
    std::erase(layoutSources_, source);
    Changed();
}

void RectTransform::DetachLayoutController(LayoutController* controller) {
    std::erase(layoutControllers_, controller);
    Changed();
}

void RectTransform::OnEnable() {
    Changed();
}

void RectTransform::OnDisable() {
    Changed();
}

void RectTransform::OnDestroy() {
    Changed();
}

}  // namespace tessera
