/*
 * Measures and places children along one direction and across it, one axis per call.
 * CalculateLayoutInput combines the children's sizes into totals for the group, and SetLayout then
 * divides the group's actual size among them. SetAlong works from those totals, so measuring an
 * axis has to precede laying it out. Both passes get child sizes from SizesOf, which keeps their
 * figures consistent.
 */
#include "engine/ui/LinearLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiChangeCounter.h"

namespace tessera {

void LinearLayoutGroup::SetSpacing(float spacing) {
    spacing_ = spacing;
    UiChangeCounter::Touch();
}

void LinearLayoutGroup::SetChildControlsSize(bool width, bool height) {
    controlSize_[0] = width;
    controlSize_[1] = height;
    UiChangeCounter::Touch();
}

void LinearLayoutGroup::SetChildForceExpand(bool width, bool height) {
    forceExpand_[0] = width;
    forceExpand_[1] = height;
    UiChangeCounter::Touch();
}

LinearLayoutGroup::ChildSizes LinearLayoutGroup::SizesOf(const RectTransform& child,
                                                         Axis axis) const {
    ChildSizes sizes;
    if (controlSize_[Index(axis)]) {
        sizes.min = LayoutUtility::MinSize(child, axis);
        sizes.preferred = LayoutUtility::PreferredSize(child, axis);
        sizes.flexible = LayoutUtility::FlexibleSize(child, axis);
    } else {
        // An uncontrolled child counts with its current size as both minimum and preferred, and
        // its flexible share stays zero unless expansion is forced below.
        sizes.min = sizes.preferred = AxisValue(child.Size(), axis);
    }
    if (forceExpand_[Index(axis)]) {
        // Forced expansion only raises the share: 0 becomes 1, while 3 stays 3.
        sizes.flexible = std::max(sizes.flexible, 1.0f);
    }
    return sizes;
}

void LinearLayoutGroup::CalculateLayoutInput(Axis axis) {
    const std::vector<RectTransform*> children = LayoutChildren();
    const float padding = PaddingAlong(axis);
    float min = padding;
    float preferred = padding;
    float flexible = 0;
    const bool across = axis != direction_;
    for (const RectTransform* child : children) {
        const ChildSizes sizes = SizesOf(*child, axis);
        if (across) {
            // Across the direction the children lie side by side, so the largest one decides.
            // Padding is added per child here because the running value already starts at the
            // padding.
            min = std::max(min, sizes.min + padding);
            preferred = std::max(preferred, sizes.preferred + padding);
            flexible = std::max(flexible, sizes.flexible);
        } else {
            min += sizes.min + spacing_;
            preferred += sizes.preferred + spacing_;
            flexible += sizes.flexible;
        }
    }
    // The loop adds spacing after every child, so one is taken back. Preferred sizes 40 and 60
    // with spacing 10 and padding 20 give 20 + 50 + 70 - 10 = 130.
    if (!across && !children.empty()) {
        min -= spacing_;
        preferred -= spacing_;
    }
    SetTotals(axis, min, std::max(min, preferred), flexible);
}

void LinearLayoutGroup::SetLayout(Axis axis) {
    const std::vector<RectTransform*> children = LayoutChildren();
    if (axis == direction_) {
        SetAlong(axis, children);
    } else {
        SetAcross(axis, children);
    }
}

// Sizes each child independently against the group's inner extent. With size 100 and padding 20, a
// child of minimum 20 and preferred 50 gets 50, or 80 once it has a flexible share.
void LinearLayoutGroup::SetAcross(Axis axis, const std::vector<RectTransform*>& children) {
    const float size = AxisValue(GetRectTransform()->Size(), axis);
    const float inner = size - PaddingAlong(axis);
    const bool control = controlSize_[Index(axis)];
    for (RectTransform* child : children) {
        const ChildSizes sizes = SizesOf(*child, axis);
        // The minimum wins over the upper bound when they cross.
        const float upper = sizes.flexible > 0 ? size : sizes.preferred;
        const float required = std::max(sizes.min, std::min(inner, upper));
        const float start = StartOffset(axis, required);
        if (control) {
            SetChildAlongAxis(*child, axis, start, required);
        } else {
            // The group does not resize this child, so the alignment fraction shifts it within the
            // space computed for it.
            const float inCell =
                (required - AxisValue(child->Size(), axis)) * AlignmentOnAxis(axis);
            SetChildAlongAxis(*child, axis, start + inCell);
        }
    }
}

void LinearLayoutGroup::SetAlong(Axis axis, const std::vector<RectTransform*>& children) {
    const float size = AxisValue(GetRectTransform()->Size(), axis);
    const bool control = controlSize_[Index(axis)];
    float position = axis == Axis::Horizontal ? Padding().left : Padding().top;
    const float surplus = size - PreferredSize(axis);
    float flexibleUnit = 0;
    if (surplus > 0) {
        // With no flexible child to absorb the surplus, the whole block is aligned instead.
        // StartOffset gets the content size without padding, hence the subtraction.
        if (FlexibleSize(axis) == 0) {
            position = StartOffset(axis, PreferredSize(axis) - PaddingAlong(axis));
        } else {
            // Size 200, preferred 140 and total flexible 3 give a unit of 20, so a child with
            // share 2 grows by 40.
            flexibleUnit = surplus / FlexibleSize(axis);
        }
    }
    float towardPreferred = 1;
    // Equal totals would divide by zero, so the factor stays 1. Otherwise size 100 between minimum
    // 60 and preferred 140 gives 0.5, and a child of 20 to 60 gets 40. Below the minimum the clamp
    // holds children at their minimum, and they run past the group's edge.
    if (MinSize(axis) != PreferredSize(axis)) {
        towardPreferred =
            std::clamp((size - MinSize(axis)) / (PreferredSize(axis) - MinSize(axis)), 0.0f, 1.0f);
    }
    for (RectTransform* child : children) {
        const ChildSizes sizes = SizesOf(*child, axis);
        const float childSize = sizes.min + (sizes.preferred - sizes.min) * towardPreferred +
                                sizes.flexible * flexibleUnit;
        if (control) {
            SetChildAlongAxis(*child, axis, position, childSize);
        } else {
            const float inCell =
                (childSize - AxisValue(child->Size(), axis)) * AlignmentOnAxis(axis);
            SetChildAlongAxis(*child, axis, position + inCell);
        }
        // Advances by the computed cell rather than the child's own size, so uncontrolled children
        // still share out the full length.
        position += childSize + spacing_;
    }
}

}  // namespace tessera
