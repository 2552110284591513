/*
 * Registers the mask with its element's rectangle, adding one if needed, and invalidates cached
 * interface state whenever the mask is switched on or off.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiChangeCounter.h"

namespace tessera {

void RectMask2D::OnCreate() {
    RectTransform::Ensure(GetGameObject())->Attach(this);
}

void RectMask2D::OnEnable() {
    UiChangeCounter::Touch();
}

void RectMask2D::OnDisable() {
    UiChangeCounter::Touch();
}

void RectMask2D::OnDestroy() {
    if (RectTransform* rect = RectTransform::Of(GetGameObject())) {
        // The cast picks the mask overload of Attach; a bare nullptr would be ambiguous.
        rect->Attach(static_cast<RectMask2D*>(nullptr));
    }
}

}  // namespace tessera
