/*
 * Draws an element's subtree into an off-screen image in two steps: Batch has the batcher collect
 * the geometry through a map onto the image, and the draw calls send the kept batches to a target.
 * Drawing changes no batches, so one Batch can serve several draws, such as one strip at a time.
 */
#include "engine/ui/SubtreeRender.h"

#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/RectTransform.h"

namespace tessera {

SubtreeRender::SubtreeRender() : batcher_(std::make_unique<CanvasBatcher>()) {}
SubtreeRender::SubtreeRender(SubtreeRender&&) noexcept = default;
SubtreeRender& SubtreeRender::operator=(SubtreeRender&&) noexcept = default;
// Defined here, where CanvasBatcher is complete, as the unique_ptr needs for deleting it.
SubtreeRender::~SubtreeRender() = default;

Affine2D SubtreeRender::Onto(const Rect& area, float scale) {
    // With area.x at 10 and a scale of 2, x = 15 lands on texel 15 * 2 - 20 = 10.
    return {scale, 0, 0, scale, -area.x * scale, -area.y * scale};
}

void SubtreeRender::EnsureTarget(std::shared_ptr<RenderTexture>& target, int width, int height,
                                 int samples, const char* name, RenderTextureFormat format) {
    if (!target || target->Width() != width || target->Height() != height ||
        target->AntiAliasing() != samples || target->Format() != format) {
        // Replaced rather than resized, so other holders of the old image keep it unchanged.
        target = std::make_shared<RenderTexture>(width, height, samples, name, format);
    }
}

void SubtreeRender::Batch(const RectTransform& root, const Affine2D& toImage, Vector2 imageSize,
                          std::optional<Rect> clip) {
    const Rect visible = clip.value_or(Rect{0, 0, imageSize.x, imageSize.y});
    batcher_->UpdateSubtree(root, toImage, visible, clip.has_value(), clip.value_or(Rect{}));
}

bool SubtreeRender::Empty() const {
    return batcher_->Batches().empty();
}

void SubtreeRender::Drop() {
    // A fresh batcher instead of null, because the other methods dereference it unchecked.
    batcher_ = std::make_unique<CanvasBatcher>();
}

bool SubtreeRender::DrawInto(Renderer& renderer, RenderTexture& target, std::optional<Color> clear,
                             std::span<const PixelRect> areas) const {
    if (!renderer.BeginTarget(&target, clear, areas)) {
        // EndTarget is only called after a BeginTarget that succeeded.
        return false;
    }
    renderer.Draw(batcher_->Batches());
    renderer.EndTarget();
    return true;
}

bool SubtreeRender::DrawKeysInto(Renderer& renderer, RenderTexture& target,
                                 std::span<const PixelRect> areas) const {
    if (!renderer.BeginTarget(&target, Color::Clear(), areas)) {
        return false;
    }
    renderer.DrawKeys(batcher_->Batches());
    renderer.EndTarget();
    return true;
}

bool SubtreeRender::DrawInto(Renderer& renderer, RenderTexture& target, std::optional<Color> clear,
                             std::span<const SubtreeRender> renders) {
    if (!renderer.BeginTarget(&target, clear)) {
        return false;
    }
    // Later subtrees are drawn over earlier ones, so the order of the span matters.
    for (const SubtreeRender& render : renders) {
        renderer.Draw(render.batcher_->Batches());
    }
    renderer.EndTarget();
    return true;
}

}  // namespace tessera
