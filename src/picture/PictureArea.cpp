#include "picture/PictureArea.h"

#include <algorithm>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "levels/GameManager.h"
#include "picture/ColorNumbersText.h"
#include "picture/PictureCreator.h"
#include "picture/PictureScrollArea.h"
#include "picture/RegionPulse.h"

namespace tessera {

namespace {
using PointHandler = Callback<Vector2>::Handler;

RectTransform* StretchedChild(GameObject* parent, const std::string& name) {
    auto* rect = parent->CreateChild(name)->AddComponent<RectTransform>();
    rect->SetAnchoredPosition({0, 0});
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    return rect;
}
}  // namespace

void PictureArea::Initialize() {
    if (pictureContainer_) {
        return;
    }
    PictureScrollArea* area = pictureScrollArea.Get();
    RectTransform* content = area ? area->Content() : nullptr;
    if (!content) {
        Log::Error("[PictureArea] Initialize | The picture needs a scroll area with a content.");
        return;
    }
    const Canvas* canvas = Canvas::Enclosing(GetGameObject());
    canvasCamera_ = canvas && canvas->Mode() != RenderMode::ScreenSpaceOverlay
                        ? canvas->WorldCamera()
                        : nullptr;
    BuildContainer(*content);
    BuildPicture();
    BuildPulse(*content);
    area->OnClick += PointHandler::Bind<&PictureArea::OnTap>(this);
    area->OnZoom += PointHandler::Bind<&PictureArea::OnZoom>(this);
    pictureContainer_->GetGameObject()->SetActive(false);
}

void PictureArea::BuildContainer(RectTransform& content) {
    pictureContainer_ =
        content.GetGameObject()->CreateChild("picture_container")->AddComponent<RectTransform>();
    pictureContainer_->SetPivot({0.5f, 0.5f});
    if (borderSize > 0) {
        pictureContainer_->GetGameObject()->AddComponent<Image>();
        auto* outline = pictureContainer_->GetGameObject()->AddComponent<Outline>();
        outline->SetEffectDistance({borderSize, borderSize});
        outline->SetEffectColor(borderColor);
    }
}

void PictureArea::BuildPicture() {
    GameObject* container = pictureContainer_->GetGameObject();
    pictureCreator_ = StretchedChild(container, "picture_creator")
                          ->GetGameObject()
                          ->AddComponent<PictureCreator>();
    RectTransform* numbersRect = StretchedChild(container, "color_numbers_text");
    numbersRect->SetPivot({0, 0});
    colorNumbersText_ = numbersRect->GetGameObject()->AddComponent<ColorNumbersText>();
    colorNumbersText_->SetText(ColorNumbersText::kDigits);
    if (numberTextFont) {
        colorNumbersText_->SetFont(numberTextFont);
    }
    colorNumbersText_->SetFontSize(ColorNumbersText::kDigitFontSize);
    colorNumbersText_->SetColor(numberTextColor);
    colorNumbersText_->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    colorNumbersText_->SetVerticalOverflow(VerticalWrapMode::Overflow);
    colorNumbersText_->SetMaxNumberSize(maxNumberSize);
    colorNumbersText_->SetMinNumberSize(minNumberSize);
    colorNumbersText_->SetLetterSpacing(digitSpacing);
    colorNumbersText_->SetPadding(numberPadding);
    colorNumbersText_->SetEnabled(false);
}

void PictureArea::BuildPulse(RectTransform& content) {
    GameObject* viewport = content.GetGameObject()->Parent();
    if (!viewport) {
        return;
    }
    GameObject* object = viewport->CreateChild("region_pulse");
    object->AddComponent<RectTransform>();
    regionPulse_ = object->AddComponent<RegionPulse>();
    regionPulse_->SetColor(regionPulseColor);
    regionPulse_->SetRaycastTarget(false);
    regionPulse_->follow = pictureContainer_;
    object->SetActive(false);
}

void PictureArea::Setup(int selectedColor) {
    Clear();
    PictureScrollArea* area = pictureScrollArea.Get();
    GameManager* gameManager = GameManager::Instance();
    LevelData* level = gameManager ? gameManager->ActiveLevelData() : nullptr;
    if (!level || !pictureContainer_ || !area) {
        return;
    }
    const LevelFileData* file = level->LevelFileData();
    if (!file) {
        Log::Error("[PictureArea] Setup | LevelFileData has not been loaded.");
        return;
    }
    if (file->width <= 0 || file->height <= 0) {
        Log::Error("[PictureArea] Setup | The picture " + level->Id() + " has no pixels.");
        return;
    }
    const Vector2 contentSize = area->Content()->Size();
    pictureContainer_->SetAnchoredPosition({0, 0});
    pictureContainer_->SetLocalScale({1, 1});
    pictureContainer_->SetSizeDelta(contentSize - Vector2{2 * edgePadding, 2 * edgePadding});
    const Vector2 frame = pictureContainer_->Size();
    const auto w = static_cast<float>(file->width);
    const auto h = static_cast<float>(file->height);
    // A frame the padding leaves no room in shows the picture at no size rather than mirrored.
    const float fit = std::max(0.0f, std::min({frame.x / w, frame.y / h, 1.0f}));
    pictureContainer_->SetSizeDelta({w, h});
    pictureContainer_->SetLocalScale({fit, fit});

    area->SetEnabled(true);
    area->SetCurrentZoom(1);
    // At least the smallest zoom, also when the picture fits at one unit per pixel or the
    // padded frame leaves no room at all.
    area->SetMaxZoom(fit > 0 ? std::max(area->MinZoom(), 1 / fit + maxScale) : area->MinZoom());

    level_ = level;
    colorNumbersText_->SetLevelData(level);
    UpdateNumberVisibility();
    colorNumbersText_->SetEnabled(true);
    pictureCreator_->Setup(level, regionBackground);
    pictureCreator_->SetSelectedColor(selectedColor);
    pictureContainer_->GetGameObject()->SetActive(true);
}

void PictureArea::Clear() {
    level_ = nullptr;
    if (!pictureContainer_) {
        return;
    }
    if (regionPulse_) {
        regionPulse_->Hide();
    }
    pictureCreator_->Clear();
    colorNumbersText_->SetEnabled(false);
    if (PictureScrollArea* area = pictureScrollArea.Get()) {
        area->SetDisableTouch(false);
        area->ResetObj();
    }
    pictureContainer_->GetGameObject()->SetActive(false);
}

void PictureArea::SetSelectedRegion(int colorIndex) {
    if (pictureCreator_) {
        pictureCreator_->SetSelectedColor(colorIndex);
    }
}

void PictureArea::NotifyRegionColored() {
    if (!level_) {
        return;
    }
    colorNumbersText_->RefreshColoring();
    pictureCreator_->RefreshColoring();
    if (regionPulse_) {
        regionPulse_->Refresh();
    }
}

void PictureArea::NotifyLevelCompleted() {
    if (regionPulse_) {
        regionPulse_->Hide();
    }
    if (PictureScrollArea* area = pictureScrollArea.Get()) {
        area->ZoomTo(0, 0, area->MinZoom());
        area->SetDisableTouch(true);
    }
}

void PictureArea::ZoomInOnRegion(const RegionData& region) {
    PictureScrollArea* area = pictureScrollArea.Get();
    if (!level_ || !area) {
        return;
    }
    const Vector2 size = PictureSize();
    const Vector2 scale = pictureContainer_->LocalScale();
    const float zoom = area->MaxZoom();
    area->ZoomTo(-(static_cast<float>(region.numberX) - size.x / 2) * scale.x * zoom,
                 -(static_cast<float>(region.numberY) - size.y / 2) * scale.y * zoom, zoom);
}

void PictureArea::ShowRegionsLeft(float seconds) {
    PictureScrollArea* area = pictureScrollArea.Get();
    if (!level_ || !area || !regionPulse_) {
        return;
    }
    area->ZoomTo(0, 0, area->MinZoom());
    // The circles are sized for the picture as it fits, where the view is going.
    const float fit = pictureContainer_->LocalScale().x * area->MinZoom();
    regionPulse_->Show(level_, seconds, fit > 0 ? regionMarkerRadius / fit : 0);
}

// The numbers' threshold falls from the largest number size to the smallest while the zoom
// goes from the point where numbers start appearing to the point where all are shown.
void PictureArea::UpdateNumberVisibility() {
    const PictureScrollArea* area = pictureScrollArea.Get();
    if (!area || !colorNumbersText_) {
        return;
    }
    const float range = area->MaxZoom() - area->MinZoom();
    const float above = area->CurrentZoom() - area->MinZoom();
    const float span = range * (numberStartAppearing - numberEndAppearing);
    // Without a span the threshold steps straight down where all numbers are due.
    const float t =
        span != 0 ? std::clamp((above - range * (1 - numberStartAppearing)) / span, 0.0f, 1.0f)
                  : (above >= range * (1 - numberEndAppearing) ? 1.0f : 0.0f);
    colorNumbersText_->SetMinSizeToShow(maxNumberSize + (minNumberSize - maxNumberSize) * t);
}

void PictureArea::OnZoom(Vector2) {
    UpdateNumberVisibility();
}

void PictureArea::OnTap(Vector2 screenPosition) {
    if (!level_) {
        return;
    }
    const std::optional<Vector2> local = RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *pictureContainer_, screenPosition, canvasCamera_.Get());
    if (!local) {
        return;
    }
    const Vector2 size = PictureSize();
    const Vector2 pixel = *local + size / 2;
    if (pixel.x >= 0 && pixel.x < size.x && pixel.y >= 0 && pixel.y < size.y && OnPixelClicked) {
        OnPixelClicked(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    }
}

Vector2 PictureArea::PictureSize() const {
    return pictureContainer_->Size();
}

void PictureArea::OnDestroy() {
    if (PictureScrollArea* area = pictureScrollArea.Get(); area && pictureContainer_) {
        area->OnClick -= PointHandler::Bind<&PictureArea::OnTap>(this);
        area->OnZoom -= PointHandler::Bind<&PictureArea::OnZoom>(this);
    }
}

}  // namespace tessera
