/*
 * Spreads a level's regions over a pool of child images and tells the cached layer above which key
 * to highlight. Setup cuts the region list into batches, gives each to an image, clears the
 * leftover images and hands the layer its texture pattern. Selecting a colour then sends the layer
 * a key and the rectangles it concerns, collected from the images. An image can answer only once
 * it has drawn, so OnUpdate repeats an unanswered request. Setup drops the selection, so a colour
 * has to be selected after it.
 */
#include "picture/PictureCreator.h"

#include <utility>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/ui/CachedLayer.h"
#include "engine/ui/RectTransform.h"

namespace tessera {

std::vector<PictureCreator::Batch> PictureCreator::PartitionIntoBatches(
    std::span<const RegionData> regions) {
    // Starting with one batch keeps back() valid below and gives a level without regions an image
    // for its background.
    std::vector<Batch> batches(1);
    std::size_t running = 0;
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const std::size_t count = regions[i].vertices.size();
        // Exactly full is still allowed: regions of 30000, 30000 and 1 vertices give batches {0,
        // 2} and {2, 1}. A region above the limit gets a batch to itself.
        if (count + running > static_cast<std::size_t>(MaxVerticesPerImage)) {
            batches.push_back({static_cast<int>(i), 0});
            running = 0;
        }
        ++batches.back().regionCount;
        running += count;
    }
    return batches;
}

void PictureCreator::Setup(LevelData* level, std::shared_ptr<Texture> highlightTexture,
                           const std::set<int>* colored) {
    const LevelFileData* file = level ? level->LevelFileData() : nullptr;
    if (!file) {
        Log::Error("[PictureCreator] Setup | LevelFileData has not been loaded.");
        Clear();
        return;
    }
    if (!isInitialized_) {
        CreatePictureImage();
        isInitialized_ = true;
    }
    const std::span<const RegionData> regions = file->regions;
    usedImages_ = 0;
    for (const Batch& batch : PartitionIntoBatches(regions)) {
        PictureImage* image = ImageAt(usedImages_);
        image->SetTexture(nullptr);
        // The first image is the first child drawn, so its background lies beneath the regions of
        // all the others.
        image->Setup(level, regions.subspan(batch.firstRegionIndex, batch.regionCount),
                     batch.firstRegionIndex, usedImages_ == 0, highlightTexture != nullptr,
                     colored);
        ++usedImages_;
    }
    // Pooled images beyond this picture's batches would otherwise go on showing regions of the
    // previous one.
    for (std::size_t i = usedImages_; i < pictureImages_.size(); ++i) {
        pictureImages_[i]->Clear();
    }
    selectedColor_ = -1;
    ShowHighlight(std::move(highlightTexture),
                  {static_cast<float>(file->width), static_cast<float>(file->height)});
}

// The texture is addressed in picture pixels, so it tiles at the same scale over every region.
// A picture without a highlight leaves the layers above alone, unless one shows its highlight.
void PictureCreator::ShowHighlight(std::shared_ptr<Texture> texture, Vector2 pictureSize) {
    // The size check also keeps the divisions below from dividing by zero.
    highlighted_ = texture && texture->Width() > 0 && texture->Height() > 0;
    CachedLayer* layer =
        highlighted_ ? GetGameObject()->GetComponentInParent<CachedLayer>() : nullptr;
    if (CachedLayer* old = layer_.Get(); old && old != layer) {
        old->SetPattern(nullptr, nullptr, {}, highlightInk_);
        old->SelectKey(0);
    }
    layer_ = layer;
    if (!layer) {
        return;
    }
    // Every image lies over the whole picture, in the same space.
    RectTransform* space = pictureImages_.front()->GetRectTransform();
    const Vector2 pivot = space->Pivot();
    const float width = static_cast<float>(texture->Width());
    const float height = static_cast<float>(texture->Height());
    // Maps the images' local space to texture repeats, with the picture's lower-left corner at 0.
    // For a picture 100 wide with pivot 0.5 and a texture 20 wide, local x -50 gives -2.5 + 2.5 =
    // 0 and x 50 gives 5, so five tiles fit across.
    layer->SetPattern(std::move(texture), space,
                      {1 / width, 0, 0, 1 / height, pivot.x * pictureSize.x / width,
                       pivot.y * pictureSize.y / height},
                      highlightInk_);
    layer->SelectKey(0);
}

void PictureCreator::SetSelectedColor(int colorIndex) {
    // The new colour is stored before SelectKey runs, which reads it from the member and gets the
    // old one as its argument.
    SelectKey(std::exchange(selectedColor_, colorIndex));
}

// The layer is told where the highlight moves: over the blank regions of both colours.
void PictureCreator::SelectKey(int colorBefore) {
    CachedLayer* layer = layer_.Get();
    if (!layer || !highlighted_) {
        return;
    }
    const int key = selectedColor_ >= 0 ? PictureImage::KeyOf(selectedColor_) : 0;
    keyAreas_.clear();
    bool known = true;
    // One image that has not drawn makes the list incomplete, so the layer then gets the key
    // without areas.
    for (std::size_t i = 0; i < usedImages_ && known; ++i) {
        known = pictureImages_[i]->AddBlankAreas(colorBefore, selectedColor_, keyAreas_);
    }
    if (known) {
        layer->SelectKey(key, keyAreas_);
    } else {
        layer->SelectKey(key);
    }
    keyAreasShown_ = false;
    ShowKeyAreas();
}

// A colour chosen before the images first drew is told once they have.
void PictureCreator::OnUpdate() {
    if (!keyAreasShown_) {
        ShowKeyAreas();
    }
}

void PictureCreator::ShowKeyAreas() {
    CachedLayer* layer = layer_.Get();
    if (!layer || !highlighted_ || selectedColor_ < 0) {
        // Having nothing to tell counts as done, which stops OnUpdate from asking again.
        keyAreasShown_ = true;
        return;
    }
    std::vector<Rect> areas;
    for (std::size_t i = 0; i < usedImages_; ++i) {
        if (!pictureImages_[i]->AddColorAreas(selectedColor_, areas)) {
            // The flag stays false, so the next update starts over with an empty list.
            return;
        }
    }
    layer->ShowKeyAreas(areas);
    keyAreasShown_ = true;
}

void PictureCreator::SetAllDirty() {
    for (PictureImage* image : pictureImages_) {
        image->SetVerticesDirty();
    }
}

void PictureCreator::RefreshColoring() {
    for (PictureImage* image : pictureImages_) {
        image->RefreshColoring();
    }
}

void PictureCreator::RefreshRegion(int regionId) {
    // Each image checks the id against its own slice, and cleared images return at once.
    for (PictureImage* image : pictureImages_) {
        image->RefreshRegion(regionId);
    }
}

void PictureCreator::Clear() {
    for (PictureImage* image : pictureImages_) {
        image->Clear();
    }
    selectedColor_ = -1;
    highlighted_ = false;
    usedImages_ = 0;
    if (CachedLayer* layer = layer_.Get()) {
        layer->SetPattern(nullptr, nullptr, {}, highlightInk_);
        layer->SelectKey(0);
    }
    // Let go last, since the pattern and key are reset through it.
    layer_ = nullptr;
}

RectTransform* PictureCreator::RectT() const {
    return RectTransform::Of(GetGameObject());
}

PictureImage* PictureCreator::ImageAt(std::size_t index) {
    // Setup asks for indices in order from 0, so a newly created image lands exactly at the index
    // asked for.
    return index < pictureImages_.size() ? pictureImages_[index] : CreatePictureImage();
}

PictureImage* PictureCreator::CreatePictureImage() {
    GameObject* child = GetGameObject()->CreateChild("picture_image");
    auto* rect = child->AddComponent<RectTransform>();
    rect->SetAnchoredPosition({0, 0});
    // Anchors at opposite corners with zero offsets stretch the image over the whole element, so
    // its rectangle has the picture's size.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    auto* image = child->AddComponent<PictureImage>();
    pictureImages_.push_back(image);
    return image;
}

}  // namespace tessera
