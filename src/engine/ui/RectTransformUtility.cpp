/*
 * Converts points between the screen and an element's own space, and builds a hit test and a
 * screen bounding box on that. The hit test maps the point back through the inverse, so it follows
 * rotation and scale, while the box maps the corners forward. Without a camera, world and screen
 * coordinates are taken as the same.
 */
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>

#include "engine/ui/Camera.h"
#include "engine/ui/RectTransform.h"

namespace tessera {

std::optional<Vector2> RectTransformUtility::ScreenPointToLocalPointInRectangle(
    const RectTransform& rect, Vector2 screenPoint, const Camera* camera) {
    const Affine2D& world = rect.LocalToWorld();
    // A singular matrix has no inverse, so this test must come before Inverse().
    if (world.Determinant() == 0.0f) {
        return std::nullopt;
    }
    const Vector2 worldPoint = camera ? camera->ScreenToWorld(screenPoint) : screenPoint;
    return world.Inverse().Apply(worldPoint);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect,
                                                        Vector2 screenPoint, const Camera* camera) {
    const auto local = ScreenPointToLocalPointInRectangle(rect, screenPoint, camera);
    return local && rect.GetRect().Contains(*local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector2 worldPoint) {
    return camera ? camera->WorldToScreen(worldPoint) : worldPoint;
}

Rect RectTransformUtility::ScreenBounds(const RectTransform& rect, const Camera* camera) {
    const auto corners = rect.WorldCorners();
    // Starting from a real corner keeps the origin from being pulled into the box.
    Vector2 min = WorldToScreenPoint(camera, corners[0]);
    Vector2 max = min;
    for (Vector2 corner : corners) {
        const Vector2 screen = WorldToScreenPoint(camera, corner);
        min = {std::min(min.x, screen.x), std::min(min.y, screen.y)};
        max = {std::max(max.x, screen.x), std::max(max.y, screen.y)};
    }
    return Rect::MinMax(min.x, min.y, max.x, max.y);
}

}  // namespace tessera
