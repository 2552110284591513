#pragma once

#include <vector>

#include "engine/runtime/Vector2.h"

namespace tessera {

class Camera;
class Canvas;
class GameObject;
class Graphic;
class RectTransform;

struct RaycastHit {
    GameObject* object = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    const Camera* camera = nullptr;
};

// Finds the graphics under a screen point, top-most first: later canvases over earlier ones,
// and within a canvas later elements over earlier ones. Graphics under a visibility group that
// does not block input, outside their clip area or not marked as targets are passed through.
class GraphicRaycaster {
public:
    static std::vector<RaycastHit> RaycastAll(Vector2 screenPoint);

private:
    static void Collect(const RectTransform& rect, Vector2 screenPoint, Canvas& canvas,
                        const Camera* camera, std::vector<RaycastHit>& hits);
};

}  // namespace tessera
