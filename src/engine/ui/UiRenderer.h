#pragma once

#include <vector>

namespace tessera {

class Camera;
class Canvas;
class Renderer;

// Draws canvases with the renderer: the screen's canvases each frame that something changed,
// and a camera's canvases into its target when asked.
class UiRenderer {
public:
    // True when a new image was drawn; false leaves the screen showing the last one.
    bool RenderScreen(Renderer& renderer, bool force);
    static void RenderCamera(Renderer& renderer, Camera& camera);

private:
    std::vector<const Canvas*> lastDrawn_;
};

}  // namespace tessera
