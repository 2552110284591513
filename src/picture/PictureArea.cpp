/*
 * Shows the active level's picture in a zoomable scroll area and turns taps and paint strokes into
 * picture pixels for OnPixelClicked. Initialize builds the child objects once and subscribes to
 * the scroll area; Setup then fills them for a level, and Clear empties and hides them again. A
 * set level_ means a picture is on show, and the methods that need one return early without it.
 * Every update refits the picture if the content was resized, then checks whether the hint still
 * holds, then picks the cursor shape.
 */
#include "picture/PictureArea.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/SettingsReader.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Cursor.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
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
// Screen pixels between the points a paint stroke is sampled at.
constexpr float kPaintStep = 2.0f;

// At least the smallest zoom, also when the picture fits at one unit per pixel or the padded
// frame leaves no room at all.
float MaxZoomFor(float fit, float minZoom, float maxScale) {
    // With a fit of 0.25 and a maxScale of 2 the limit is 6: zoom 4 shows a picture pixel at one
    // unit, and maxScale is added on top.
    return fit > 0 ? std::max(minZoom, 1 / fit + maxScale) : minZoom;
}

// Anchors at opposite corners with zero offsets make the child fill its parent, so it takes on the
// picture's size whenever Setup resizes the container.
RectTransform* StretchedChild(GameObject* parent, const std::string& name) {
    auto* rect = parent->CreateChild(name)->AddComponent<RectTransform>();
    rect->SetAnchoredPosition({0, 0});
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    return rect;
}
}  // namespace

void PictureArea::Settings::Read(const nlohmann::json& json) {
    const SettingsReader reader(json, kSettingsFile);
    reader.Read("edgePadding", edgePadding);
    reader.Read("maxScale", maxScale);
    reader.Read("borderSize", borderSize);
    reader.Read("maxNumberSize", maxNumberSize);
    reader.Read("minNumberSize", minNumberSize);
    reader.Read("digitSpacing", digitSpacing);
    reader.Read("numberPadding", numberPadding);
    reader.Read("numberStartAppearing", numberStartAppearing);
    reader.Read("numberEndAppearing", numberEndAppearing);
}

// A set pictureContainer_ marks the work as done, so a second call subscribes nothing twice. A
// call that finds no scroll area content leaves it null and can be repeated later.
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
    // An overlay canvas is drawn without a camera, so the camera stays null there; PixelAt passes
    // it on for the point conversion.
    canvasCamera_ = canvas && canvas->Mode() != RenderMode::ScreenSpaceOverlay
                        ? canvas->WorldCamera()
                        : nullptr;
    BuildContainer(*content);
    BuildPicture();
    BuildPulse(*content);
    areaInput_.push_back(area->OnClick.Subscribe(PointHandler::Bind<&PictureArea::OnTap>(this)));
    areaInput_.push_back(area->OnZoom.Subscribe(PointHandler::Bind<&PictureArea::OnZoom>(this)));
    areaInput_.push_back(
        area->OnDragStart.Subscribe(PointHandler::Bind<&PictureArea::OnPaintStart>(this)));
    areaInput_.push_back(
        area->OnDragged.Subscribe(PointHandler::Bind<&PictureArea::OnPaintDrag>(this)));
    areaInput_.push_back(
        area->OnDragEnd.Subscribe(Callback<>::Handler::Bind<&PictureArea::OnPaintEnd>(this)));
    pictureContainer_->GetGameObject()->SetActive(false);
}

void PictureArea::BuildContainer(RectTransform& content) {
    pictureContainer_ =
        content.GetGameObject()->CreateChild("picture_container")->AddComponent<RectTransform>();
    // With the pivot in the middle, local points run from minus half the picture size to plus
    // half. PixelAt and ZoomInOnRegion both correct for that half.
    pictureContainer_->SetPivot({0.5f, 0.5f});
    if (settings.borderSize > 0) {
        pictureContainer_->GetGameObject()->AddComponent<Image>();
        auto* outline = pictureContainer_->GetGameObject()->AddComponent<Outline>();
        outline->SetEffectDistance({settings.borderSize, settings.borderSize});
        outline->SetEffectColor(borderColor);
    }
}

void PictureArea::BuildPicture() {
    GameObject* container = pictureContainer_->GetGameObject();
    pictureCreator_ = StretchedChild(container, "picture_creator")
                          ->GetGameObject()
                          ->AddComponent<PictureCreator>();
    pictureCreator_->SetHighlightInk(numberTextColor);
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
    colorNumbersText_->SetMaxNumberSize(settings.maxNumberSize);
    colorNumbersText_->SetMinNumberSize(settings.minNumberSize);
    colorNumbersText_->SetLetterSpacing(settings.digitSpacing);
    colorNumbersText_->SetPadding(settings.numberPadding);
    // Stays off until Setup has given it a level and a size threshold.
    colorNumbersText_->SetEnabled(false);
}

// The pulse becomes a sibling of the content, not a child, so the content's zoom does not scale
// it; it is given the container to follow instead. If the content has no parent, regionPulse_
// stays null, which is why its users check it.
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

// Clears first, so a call that fails one of the checks below leaves an empty, hidden area and not
// the previous picture.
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
    // FitFor divides by both sides, so a picture without pixels must not get past here.
    if (file->width <= 0 || file->height <= 0) {
        Log::Error("[PictureArea] Setup | The picture " + level->Id() + " has no pixels.");
        return;
    }
    // Set only after every check has passed: from here on a non-null level_ also means that the
    // container exists and has a positive size to divide by.
    level_ = level;
    const Vector2 contentSize = area->Content()->Size();
    pictureContainer_->SetAnchoredPosition({0, 0});
    pictureContainer_->SetSizeDelta(
        {static_cast<float>(file->width), static_cast<float>(file->height)});
    // The container must already have the picture's size, because FitFor reads it from there.
    const float fit = FitFor(contentSize);
    pictureContainer_->SetLocalScale({fit, fit});
    fittedContentSize_ = contentSize;

    area->SetEnabled(true);
    area->SetCurrentZoom(1);
    area->SetMaxZoom(MaxZoomFor(fit, area->MinZoom(), settings.maxScale));

    colorNumbersText_->SetLevelData(level);
    // Needs the current and the largest zoom set above, as the threshold depends on where the zoom
    // lies in its range.
    UpdateNumberVisibility();
    colorNumbersText_->SetEnabled(true);
    pictureCreator_->Setup(level, regionBackground);
    pictureCreator_->SetSelectedColor(selectedColor);
    selectedColor_ = selectedColor;
    pictureContainer_->GetGameObject()->SetActive(true);
}

// The tighter side decides, and a picture smaller than the frame is not enlarged. Content of 1000
// by 800 with a padding of 50 leaves 900 by 700; a picture of 1800 by 1000 then gets min(0.5, 0.7,
// 1) = 0.5.
float PictureArea::FitFor(Vector2 contentSize) const {
    const Vector2 frame = contentSize - Vector2{2 * settings.edgePadding, 2 * settings.edgePadding};
    const Vector2 picture = PictureSize();
    // A frame the padding leaves no room in shows the picture at no size rather than mirrored.
    return std::max(0.0f, std::min({frame.x / picture.x, frame.y / picture.y, 1.0f}));
}

// The picture point in the middle of the view stays there, and the zoom stays the same multiple
// of the fit, so a resized window shows what it showed before, only larger or smaller.
void PictureArea::Refit() {
    // Called with a level and a scroll area present, as OnUpdate checks. Dividing the content's
    // offset by the old zoom and fit gives the middle point in picture pixels: offset -300 at zoom
    // 2 and fit 0.5 is 300 pixels right of the picture's centre. If the fit grows to 1 at the same
    // zoom, the new offset is -600.
    PictureScrollArea* area = pictureScrollArea.Get();
    RectTransform* content = area->Content();
    const float oldFit = pictureContainer_->LocalScale().x;
    const float zoom = area->CurrentZoom();
    const float fit = FitFor(content->Size());
    fittedContentSize_ = content->Size();
    // A picture shown at no size has no point in the middle to keep: it is centred.
    const Vector2 centre = oldFit > 0 && zoom > 0
                               ? content->AnchoredPosition() * (-1.0f / (zoom * oldFit))
                               : Vector2{};
    pictureContainer_->SetLocalScale({fit, fit});
    area->SetMaxZoom(MaxZoomFor(fit, area->MinZoom(), settings.maxScale));
    // A larger fit lowers the largest zoom, so the old zoom may now lie above it: with a maxScale
    // of 2, going from fit 0.25 to 0.5 lowers the limit from 6 to 4.
    const float newZoom = std::clamp(zoom, area->MinZoom(), area->MaxZoom());
    area->SetCurrentZoom(newZoom);
    // Uses the clamped zoom, since the offset has to match the scale the content really has now.
    content->SetAnchoredPosition(centre * (-newZoom * fit));
    area->KeepContentCovering();
    UpdateNumberVisibility();
}

void PictureArea::Clear() {
    // Dropped before the pointers are cancelled, so that any event raised on the way finds no
    // picture and PixelAt yields no pixel.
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
        area->CancelAllPointers();
        // Lifts the lock that NotifyLevelCompleted puts on the area; without this the next picture
        // could not be touched.
        area->SetDisableTouch(false);
        area->ResetObj();
    }
    // Forgets the stroke. This also stops a running OnPaintDrag loop when a painted pixel led to
    // this call.
    OnPaintEnd();
    pictureContainer_->GetGameObject()->SetActive(false);
}

// Remembered even before the picture is built, because the cursor check compares the hovered
// region with it. Setup replaces it with its own argument.
void PictureArea::SetSelectedRegion(int colorIndex) {
    if (pictureCreator_) {
        pictureCreator_->SetSelectedColor(colorIndex);
    }
    selectedColor_ = colorIndex;
}

// The numbers are compared region by region, so this form suits changes to several regions or to
// unknown ones.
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

// For a single known region: the numbers look at that entry alone, and other regions that changed
// too are not picked up here.
void PictureArea::NotifyRegionColored(int regionId) {
    if (!level_) {
        return;
    }
    colorNumbersText_->RefreshRegion(regionId);
    pictureCreator_->RefreshRegion(regionId);
    if (regionPulse_) {
        regionPulse_->RefreshRegion(regionId);
    }
}

void PictureArea::NotifyLevelCompleted() {
    if (regionPulse_) {
        regionPulse_->Hide();
    }
    if (PictureScrollArea* area = pictureScrollArea.Get()) {
        // Its release would be ignored while the picture is locked, and the gesture would live
        // on into the next picture.
        area->CancelAllPointers();
        // Offset zero at the smallest zoom brings the whole picture back to the middle.
        area->ZoomTo(0, 0, area->MinZoom());
        area->SetDisableTouch(true);
    }
}

// The content is moved opposite to the region's distance from the picture's centre. In a picture
// 1000 wide, a region at x 700 with scale 0.5 and zoom 4 gives -(700 - 500) * 0.5 * 4 = -400.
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

int PictureArea::HintRegion(int colorIndex) const {
    const PictureScrollArea* area = pictureScrollArea.Get();
    if (!level_ || !area) {
        return -1;
    }
    // Measured at the largest zoom because ShowHint goes there. At 4 units per pixel, a required
    // size of 30 units means 7.5 pixels, rounded up to 8. With no scale at all, the size asked for
    // is the largest int instead of a division by zero.
    const float unitsPerPixel = pictureContainer_->LocalScale().x * area->MaxZoom();
    const int seenSize = unitsPerPixel > 0
                             ? static_cast<int>(std::ceil(HintSeenSize / unitsPerPixel))
                             : std::numeric_limits<int>::max();
    return level_->GetHintRegion(colorIndex, seenSize);
}

// The marker radius is converted from units to picture pixels for the zoom the view is heading to:
// 60 units at 4 units per pixel make 15 pixels.
void PictureArea::ShowHint(const RegionData& region) {
    PictureScrollArea* area = pictureScrollArea.Get();
    if (!level_ || !area || !regionPulse_) {
        return;
    }
    ZoomInOnRegion(region);
    const float unitsPerPixel = pictureContainer_->LocalScale().x * area->MaxZoom();
    regionPulse_->ShowRegion(level_, region.id,
                             unitsPerPixel > 0 ? regionMarkerRadius / unitsPerPixel : 0);
    // Forgets the resting view of an earlier hint, so FollowHint records a new one once this zoom
    // has finished.
    hintView_.reset();
}

// OnlyRegion is negative when no single region is marked. The upper bound is checked too before it
// is used as an index into the current level's regions.
bool PictureArea::ShowsHintFor(int colorIndex) const {
    const int region = regionPulse_ ? regionPulse_->OnlyRegion() : -1;
    const LevelFileData* file = level_ ? level_->LevelFileData() : nullptr;
    return file && region >= 0 && region < static_cast<int>(file->regions.size()) &&
           file->regions[region].colorIndex == colorIndex;
}

// The view the hint's zoom came to rest at is the hint's: any pan or zoom from there ends it.
void PictureArea::FollowHint() {
    const PictureScrollArea* area = pictureScrollArea.Get();
    if (!area || !regionPulse_ || regionPulse_->OnlyRegion() < 0) {
        hintView_.reset();
        return;
    }
    // The zoom towards the hint changes the pose itself, so nothing is recorded or compared until
    // it has come to rest.
    if (area->IsAnimating()) {
        return;
    }
    const RectTransform* content = area->Content();
    const ViewPose pose{content->AnchoredPosition(), content->LocalScale()};
    if (!hintView_) {
        hintView_ = pose;
    } else if (pose != *hintView_) {
        EndHint();
    }
}

// Hides the pulse only while it marks a single region; otherwise it is left as it is.
void PictureArea::EndHint() {
    if (regionPulse_ && regionPulse_->OnlyRegion() >= 0) {
        regionPulse_->Hide();
    }
    hintView_.reset();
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
    // Both settings are fractions of the zoom range counted down from its top. With zoom 1 to 5,
    // start 0.9 and end 0.4, numbers start 0.4 above the smallest zoom and are all due at 2.4, a
    // span of 2. At zoom 2.4 that is 1.4 above, so t is 0.5, and sizes 100 and 10 give a threshold
    // of 55.
    const float span = range * (settings.numberStartAppearing - settings.numberEndAppearing);
    // Without a span the threshold steps straight down where all numbers are due.
    const float t =
        span != 0
            ? std::clamp((above - range * (1 - settings.numberStartAppearing)) / span, 0.0f, 1.0f)
            : (above >= range * (1 - settings.numberEndAppearing) ? 1.0f : 0.0f);
    colorNumbersText_->SetMinSizeToShow(settings.maxNumberSize +
                                        (settings.minNumberSize - settings.maxNumberSize) * t);
}

void PictureArea::OnZoom(Vector2) {
    UpdateNumberVisibility();
}

// Any tap ends the hint, also one beside the picture, which reports no pixel.
void PictureArea::OnTap(Vector2 screenPosition) {
    EndHint();
    const auto pixel = PixelAt(screenPosition);
    if (pixel && OnPixelClicked) {
        OnPixelClicked(pixel->first, pixel->second);
    }
}

std::optional<std::pair<int, int>> PictureArea::PixelAt(Vector2 screenPosition) const {
    if (!level_) {
        return std::nullopt;
    }
    const std::optional<Vector2> local = RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *pictureContainer_, screenPosition, canvasCamera_.Get());
    if (!local) {
        return std::nullopt;
    }
    const Vector2 size = PictureSize();
    const Vector2 pixel = *local + size / 2;
    // Checked before the cast, which rounds toward zero and would turn -0.4 into pixel 0. The
    // upper edges are excluded, so a width of 100 yields 0 to 99.
    if (pixel.x < 0 || pixel.x >= size.x || pixel.y < 0 || pixel.y >= size.y) {
        return std::nullopt;
    }
    return std::pair{static_cast<int>(pixel.x), static_cast<int>(pixel.y)};
}

bool PictureArea::PaintMode() const {
    const PictureScrollArea* area = pictureScrollArea.Get();
    return area && area->PaintMode();
}

void PictureArea::SetPaintMode(bool enabled) {
    if (PictureScrollArea* area = pictureScrollArea.Get()) {
        area->SetPaintMode(enabled);
    }
}

// With the last point forgotten, OnPaintDrag starts and ends at this position and paints just the
// one point, not a line from the previous stroke.
void PictureArea::OnPaintStart(Vector2 screenPosition) {
    EndHint();
    lastPaint_.reset();
    lastPaintPixel_.reset();
    OnPaintDrag(screenPosition);
}

// A fast stroke moves many pixels between two frames: the pixels in between are painted too,
// so no region the pointer crossed is skipped.
void PictureArea::OnPaintDrag(Vector2 screenPosition) {
    const Vector2 from = lastPaint_.value_or(screenPosition);
    // Stored before the loop, because the loop also reads it as a sign that the stroke is still
    // going on.
    lastPaint_ = screenPosition;
    const int steps = std::max(
        1, static_cast<int>(std::ceil(Vector2::Distance(from, screenPosition) / kPaintStep)));
    // Starts at 1, as the previous call already painted the starting point. A move of 9 pixels
    // takes ceil(4.5) = 5 steps of 1.8. The pixel handler may end the stroke through Clear, which
    // resets lastPaint_ and stops the remaining steps.
    for (int i = 1; i <= steps && lastPaint_; ++i) {
        PaintAt(Vector2::Lerp(from, screenPosition, static_cast<float>(i) / steps));
    }
}

void PictureArea::OnPaintEnd() {
    lastPaint_.reset();
    lastPaintPixel_.reset();
}

// A pointer held still reports the same pixel every frame; only a new one is worth a tap.
void PictureArea::PaintAt(Vector2 screenPosition) {
    const auto pixel = PixelAt(screenPosition);
    if (!pixel || pixel == lastPaintPixel_) {
        return;
    }
    // Set before the handler runs; set afterwards, it would bring back a pixel that Clear had just
    // forgotten.
    lastPaintPixel_ = pixel;
    if (OnPixelClicked) {
        OnPixelClicked(pixel->first, pixel->second);
    }
}

void PictureArea::OnUpdate() {
    const PictureScrollArea* area = pictureScrollArea.Get();
    // Refitting sets zoom and position itself, so it waits for a running animation to end. It
    // comes before FollowHint, which then sees any changed pose in the same update.
    if (level_ && area && !area->IsAnimating() && area->Content()->Size() != fittedContentSize_) {
        Refit();
    }
    FollowHint();
    UpdateCursor();
}

void PictureArea::UpdateCursor() {
    const PictureScrollArea* area = pictureScrollArea.Get();
    if (!level_ || !area) {
        hoverProbe_.reset();
        ShowHand(false);
        return;
    }
    const RectTransform* content = area->Content();
    // Holds the inputs that change during play: pointer, view, selected colour and progress. The
    // number of coloured regions stands in for the whole set, so colouring the region under a
    // still pointer also triggers a new check.
    const HoverProbe probe{Input::MousePosition(), content->AnchoredPosition(),
                           content->LocalScale(), selectedColor_,
                           level_->LevelSaveData().coloredRegions.size()};
    if (probe == hoverProbe_) {
        return;
    }
    hoverProbe_ = probe;
    ShowHand(HoversPaintableRegion());
}

// Relies on UpdateCursor having checked level_ and the scroll area. True only over a blank region
// of the selected colour, while the area accepts touches.
bool PictureArea::HoversPaintableRegion() const {
    const PictureScrollArea* area = pictureScrollArea.Get();
    const GameManager* gameManager = GameManager::Exists() ? GameManager::Instance() : nullptr;
    const Vector2 mouse = Input::MousePosition();
    if (!gameManager || area->DisableTouch() || !area->IsUnderPointer(mouse)) {
        return false;
    }
    const auto pixel = PixelAt(mouse);
    const RegionData* region =
        pixel ? gameManager->GetRegionAt(pixel->first, pixel->second) : nullptr;
    return region && region->colorIndex == selectedColor_ &&
           !level_->LevelSaveData().coloredRegions.contains(region->id);
}

// Sets the shape only when it changes, so cursor shapes set elsewhere are not overwritten on every
// update.
void PictureArea::ShowHand(bool hand) {
    if (hand != showsHand_) {
        showsHand_ = hand;
        Cursor::SetShape(hand ? CursorShape::Hand : CursorShape::Arrow);
    }
}

void PictureArea::OnDisable() {
    // Without this, a pointer that had not moved would match the old probe after enabling again,
    // and the hand would not come back.
    hoverProbe_.reset();
    ShowHand(false);
}

// The size before scaling, so it stays in picture pixels at any fit or zoom. The container must
// exist.
Vector2 PictureArea::PictureSize() const {
    return pictureContainer_->Size();
}

}  // namespace tessera
