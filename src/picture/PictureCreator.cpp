#include "picture/PictureCreator.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/ui/RectTransform.h"

namespace tessera {

std::vector<PictureCreator::Batch> PictureCreator::PartitionIntoBatches(
    std::span<const RegionData> regions) {
    std::vector<Batch> batches(1);
    std::size_t running = 0;
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const std::size_t count = regions[i].vertices.size();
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
    std::size_t used = 0;
    for (const Batch& batch : PartitionIntoBatches(regions)) {
        PictureImage* image = ImageAt(used);
        image->SetTexture(nullptr);
        image->Setup(level, regions.subspan(batch.firstRegionIndex, batch.regionCount),
                     batch.firstRegionIndex, used == 0, false, colored);
        ++used;
    }
    if (highlightTexture) {
        PictureImage* image = ImageAt(used);
        image->SetTexture(std::move(highlightTexture));
        image->Setup(level, regions, 0, false, true, colored);
        ++used;
    }
    for (std::size_t i = used; i < pictureImages_.size(); ++i) {
        pictureImages_[i]->Clear();
    }
}

void PictureCreator::SetSelectedColor(int colorIndex) {
    for (PictureImage* image : pictureImages_) {
        image->SetSelectedColor(colorIndex);
    }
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
    for (PictureImage* image : pictureImages_) {
        image->RefreshRegion(regionId);
    }
}

void PictureCreator::Clear() {
    for (PictureImage* image : pictureImages_) {
        image->Clear();
    }
}

RectTransform* PictureCreator::RectT() const {
    return RectTransform::Of(GetGameObject());
}

PictureImage* PictureCreator::ImageAt(std::size_t index) {
    return index < pictureImages_.size() ? pictureImages_[index] : CreatePictureImage();
}

PictureImage* PictureCreator::CreatePictureImage() {
    GameObject* child = GetGameObject()->CreateChild("picture_image");
    auto* rect = child->AddComponent<RectTransform>();
    rect->SetAnchoredPosition({0, 0});
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    auto* image = child->AddComponent<PictureImage>();
    pictureImages_.push_back(image);
    return image;
}

}  // namespace tessera
