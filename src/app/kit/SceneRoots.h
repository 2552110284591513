#pragma once

#include "engine/runtime/GameObject.h"

namespace tessera {

class Canvas;

// Where the scene's builders put their parts: the canvas laid out at the 1080 x 1920 reference,
// the element every screen goes under, and the one above it for the popups.
struct SceneRoots {
    Canvas* canvas = nullptr;
    GameObject* screens = nullptr;
    GameObject* popups = nullptr;
};

}  // namespace tessera
