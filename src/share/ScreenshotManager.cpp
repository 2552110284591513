#include "share/ScreenshotManager.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "levels/LevelData.h"
#include "picture/PictureCreator.h"

namespace tessera {

namespace {
const char* const kTag = "[ScreenshotManager] ";

// Halves go to the even neighbour, as the default rounding of the floating point unit does.
int RoundToInt(float value) {
    return static_cast<int>(std::nearbyint(value));
}
}  // namespace

void ScreenshotManager::OnInitialize() {
    renderTarget_ = std::make_shared<RenderTexture>(kShortestLongSide, kShortestLongSide,
                                                    kAntiAliasing, "share_image_target");
}

PixelRect ScreenshotManager::ImageRect(int pictureWidth, int pictureHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0) {
        return {};
    }
    const int longSide = std::max(pictureWidth, pictureHeight);
    const int wanted = std::clamp(longSide, kShortestLongSide, kLongestSide);
    const float scale = static_cast<float>(wanted) / static_cast<float>(longSide);
    return {0, 0, std::max(1, RoundToInt(scale * static_cast<float>(pictureWidth))),
            std::max(1, RoundToInt(scale * static_cast<float>(pictureHeight)))};
}

void ScreenshotManager::GetShareableTexture(LevelData* level, TextureCallback callback) {
    StartRoutine(CaptureAtEndOfFrame(level, std::move(callback)));
}

Routine ScreenshotManager::CaptureAtEndOfFrame(LevelData* level, TextureCallback callback) {
    co_await WaitForEndOfFrame{};
    std::unique_ptr<Texture2D> texture = Capture(level);
    if (callback) {
        callback(std::move(texture));
    }
}

std::unique_ptr<Texture2D> ScreenshotManager::Capture(LevelData* level) {
    if (!level || !level->LevelFileData()) {
        Log::Error(std::string(kTag) + "GetShareableTexture | LevelFileData has not been loaded.");
        return nullptr;
    }
    if (!screenshotCamera.Get() || !screenshotCanvas.Get() || !pictureCreator.Get()) {
        Log::Error(std::string(kTag) + "The share camera, canvas or picture creator is missing.");
        return nullptr;
    }
    if (!Renderer::Current()) {
        Log::Error(std::string(kTag) + "Cannot draw the picture: nothing renders.");
        return nullptr;
    }
    const LevelFileData& file = *level->LevelFileData();
    const PixelRect image = ImageRect(file.width, file.height);
    if (image.Empty()) {
        Log::Error(std::string(kTag) + "The picture has no size to draw.");
        return nullptr;
    }
    FitTargetTo(image);
    DrawPicture(*level, image);
    std::unique_ptr<Texture2D> texture = ReadBack(*renderTarget_, image);
    pictureCreator->Clear();
    return texture;
}

// The target and the canvas over it take the image's size, so the picture is drawn once, whole,
// at the size it is shared at.
void ScreenshotManager::FitTargetTo(PixelRect image) {
    if (renderTarget_->Width() != image.width || renderTarget_->Height() != image.height) {
        renderTarget_->Resize(image.width, image.height);
    }
    // The camera keeps the target for good: a camera without one would draw the share canvas
    // onto the screen.
    screenshotCamera->SetTargetTexture(renderTarget_);
    Canvas* canvas = screenshotCanvas.Get();
    if (auto* scaler = canvas->GetComponent<CanvasScaler>()) {
        scaler->Apply();
    } else {
        canvas->FitToTarget();
    }
}

// The picture covers the target edge to edge: scaled per axis to the image's whole pixels and
// moved onto the target's corner, so no column or row of the camera's background shows.
void ScreenshotManager::DrawPicture(LevelData& level, PixelRect image) {
    const LevelFileData& file = *level.LevelFileData();
    RectTransform* creator = pictureCreator->RectT();
    const float canvasScale = screenshotCanvas->ScaleFactor();
    creator->SetSizeDelta({static_cast<float>(file.width), static_cast<float>(file.height)});
    creator->SetLocalScale(
        {static_cast<float>(image.width) / (static_cast<float>(file.width) * canvasScale),
         static_cast<float>(image.height) / (static_cast<float>(file.height) * canvasScale)});
    pictureCreator->Setup(&level, nullptr);
    const Vector2 corner = creator->WorldCorners()[0];
    creator->SetWorldPosition(creator->WorldPosition() - corner);
    screenshotCamera->Render();
}

std::unique_ptr<Texture2D> ScreenshotManager::ReadBack(RenderTexture& target, PixelRect rect) {
    RenderTexture* previous = RenderTexture::Active();
    RenderTexture::SetActive(&target);
    auto texture =
        std::make_unique<Texture2D>(rect.width, rect.height, TextureFormat::RGB24, "share_image");
    texture->ReadPixels(rect, 0, 0);
    texture->Apply();
    RenderTexture::SetActive(previous);
    return texture;
}

}  // namespace tessera
