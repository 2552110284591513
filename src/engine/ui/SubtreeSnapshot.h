#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/render/DrawBatch.h"
#include "engine/render/PixelRect.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/WeakHandle.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace tessera {

class RectTransform;
class Renderer;
class SubtreeRender;

// Shows what the subtree of its element draws as one image of the element's size in target
// pixels. The subtree itself is kept out of the canvas, so a screenful of pictures in a list
// costs one textured quad each while it scrolls, and their meshes are built and rasterised only
// when what they show changes, as its owner's content key tells, not every time the list moves.
//
// The source's subtree (a picture) is rendered anti-aliased into a scratch target the snapshot
// holds while it renders, over the source's pixels only. The rest of the subtree (a card and its
// shadow, smooth in their own textures) is drawn single-sampled, once for all the snapshots that
// draw the very same, into an image they share: a snapshot whose source draws nothing (a tile whose
// picture loads) shows that image itself, one with a source copies it into an image of its own
// and lays the source over it. Images hold premultiplied colours, four bytes a pixel, over the
// background colour where nothing covers them (transparent unless set).
class SubtreeSnapshot final : public Graphic {
public:
    static constexpr int kAntiAliasing = 4;
    // A source drawn no larger than this, in pixels along its longer side, is rendered at
    // kSupersampling times its size along each side and averaged down: shrunk that far, its
    // lines are thinner than a pixel, which four samples alone break into dots.
    static constexpr int kSupersampledMaxSide = 320;
    static constexpr int kSupersampling = 2;
    // The images that snapshots under a faded-out group (the tiles of a screen the colouring
    // screen covers) keep between them, so that their screen comes back without rendering them
    // again; a snapshot covered beyond it lets its image go and renders again when shown. A
    // screenful of tiles in the desktop window fits; on a phone's screen, a row or two.
    static constexpr std::size_t kCoveredImageBudgetBytes = 3u << 20;
    // A large picture takes several frames to render. The snapshots of a frame draw rows of their
    // scratch worth this many pixels between them (some 8 ms of a two-core machine's
    // rasteriser, each pixel four samples), a triangle counting as kPixelWorkPerTriangle pixels,
    // and a snapshot goes on in the next frame with the rows left. Meanwhile it shows what it
    // showed before, or the picture's surroundings alone.
    static constexpr std::size_t kPixelWorkPerFrame = 60000;
    static constexpr std::size_t kPixelWorkPerTriangle = 14;

    SubtreeSnapshot();
    ~SubtreeSnapshot() override;

    // The element below this one whose subtree is rendered anti-aliased. It and everything else
    // below the snapshot are drawn into the image only, not by the canvas.
    void SetSource(RectTransform* source);
    void SetBackground(Color color);

    // Renders the subtree again unless it already shows the content of this key, which its owner
    // makes from what the subtree shows.
    void Show(std::uint64_t contentKey);
    // Shows nothing, and renders nothing, until the next Show.
    void Clear();
    bool IsShowing() const { return showing_; }
    // The image holds the content last asked for, as it will be drawn.
    bool IsRendered() const {
        return showing_ && rendered_ && renderedKey_ == contentKey_ && !pending_;
    }

    // Times the subtree was rendered.
    int Renders() const { return renders_; }
    // A render has begun and needs more frames.
    bool IsRendering() const { return slices_ != nullptr; }
    // What the covered snapshots keep now, of kCoveredImageBudgetBytes.
    static std::size_t CoveredImageBytes();

    std::shared_ptr<Texture> MainTexture() const override { return image_; }
    bool PremultipliedTexture() const override { return true; }

protected:
    void OnPopulateMesh(Mesh& mesh) override;
    bool NeedsRebuild() const override;
    bool SnapsToPixels() const override { return true; }
    void OnUpdate() override;
    void OnDisable() override;

private:
    struct PixelSize {
        int width = 0;
        int height = 0;

        friend bool operator==(const PixelSize&, const PixelSize&) = default;
    };

    // A render spread over frames: the source batched once, drawn into a scratch of its own a
    // few rows a frame.
    struct Slices;
    enum class Step { Failed, Partial, Done };

    PixelSize CurrentPixelSize() const;
    bool FadedOut() const;
    // The quad's corner in local units, on a whole pixel from the pivot, and its size.
    Rect Area(PixelSize size) const;
    FilterMode FilterFor(const Affine2D& world) const;
    void HideSubtree();
    Step Render(PixelSize size);
    // The surroundings at once; the source once the frame has room for it.
    Step RenderSlices(Renderer& renderer);
    // Batches the source and prepares its scratch; false when the source draws nothing.
    bool BatchSource(Slices& slices, const Affine2D& view) const;
    // Draws the rows the frame has room for, and once all are drawn, the snapshot's image.
    Step DrawSlices(Renderer& renderer);
    void Finish(PixelSize size, std::shared_ptr<RenderTexture> surroundings);
    static int SupersamplingFor(const PixelRect& bounds);
    // The source's pixels on the image, within it.
    PixelRect SourceBounds(const Affine2D& view, PixelSize size) const;
    std::shared_ptr<RenderTexture> Surroundings(Renderer& renderer, const Affine2D& view,
                                                PixelSize size);
    bool LayOwnImage(Renderer& renderer, const Slices& slices);
    // Covered: keeps the image within the budget, else lets it go.
    void KeepWhileCovered();
    void Uncover();
    void Release();

    WeakHandle<RectTransform> source_;
    Color background_ = Color::Clear();
    std::uint64_t contentKey_ = 0;
    bool showing_ = false;
    // The content was asked for but could not be rendered yet (no renderer, or the element is
    // scaled to nothing), so the next drawing pass tries again.
    bool pending_ = false;
    // What the image holds.
    bool rendered_ = false;
    std::uint64_t renderedKey_ = 0;
    PixelSize renderedSize_;
    int renders_ = 0;
    // What this snapshot counts against the covered budget while covered.
    std::size_t coveredBytes_ = 0;

    // What is drawn: the shared image of the surroundings when the snapshot adds nothing to
    // them, else its own.
    std::shared_ptr<RenderTexture> image_;
    std::shared_ptr<RenderTexture> ownImage_;
    std::shared_ptr<RenderTexture> surroundings_;
    std::unique_ptr<Slices> slices_;
    DrawBatch copy_;
    DrawBatch lay_;
};

}  // namespace tessera
