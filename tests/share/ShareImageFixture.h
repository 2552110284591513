#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../picture/PictureFixture.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "picture/PictureCreator.h"
#include "share/ScreenshotManager.h"

namespace tessera::testing {

// A rendering headless game with a share canvas as the scene has one: its own camera drawing
// into the screenshot manager's target, scale factor 1.5, a 200 x 200 frame centred on it with
// the share picture creator inside. Frames capture into `images`, in callback order.
class ShareImageFixture : public PictureFixture {
protected:
    static constexpr int kScreenWidth = 360;
    static constexpr int kScreenHeight = 640;
    static constexpr float kScaleFactor = 1.5f;
    static constexpr float kFrameSize = 200;

    ShareImageFixture()
        : PictureFixture(
              {.render = true, .screenWidth = kScreenWidth, .screenHeight = kScreenHeight}) {
        Scene& scene = platform.GetScene();
        screenshots = scene.CreateObject("screenshots")->AddComponent<ScreenshotManager>();
        auto* camera = scene.CreateObject("share_camera")->AddComponent<Camera>();
        camera->SetTargetTexture(screenshots->RenderTarget());
        GameObject* root = scene.CreateObject("share_canvas");
        auto* canvas = root->AddComponent<Canvas>();
        canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(camera);
        canvas->SetScaleFactor(kScaleFactor);
        auto* frame = root->CreateChild("frame")->AddComponent<RectTransform>();
        frame->SetSizeDelta({kFrameSize, kFrameSize});
        auto* picture = frame->GetGameObject()->CreateChild("picture");
        picture->AddComponent<RectTransform>();
        screenshots->screenshotCamera = camera;
        screenshots->screenshotCanvas = canvas;
        screenshots->pictureCreator = picture->AddComponent<PictureCreator>();
    }

    // A picture of the given size with a coloured square (colour 0, red) in the lower left and
    // a blank one (colour 1) in the lower right, on the picture's black background.
    LevelData* TwoSquares(const std::string& id, int width, int height) {
        LevelBytesWriter bytes;
        bytes.Header(width, height, {{200, 40, 40}, {40, 160, 60}})
            .Regions({LevelBytesWriter::Square(0, 2, 2, 12, 12),
                      LevelBytesWriter::Square(1, width - 14, 2, 12, 12)});
        LevelData* level = MakeLevel(id, bytes);
        level->LevelSaveData().coloredRegions.insert(0);
        return level;
    }

    void Request(LevelData* level) {
        screenshots->GetShareableTexture(level, [this](std::unique_ptr<Texture2D> image) {
            images.push_back(std::move(image));
        });
    }

    // The level drawn by a picture creator straight into a target of the given size, one
    // canvas unit per picture pixel at the share canvas's scale factor.
    std::unique_ptr<Texture2D> Reference(LevelData* level, int width, int height,
                                         float scaleFactor = kScaleFactor) {
        auto target =
            std::make_shared<RenderTexture>(width, height, ScreenshotManager::kAntiAliasing);
        GameObject* root = platform.GetScene().CreateObject("reference");
        auto* camera = root->CreateChild("camera")->AddComponent<Camera>();
        camera->SetTargetTexture(target);
        GameObject* canvasRoot = root->CreateChild("canvas");
        auto* canvas = canvasRoot->AddComponent<Canvas>();
        canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(camera);
        canvas->SetScaleFactor(scaleFactor);
        canvas->FitToTarget();
        auto* picture = canvasRoot->CreateChild("picture")->AddComponent<RectTransform>();
        picture->SetAnchors({0, 0}, {0, 0});
        picture->SetPivot({0, 0});
        const LevelFileData& file = *level->LevelFileData();
        picture->SetSizeDelta({static_cast<float>(file.width), static_cast<float>(file.height)});
        auto* creator = picture->GetGameObject()->AddComponent<PictureCreator>();
        creator->Setup(level, nullptr);
        camera->Render();
        RenderTexture* previous = RenderTexture::Active();
        RenderTexture::SetActive(target.get());
        auto image = std::make_unique<Texture2D>(width, height, TextureFormat::RGB24);
        image->ReadPixels({0, 0, width, height}, 0, 0);
        RenderTexture::SetActive(previous);
        root->Destroy();
        return image;
    }

    // Pixels that differ, with the first one's place for the failure message.
    static int DifferingPixels(const Texture2D& a, const Texture2D& b, std::string& first) {
        int differing = 0;
        for (int y = 0; y < a.Height(); ++y) {
            for (int x = 0; x < a.Width(); ++x) {
                if (a.GetPixel(x, y) != b.GetPixel(x, y) && differing++ == 0) {
                    first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
                }
            }
        }
        return differing;
    }

    ScreenshotManager* screenshots = nullptr;
    std::vector<std::unique_ptr<Texture2D>> images;
};

}  // namespace tessera::testing
