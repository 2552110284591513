#pragma once

#include <memory>
#include <optional>
#include <span>

#include "engine/render/PixelRect.h"
#include "engine/render/RenderTexture.h"
#include "engine/runtime/Color.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/Rect.h"

namespace tessera {

class CanvasBatcher;
class RectTransform;
class Renderer;

// Renders what an element's subtree draws into an image off screen: the one way the cached
// layer and the snapshots make their images. The subtree is batched through a map from world
// positions onto the image's texels, then drawn into it; an image rendered at a multiple of the
// size it is shown at (supersampled, or an overview at a bounded size) differs only in the map.
class SubtreeRender {
public:
    SubtreeRender();
    SubtreeRender(SubtreeRender&&) noexcept;
    SubtreeRender& operator=(SubtreeRender&&) noexcept;
    ~SubtreeRender();

    // Lays the rectangle `area` of a space over an image from its corner, `scale` texels to a
    // unit of the space.
    static Affine2D Onto(const Rect& area, float scale);
    // Reuses the target while its size and sampling fit.
    static void EnsureTarget(std::shared_ptr<RenderTexture>& target, int width, int height,
                             int samples, const char* name,
                             RenderTextureFormat format = RenderTextureFormat::Rgba);

    // Batches what the subtree, the element included, draws on an image of the given size in
    // texels; with a clip, only what lies inside it. The batches are kept, so that the next call
    // rebuilds only what changed.
    void Batch(const RectTransform& root, const Affine2D& toImage, Vector2 imageSize,
               std::optional<Rect> clip = std::nullopt);
    const CanvasBatcher& Batcher() const { return *batcher_; }
    bool Empty() const;
    // Drops the kept batches, when their copy of every vertex is not worth keeping.
    void Drop();

    // Draws the batches into the target, cleared first when asked; with areas, into those only
    // and the rest of the target keeps what it holds. False when the target cannot be drawn.
    bool DrawInto(Renderer& renderer, RenderTexture& target, std::optional<Color> clear,
                  std::span<const PixelRect> areas = {}) const;
    // Draws the keys of the batches' key graphics into a single-sampled target, cleared first,
    // with areas into those only.
    bool DrawKeysInto(Renderer& renderer, RenderTexture& target,
                      std::span<const PixelRect> areas = {}) const;
    // The same for several subtrees drawn in turn into one target.
    static bool DrawInto(Renderer& renderer, RenderTexture& target, std::optional<Color> clear,
                         std::span<const SubtreeRender> renders);

private:
    std::unique_ptr<CanvasBatcher> batcher_;
};

}  // namespace tessera
