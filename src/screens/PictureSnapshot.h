#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/DrawBatch.h"
#include "engine/render/RenderTexture.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/WeakHandle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace tessera {

class LevelData;
class RectTransform;
class Renderer;

// Shows the picture drawn by a subtree of its element (a picture creator) as one image of the
// element's size in target pixels. The subtree itself is kept out of the canvas, so a screenful
// of pictures costs one textured quad each while it scrolls, and its meshes are built and
// rasterised only when the picture changes, not every time the list moves.
//
// The picture is rendered anti-aliased into a scratch target shared by every snapshot, then
// copied into the snapshot's own single-sampled image, so each snapshot holds four bytes a pixel.
// What the subtree leaves uncovered shows the background colour. By default that is transparent,
// so whatever lies under the element (a card that darkens when pressed) shows around the
// picture; being white, it keeps the partly covered outermost pixels of a picture as light as
// they are on a white card instead of darkening them into a grey frame.
class PictureSnapshot final : public Graphic {
public:
    static constexpr int kAntiAliasing = 4;

    // The element whose subtree is drawn; it becomes invisible to the canvas.
    void SetSource(RectTransform* source);
    RectTransform* Source() const { return source_.Get(); }
    Color Background() const { return background_; }
    void SetBackground(Color color);

    // Renders the subtree again unless it already shows the content of this key.
    void Show(std::uint64_t contentKey);
    // Shows nothing until the next Show.
    void Clear();
    bool IsShowing() const { return showing_; }

    // Identifies what a picture creator draws for a level: the level and its coloured regions.
    static std::uint64_t ContentKey(LevelData& level);

    // Times the subtree was rendered.
    int Renders() const { return renders_; }

    std::shared_ptr<Texture> MainTexture() const override { return image_; }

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

    PixelSize CurrentPixelSize() const;
    // The quad's corner in local units, on a whole pixel from the pivot, and its size.
    Rect Area(PixelSize size) const;
    bool Render(PixelSize size);
    bool RenderScratch(Renderer& renderer, PixelSize size);
    void CopyScratchToImage(Renderer& renderer, PixelSize size);
    void Release();

    WeakHandle<RectTransform> source_;
    Color background_{1, 1, 1, 0};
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

    std::shared_ptr<RenderTexture> scratch_;
    std::shared_ptr<RenderTexture> image_;
    DrawBatch copy_;
};

}  // namespace tessera
