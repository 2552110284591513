/*
 * Walks the element tree of each root canvas depth first, a parent before its children and
 * siblings in order, and gathers the graphics that accept the point. This follows the drawing
 * order, so reversing the complete list at the end puts the top-most hit first.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/runtime/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace tessera {

void GraphicRaycaster::Collect(const RectTransform& rect, Vector2 screenPoint, Canvas& canvas,
                               const Camera* camera, std::vector<RaycastHit>& hits) {
    // Returning before the children are visited lets the point through the whole subtree; a
    // disabled group has no say.
    if (const CanvasGroup* group = rect.GetCanvasGroup();
        group && group->IsActiveAndEnabled() && !group->BlocksRaycasts()) {
        return;
    }
    if (const RectMask2D* mask = rect.GetMask();
        mask && mask->IsActiveAndEnabled() &&
        !RectTransformUtility::RectangleContainsScreenPoint(rect, screenPoint, camera)) {
        return;
    }
    if (Graphic* graphic = rect.GetGraphic(); graphic && graphic->IsActiveAndEnabled() &&
                                              graphic->RaycastTarget() &&
                                              graphic->Raycast(screenPoint, camera)) {
        hits.push_back({graphic->GetGameObject(), graphic, &canvas, camera});
    }
    // Reached even when this element's own graphic was no hit, since children may lie outside
    // their parent's rectangle. A child without a RectTransform drops out with everything below
    // it.
    for (const auto& child : rect.GetGameObject()->Children()) {
        if (!child->ActiveSelf()) {
            continue;
        }
        if (const RectTransform* childRect = RectTransform::Of(child.get())) {
            Collect(*childRect, screenPoint, canvas, camera, hits);
        }
    }
}

std::vector<RaycastHit> GraphicRaycaster::RaycastAll(Vector2 screenPoint) {
    std::vector<RaycastHit> hits;
    for (Canvas* canvas : Canvas::Roots()) {
        const Camera* camera = canvas->WorldCamera();
        // If the first canvas adds A1 and A2 and the second B1, the reversed result is B1, A2, A1.
        Collect(*canvas->GetRectTransform(), screenPoint, *canvas, camera, hits);
    }
    // Drawing order puts the top-most last.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

}  // namespace tessera
