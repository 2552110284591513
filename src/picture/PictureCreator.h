#pragma once

#include <memory>
#include <set>
#include <span>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/WeakHandle.h"
#include "levels/LevelData.h"
#include "picture/PictureImage.h"

namespace tessera {

class CachedLayer;
class RectTransform;

// Turns a level into a visible picture on its element: a stack of picture images, each over
// the whole element, holding consecutive batches of regions. With a highlight texture the images
// carry their blank regions' keys, with which the cached layer above shows the texture over the
// blank regions of the selected colour. The element must have the picture's size, one local
// unit per picture pixel. Images are pooled for the creator's lifetime, so
// switching pictures creates elements only when a picture needs more batches than any before.
class PictureCreator final : public Component {
public:
    // Region vertices one image is given; the background quad of the first one is extra.
    static constexpr int MaxVerticesPerImage = 60000;

    // A run of consecutive regions of the level drawn by one image.
    struct Batch {
        int firstRegionIndex = 0;
        int regionCount = 0;

        friend bool operator==(const Batch&, const Batch&) = default;
    };

    // Splits the regions in file order without ever splitting a region; a batch may hold
    // exactly MaxVerticesPerImage vertices. There is always at least one batch.
    static std::vector<Batch> PartitionIntoBatches(std::span<const RegionData> regions);

    // Needs the level's file data loaded. Only the game's picture passes a highlight texture; it
    // shows where a cached layer above the creator keeps the picture.
    // `colored`, when given, is shown instead of the level's progress (a replay fills it in
    // step by step); it is not owned and must stay alive until the next Setup or Clear.
    void Setup(LevelData* level, std::shared_ptr<Texture> highlightTexture,
               const std::set<int>* colored = nullptr);
    // Tells the cached layer which colour's blank regions show the highlight: nothing is drawn
    // again.
    void SetSelectedColor(int colorIndex);
    int SelectedColor() const { return selectedColor_; }
    // The colour of what is drawn over the blank regions (their numbers), which the highlight
    // keeps on top of its texture. Set before Setup.
    void SetHighlightInk(Color ink) { highlightInk_ = ink; }
    // Rebuilds every image from the level's progress at the next drawing pass.
    void SetAllDirty();
    // Shows the level's progress by repainting the regions whose coloured state changed, which
    // after a tap costs the region's vertices instead of a rebuild of the whole picture.
    void RefreshColoring();
    // Shows the coloured state of that one region: only the images that draw it repaint it.
    void RefreshRegion(int regionId);
    void Clear();

    RectTransform* RectT() const;
    const std::vector<PictureImage*>& PictureImages() const { return pictureImages_; }

protected:
    void OnUpdate() override;

private:
    PictureImage* CreatePictureImage();
    PictureImage* ImageAt(std::size_t index);
    void ShowHighlight(std::shared_ptr<Texture> texture, Vector2 pictureSize);
    void SelectKey(int colorBefore);
    void ShowKeyAreas();

    bool isInitialized_ = false;
    int selectedColor_ = -1;
    Color highlightInk_ = Color::Black();
    WeakHandle<CachedLayer> layer_;
    bool highlighted_ = false;
    // The images of the picture shown, from the first.
    std::size_t usedImages_ = 0;
    std::vector<Rect> keyAreas_;
    // Whether the layer knows where the selected colour's regions lie.
    bool keyAreasShown_ = true;
    // Children of this element, in drawing order; they live as long as the creator.
    std::vector<PictureImage*> pictureImages_;
};

}  // namespace tessera
