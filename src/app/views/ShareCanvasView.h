#pragma once

#include "engine/runtime/Scene.h"

namespace tessera {

class ScreenshotManager;

// What the share image is drawn on: a canvas of the screen's size seen by a camera of its own
// that draws only into the screenshot manager's target, laid out like the game's canvas, with
// a frame the size of the colouring screen's picture view centred on it and the share picture
// creator inside.
class ShareCanvasView {
public:
    static void Build(Scene& scene, ScreenshotManager& screenshots);
};

}  // namespace tessera
