/*
 * Decides whether the screen needs drawing and how much of it, and draws canvases into camera
 * targets on request. RenderScreen orders the screen's canvases, updates their batches, then
 * either leaves the last image alone or passes DrawScreen the whole screen or a list of
 * rectangles. The canvas list, clear colour and drawing count kept from earlier calls make that
 * choice. RenderCamera uses none of this state.
 */
#include "engine/ui/UiRenderer.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/Display.h"
#include "engine/ui/RedrawArea.h"

namespace tessera {

namespace {
bool DrawsToScreen(const Canvas& canvas) {
    const Camera* camera = canvas.WorldCamera();
    return !camera || !camera->TargetTexture();
}

// Canvases of screen cameras first, by camera depth, then those drawn over the screen.
std::vector<Canvas*> ScreenCanvasesInOrder() {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : Canvas::Roots()) {
        if (DrawsToScreen(*canvas)) {
            canvases.push_back(canvas);
        }
    }
    auto layer = [](const Canvas* canvas) {
        const Camera* camera = canvas->WorldCamera();
        return camera ? camera->Depth() : std::numeric_limits<int>::max();
    };
    // The sort is stable, so canvases of equal depth keep their order from Canvas::Roots. A canvas
    // without a camera counts as the largest int and so comes after lower depths.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [&](const Canvas* a, const Canvas* b) { return layer(a) < layer(b); });
    return canvases;
}

Color ScreenClearColor(const std::vector<Canvas*>& canvases) {
    // The first clearing camera in drawing order decides; later ones are not asked.
    for (const Canvas* canvas : canvases) {
        if (const Camera* camera = canvas->WorldCamera(); camera && camera->ClearsTarget()) {
            return camera->BackgroundColor();
        }
    }
    return Color::Black();
}
}  // namespace

bool UiRenderer::RenderScreen(Renderer& renderer, bool force) {
    const std::vector<Canvas*> canvases = ScreenCanvasesInOrder();
    RenderTexture& screen = renderer.Screen();
    bool whole = force;
    if (screen.Width() != Display::Width() || screen.Height() != Display::Height()) {
        renderer.ResizeScreen(Display::Width(), Display::Height());
        whole = true;
    }
    const std::vector<const Canvas*> drawn(canvases.begin(), canvases.end());
    const Color clear = ScreenClearColor(canvases);
    // The lists are compared in order, so two canvases that swap places also force a whole
    // drawing. An empty keptDrawings_ equals no count and has the same effect.
    whole = whole || drawn != lastDrawn_ || clear != lastClear_ || !screen.HoldsDrawing() ||
            keptDrawings_ != screen.Drawings();
    bool changed = whole;
    RedrawArea area;
    for (Canvas* canvas : canvases) {
        // Update stands left of the || so that it runs for every canvas; the other way round, the
        // first change would leave the later canvases' batches out of date.
        changed = canvas->Batcher().Update(*canvas) || changed;
        area.Add(canvas->Batcher().Redrawn());
    }
    if (!changed) {
        return false;
    }
    lastDrawn_ = drawn;
    lastClear_ = clear;
    // An empty list of areas stands for the whole screen. The partial path below cannot pass one
    // by accident, because it returns first when its area is empty.
    if (whole) {
        return DrawScreen(renderer, canvases, clear, {});
    }
    // Changes that lie wholly outside the screen leave nothing after clipping, and then no pass is
    // started.
    area.ClipTo({0, 0, screen.Width(), screen.Height()});
    if (area.Empty()) {
        return false;
    }
    return DrawScreen(renderer, canvases, clear, area.Rects());
}

bool UiRenderer::DrawScreen(Renderer& renderer, const std::vector<Canvas*>& canvases, Color clear,
                            std::span<const PixelRect> areas) {
    if (!renderer.BeginTarget(nullptr, clear, areas)) {
        // Forgetting the count makes the next RenderScreen draw everything, since this call's
        // changes did not reach the screen.
        keptDrawings_.reset();
        return false;
    }
    for (Canvas* canvas : canvases) {
        renderer.Draw(canvas->Batcher().Batches());
    }
    renderer.EndTarget();
    keptDrawings_ = renderer.Screen().Drawings();
    return true;
}

void UiRenderer::RenderCamera(Renderer& renderer, Camera& camera, std::optional<PixelRect> area) {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : Canvas::Roots()) {
        if (canvas->WorldCamera() == &camera) {
            canvases.push_back(canvas);
            canvas->Batcher().Update(*canvas);
        }
    }
    const std::optional<Color> clear =
        camera.ClearsTarget() ? std::optional<Color>(camera.BackgroundColor()) : std::nullopt;
    if (!renderer.BeginTarget(camera.TargetTexture().get(), clear, area)) {
        return;
    }
    for (Canvas* canvas : canvases) {
        renderer.Draw(canvas->Batcher().Batches());
    }
    renderer.EndTarget();
}

}  // namespace tessera
