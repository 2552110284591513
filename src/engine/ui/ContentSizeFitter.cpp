/*
 * Resizes its own element, one axis per SetLayout call, to the minimum or preferred size that
 * LayoutUtility reports for that same element. It is attached to the RectTransform as a layout
 * controller from creation until destruction.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiChangeCounter.h"

namespace tessera {

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    // The counter is touched even when the mode stays the same.
    fit_[0] = mode;
    UiChangeCounter::Touch();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    fit_[1] = mode;
    UiChangeCounter::Touch();
}

void ContentSizeFitter::SetLayout(Axis axis) {
    const FitMode mode = fit_[axis == Axis::Horizontal ? 0 : 1];
    RectTransform* rect = RectTransform::Of(GetGameObject());
    // An unconstrained axis keeps the size it has.
    if (mode == FitMode::Unconstrained || !rect) {
        return;
    }
    const float size = mode == FitMode::MinSize ? LayoutUtility::MinSize(*rect, axis)
                                                : LayoutUtility::PreferredSize(*rect, axis);
    rect->SetSizeWithCurrentAnchors(axis, size);
}

void ContentSizeFitter::OnCreate() {
    RectTransform::Ensure(GetGameObject())->AttachLayoutController(this);
}

void ContentSizeFitter::OnDestroy() {
    if (RectTransform* rect = RectTransform::Of(GetGameObject())) {
        rect->DetachLayoutController(this);
    }
}

}  // namespace tessera
