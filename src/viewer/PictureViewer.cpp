/*
 * Keeps the palette, the picture, its numbers and the scroll area in step for one level. Palette
 * clicks and arrow keys both end in SelectColor, while colouring edits the level's save data and
 * then marks the drawing dirty. Each update refits if the viewport or canvas scale changed, then
 * handles keys, then derives the number threshold from the current scale. Initialize has to run
 * before Show, which uses the parts it stores.
 */
#include "viewer/PictureViewer.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "picture/ColorNumbersText.h"
#include "picture/PictureCreator.h"
#include "picture/PictureScrollArea.h"
#include "viewer/PaletteStrip.h"

namespace tessera::viewer {

// At a scale of 0.5, 16 / 0.5 gives 32; at 3, 5.33 rounds up to 6. A scale of zero or less cannot
// be divided by and gives the largest number size.
float PictureViewer::MinSizeToShowFor(float screenPixelsPerPicturePixel) {
    if (screenPixelsPerPicturePixel <= 0.0f) {
        return kMaxNumberSize;
    }
    return std::ceil(kMinNumberScreenPixels / screenPixelsPerPicturePixel);
}

void PictureViewer::Initialize(const Parts& parts, std::shared_ptr<Texture> highlightTexture) {
    parts_ = parts;
    highlightTexture_ = std::move(highlightTexture);
    parts_.numbers->SetMinNumberSize(kMinNumberSize);
    parts_.numbers->SetMaxNumberSize(kMaxNumberSize);
    parts_.palette->OnColorSelected += [this](int colorIndex) { SelectColor(colorIndex); };
}

void PictureViewer::Show(LevelData* level) {
    level_ = level;
    parts_.numbers->SetLevelData(level);
    parts_.creator->Setup(level, highlightTexture_);
    FitToViewport();
    // The earlier selection is kept where it fits: index 7 becomes 4 in a level of 5 colours. The
    // inner max keeps the clamp's bounds in order when there are no colours.
    SelectColor(std::clamp(selectedColor_, 0, std::max(0, ColorCount() - 1)));
}

int PictureViewer::ColorCount() const {
    const LevelFileData* file = level_ ? level_->LevelFileData() : nullptr;
    return file ? static_cast<int>(file->colors.size()) : 0;
}

void PictureViewer::SelectColor(int colorIndex) {
    // An index outside the palette is dropped, not wrapped, so Left on the first colour changes
    // nothing.
    if (colorIndex < 0 || colorIndex >= ColorCount()) {
        return;
    }
    selectedColor_ = colorIndex;
    parts_.creator->SetSelectedColor(colorIndex);
    parts_.palette->SetSelected(colorIndex);
}

void PictureViewer::ColorSelectedRegions() {
    ColorRegionsWhere([](int colorIndex, int selected) { return colorIndex == selected; });
}

void PictureViewer::ColorAllRegions() {
    ColorRegionsWhere([](int colorIndex, int) { return colorIndex >= 0; });
}

void PictureViewer::ColorRegionsWhere(bool (*matches)(int colorIndex, int selected)) {
    if (!level_) {
        return;
    }
    auto& colored = level_->LevelSaveData().coloredRegions;
    for (const RegionData& region : level_->LevelFileData()->regions) {
        // Regions with a negative colour index stay out whatever the matcher says.
        if (region.colorIndex >= 0 && matches(region.colorIndex, selectedColor_)) {
            colored.insert(region.id);
        }
    }
    Refresh();
}

void PictureViewer::ClearColoring() {
    if (!level_) {
        return;
    }
    level_->LevelSaveData().ClearProgress();
    Refresh();
}

void PictureViewer::Refresh() {
    parts_.creator->SetAllDirty();
    parts_.numbers->SetVerticesDirty();
}

void PictureViewer::Focus(Vector2 picturePixel, float zoom) {
    const LevelFileData* file = level_ ? level_->LevelFileData() : nullptr;
    if (!file) {
        return;
    }
    PictureScrollArea& area = *parts_.area;
    const float z = std::clamp(zoom, area.MinZoom(), area.MaxZoom());
    const Vector2 offset = picturePixel - Vector2{file->width / 2.0f, file->height / 2.0f};
    // The content moves against the target's offset from the middle: 200 pixels to the right at
    // fit 0.5 and zoom 2 gives x = -200.
    area.ZoomTo(-offset.x * fit_ * z, -offset.y * fit_ * z, z);
}

float PictureViewer::ScreenPixelsPerPicturePixel() const {
    return parts_.canvas->ScaleFactor() * fit_ * parts_.area->CurrentZoom();
}

void PictureViewer::OnUpdate() {
    if (!level_) {
        return;
    }
    const Vector2 viewport = parts_.area->RectT()->Size();
    if (!fitted_ || viewport != fittedViewport_ ||
        parts_.canvas->ScaleFactor() != fittedScaleFactor_) {
        FitToViewport();
    }
    HandleKeys();
    UpdateNumberThreshold();
}

void PictureViewer::FitToViewport() {
    const LevelFileData& file = *level_->LevelFileData();
    PictureScrollArea& area = *parts_.area;
    area.ResetObj();
    const Vector2 viewport = area.Content()->Size();
    const Vector2 frame = viewport - Vector2{2 * kEdgePadding, 2 * kEdgePadding};
    // The tighter side decides, and the cap of 1 keeps small pictures from being enlarged. A 2064
    // x 2064 picture in a 1080 x 1580 viewport has a 1032 x 1532 frame and gets 0.5.
    fit_ = std::min({frame.x / file.width, frame.y / file.height, 1.0f});
    RectTransform& container = *parts_.container;
    container.SetAnchoredPosition({0, 0});
    container.SetSizeDelta({static_cast<float>(file.width), static_cast<float>(file.height)});
    container.SetLocalScale({fit_, fit_});
    // Deep enough that the smallest numbers become legible, and never less than the game's.
    const float scale = parts_.canvas->ScaleFactor();
    // With fit 0.5 and scale 1 this is 16 / (10 * 0.5) = 3.2, which beats 1 / 0.5 + 1 = 3 as the
    // maximum zoom.
    const float legible = kMinNumberScreenPixels / (kMinNumberSize * fit_ * scale);
    area.SetMinZoom(1.0f);
    area.SetMaxZoom(std::max(1.0f / fit_ + kMaxScale, legible));
    // OnUpdate compares with the area's own rectangle, so that size is stored, not the content's.
    fittedViewport_ = area.RectT()->Size();
    fittedScaleFactor_ = scale;
    fitted_ = true;
}

void PictureViewer::UpdateNumberThreshold() {
    parts_.numbers->SetMinSizeToShow(MinSizeToShowFor(ScreenPixelsPerPicturePixel()));
}

void PictureViewer::HandleKeys() {
    if (Input::GetKeyDown(KeyCode::Left)) {
        SelectColor(selectedColor_ - 1);
    }
    if (Input::GetKeyDown(KeyCode::Right)) {
        SelectColor(selectedColor_ + 1);
    }
    if (Input::GetKeyDown(KeyCode::Space)) {
        ColorSelectedRegions();
    }
    if (Input::GetKeyDown(KeyCode::Return)) {
        ColorAllRegions();
    }
    if (Input::GetKeyDown(KeyCode::Backspace)) {
        ClearColoring();
    }
}

}  // namespace tessera::viewer
