#pragma once

#include <optional>

#include "engine/runtime/Vector2.h"
#include "engine/ui/Rect.h"

namespace tessera {

class Camera;
class RectTransform;

// Maps between screen pixels (origin lower-left) and elements' own spaces. The camera is the
// one of the element's canvas; null for canvases drawn directly over the screen.
class RectTransformUtility {
public:
    // The point in the element's space (relative to its pivot); empty when the element is
    // scaled to nothing and no point maps into it.
    static std::optional<Vector2> ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                     Vector2 screenPoint,
                                                                     const Camera* camera);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                             const Camera* camera);
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector2 worldPoint);
    // The element's bounding box in screen pixels.
    static Rect ScreenBounds(const RectTransform& rect, const Camera* camera);
};

}  // namespace tessera
