#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/PixelRect.h"
#include "engine/runtime/Color.h"

namespace tessera {

class Camera;
class Canvas;
class Renderer;

// Draws canvases with the renderer: the screen's canvases each frame that something changed,
// and a camera's canvases into its target when asked. The screen keeps its last image, so a
// frame draws again only the rectangles the canvases' batches changed, in one pass; the whole
// screen is drawn when the canvases, the size or the clear colour changed, or someone else drew
// into it.
class UiRenderer {
public:
    // True when a new image was drawn; false leaves the screen showing the last one. Forcing
    // draws the whole screen.
    bool RenderScreen(Renderer& renderer, bool force);
    static void RenderCamera(Renderer& renderer, Camera& camera,
                             std::optional<PixelRect> area = std::nullopt);

private:
    bool DrawScreen(Renderer& renderer, const std::vector<Canvas*>& canvases, Color clear,
                    std::span<const PixelRect> areas);

    std::vector<const Canvas*> lastDrawn_;
    Color lastClear_;
    // The screen's drawing count after this renderer's last drawing; empty when the screen
    // does not hold that drawing.
    std::optional<std::uint64_t> keptDrawings_;
};

}  // namespace tessera
