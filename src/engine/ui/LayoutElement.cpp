/*
 * Keeps hand-set sizes for each axis and touches the UI change counter on every set, even when the
 * value is the same.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiChangeCounter.h"

namespace tessera {

void LayoutElement::SetMinSize(Axis axis, float size) {
    min_[Index(axis)] = size;
    UiChangeCounter::Touch();
}

void LayoutElement::SetPreferredSize(Axis axis, float size) {
    preferred_[Index(axis)] = size;
    UiChangeCounter::Touch();
}

void LayoutElement::SetFlexibleSize(Axis axis, float size) {
    flexible_[Index(axis)] = size;
    UiChangeCounter::Touch();
}

void LayoutElement::SetIgnoreLayout(bool ignore) {
    ignoreLayout_ = ignore;
    UiChangeCounter::Touch();
}

void LayoutElement::OnCreate() {
    RectTransform::Ensure(GetGameObject())->AttachLayoutSource(this);
}

void LayoutElement::OnDestroy() {
    // The rectangle's source list points at this object, so the entry has to go before the object
    // does; with no rectangle there is nothing to undo.
    if (RectTransform* rect = RectTransform::Of(GetGameObject())) {
        rect->DetachLayoutSource(this);
    }
}

}  // namespace tessera
