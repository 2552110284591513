/*
 * Walks an element's subtree once to gather sizes and once to apply them, for each axis in turn.
 * Sources and controllers that are not active are passed over.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/RectTransform.h"

namespace tessera {

namespace {
template <class Visit>
void ForActiveChildren(const RectTransform& rect, Visit visit) {
    for (const auto& child : rect.GetGameObject()->Children()) {
        // Skipping a child skips everything below it, and so does a child without a RectTransform.
        if (!child->ActiveSelf()) {
            continue;
        }
        if (RectTransform* childRect = RectTransform::Of(child.get())) {
            visit(*childRect);
        }
    }
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    for (int axis = 0; axis < 2; ++axis) {
        CalculateInputs(root, axis);
        ApplyLayouts(root, axis);
    }
}

void LayoutRebuilder::CalculateInputs(RectTransform& rect, int axis) {
    // Children go first, so a group's totals can build on their fresh values.
    ForActiveChildren(rect, [axis](RectTransform& child) { CalculateInputs(child, axis); });
    for (LayoutSource* source : rect.LayoutSources()) {
        if (source->LayoutActive()) {
            source->CalculateLayoutInput(static_cast<Axis>(axis));
        }
    }
}

void LayoutRebuilder::ApplyLayouts(RectTransform& rect, int axis) {
    // Controllers of the element's own size finish first, so those placing children work with its
    // new size.
    for (bool selfFirst : {true, false}) {
        for (LayoutController* controller : rect.LayoutControllers()) {
            if (controller->ControlsSelf() == selfFirst && controller->LayoutActive()) {
                controller->SetLayout(static_cast<Axis>(axis));
            }
        }
    }
    ForActiveChildren(rect, [axis](RectTransform& child) { ApplyLayouts(child, axis); });
}

}  // namespace tessera
