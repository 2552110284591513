/*
 * Shared base for groups that place children: it picks the children that take part, stores the
 * totals reported to the parent, and turns padding and alignment into positions. Derived groups
 * store their results with SetTotals, then place children through StartOffset and
 * SetChildAlongAxis.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiChangeCounter.h"

namespace tessera {

void LayoutGroup::SetPadding(RectOffset padding) {
    padding_ = padding;
    UiChangeCounter::Touch();
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
    alignment_ = alignment;
    UiChangeCounter::Touch();
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> children;
    for (const auto& child : GetGameObject()->Children()) {
        if (!child->ActiveSelf()) {
            continue;
        }
        RectTransform* rect = RectTransform::Of(child.get());
        if (rect && !LayoutUtility::IgnoresLayout(*rect)) {
            children.push_back(rect);
        }
    }
    return children;
}

void LayoutGroup::SetTotals(Axis axis, float min, float preferred, float flexible) {
    min_[Index(axis)] = min;
    preferred_[Index(axis)] = preferred;
    flexible_[Index(axis)] = flexible;
}

float LayoutGroup::PaddingAlong(Axis axis) const {
    return axis == Axis::Horizontal ? padding_.Horizontal() : padding_.Vertical();
}

float LayoutGroup::AlignmentOnAxis(Axis axis) const {
    const int anchor = static_cast<int>(alignment_);
    const int step = axis == Axis::Horizontal ? anchor % 3 : anchor / 3;
    return step * 0.5f;
}

float LayoutGroup::StartOffset(Axis axis, float requiredSpace) const {
    const float available = AxisValue(rect_->Size(), axis) - PaddingAlong(axis);
    const float start = axis == Axis::Horizontal ? padding_.left : padding_.top;
    // With a width of 300, padding of 10 on both sides and centred content of 100, this is 10 +
    // 180 * 0.5 = 100. Content that is too large makes the difference negative, so centred content
    // sticks out evenly past the padding.
    return start + (available - requiredSpace) * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, Axis axis, float position, float size) {
    child.SetAnchors({0, 1}, {0, 1});
    if (size >= 0) {
        child.SetSizeWithCurrentAnchors(axis, size);
    } else {
        // The pivot offset below needs the real size even when it is left unchanged.
        size = AxisValue(child.Size(), axis);
    }
    Vector2 anchored = child.AnchoredPosition();
    if (axis == Axis::Horizontal) {
        anchored.x = position + size * child.Pivot().x;
    } else {
        // Position counts down from the top while y grows upwards: position 10, height 40 and
        // pivot 0.5 give -30.
        anchored.y = -position - size * (1 - child.Pivot().y);
    }
    child.SetAnchoredPosition(anchored);
}

void LayoutGroup::OnCreate() {
    rect_ = RectTransform::Ensure(GetGameObject());
    rect_->AttachLayoutSource(this);
    rect_->AttachLayoutController(this);
}

void LayoutGroup::OnDestroy() {
    if (RectTransform* rect = RectTransform::Of(GetGameObject())) {
        rect->DetachLayoutSource(this);
        rect->DetachLayoutController(this);
    }
}

}  // namespace tessera
