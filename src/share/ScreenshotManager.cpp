#include "share/ScreenshotManager.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Display.h"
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

float FitScale(Vector2 frame, int width, int height) {
    if (width <= 0 || height <= 0) {
        return 1.0f;
    }
    const float fit =
        std::min(frame.x / static_cast<float>(width), frame.y / static_cast<float>(height));
    return std::clamp(fit, 0.0f, 1.0f);
}
}  // namespace

void ScreenshotManager::OnInitialize() {
    renderTarget_ = std::make_shared<RenderTexture>(Display::Width(), Display::Height(),
                                                    kAntiAliasing, "share_image_target");
}

PixelRect ScreenshotManager::CaptureRect(Vector2 frame, int pictureWidth, int pictureHeight,
                                         float scaleFactor, int screenWidth, int screenHeight) {
    const float scale = FitScale(frame, pictureWidth, pictureHeight);
    const int width = RoundToInt(scale * static_cast<float>(pictureWidth) * scaleFactor);
    const int height = RoundToInt(scale * static_cast<float>(pictureHeight) * scaleFactor);
    const int x = RoundToInt(static_cast<float>(screenWidth - width) * 0.5f);
    const int y = RoundToInt(static_cast<float>(screenHeight - height) * 0.5f);
    // A picture larger than the screen is cut to what the target holds.
    const int left = std::clamp(x, 0, screenWidth);
    const int bottom = std::clamp(y, 0, screenHeight);
    const int right = std::clamp(x + width, left, screenWidth);
    const int top = std::clamp(y + height, bottom, screenHeight);
    return {left, bottom, right - left, top - bottom};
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
    if (!FollowWindowSize()) {
        return nullptr;
    }
    const PixelRect rect = DrawPicture(*level);
    std::unique_ptr<Texture2D> texture;
    if (rect.Empty()) {
        Log::Error(std::string(kTag) + "The picture covers no pixel of the screen.");
    } else {
        texture = ReadBack(*renderTarget_, rect);
    }
    pictureCreator->Clear();
    return texture;
}

// The target and the canvas over it take the window's size now, so a window resized since the
// last capture is captured whole.
bool ScreenshotManager::FollowWindowSize() {
    const int width = Display::Width();
    const int height = Display::Height();
    if (width <= 0 || height <= 0) {
        Log::Error(std::string(kTag) + "The window has no size to capture.");
        return false;
    }
    if (renderTarget_->Width() != width || renderTarget_->Height() != height) {
        renderTarget_->Resize(width, height);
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
    return true;
}

PixelRect ScreenshotManager::DrawPicture(LevelData& level) {
    const LevelFileData& file = *level.LevelFileData();
    RectTransform* creator = pictureCreator->RectT();
    const auto* frame = RectTransform::Of(creator->GetGameObject()->Parent());
    const Vector2 frameSize = frame ? frame->Size() : creator->Size();
    const float scale = FitScale(frameSize, file.width, file.height);
    creator->SetSizeDelta({static_cast<float>(file.width), static_cast<float>(file.height)});
    creator->SetLocalScale({scale, scale});
    pictureCreator->Setup(&level, nullptr);
    const PixelRect rect =
        CaptureRect(frameSize, file.width, file.height, screenshotCanvas->ScaleFactor(),
                    renderTarget_->Width(), renderTarget_->Height());
    AlignToPixels(*creator, rect, renderTarget_->Width(), renderTarget_->Height());
    // Only the pixels read back are drawn: the rest of the screen-sized target is never seen.
    if (!rect.Empty()) {
        screenshotCamera->Render(rect);
    }
    return rect;
}

// Centred on a screen whose size differs from the picture's by an odd number of pixels, the
// picture starts half a pixel off the rectangle read back, which then takes in a strip of the
// camera's background along one or two sides. Moved onto the rectangle's corner, the picture
// fills it as a render of the picture alone does.
void ScreenshotManager::AlignToPixels(RectTransform& creator, PixelRect rect, int screenWidth,
                                      int screenHeight) {
    const Vector2 corner = creator.WorldCorners()[0];
    Vector2 shift{0, 0};
    // A side cut at the screen's edge keeps its place.
    if (rect.x > 0 && rect.x + rect.width < screenWidth) {
        shift.x = static_cast<float>(rect.x) - corner.x;
    }
    if (rect.y > 0 && rect.y + rect.height < screenHeight) {
        shift.y = static_cast<float>(rect.y) - corner.y;
    }
    if (std::abs(shift.x) < 1.0f && std::abs(shift.y) < 1.0f) {
        creator.SetWorldPosition(creator.WorldPosition() + shift);
    }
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
