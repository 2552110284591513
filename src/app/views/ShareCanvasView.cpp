#include "app/views/ShareCanvasView.h"

#include "app/kit/Theme.h"
#include "app/kit/UiBuilder.h"
#include "app/views/GameScreenView.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "picture/PictureCreator.h"
#include "share/ScreenshotManager.h"

namespace tessera {

namespace {
constexpr Vector2 kReferenceResolution{1080, 1920};
}  // namespace

void ShareCanvasView::Build(Scene& scene, ScreenshotManager& screenshots) {
    auto* camera = scene.CreateObject("share_camera")->AddComponent<Camera>();
    // The picture's own background: a partly covered pixel at the image's edge blends with it
    // into the picture's black border instead of a light seam.
    camera->SetBackgroundColor(Color::Black());
    // From the start, so the share canvas never reaches the screen.
    camera->SetTargetTexture(screenshots.RenderTarget());

    GameObject* root = scene.CreateObject("share_canvas");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->SetScaleMode(CanvasScaler::Mode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(kReferenceResolution);
    scaler->SetScreenMatch(CanvasScaler::Match::Expand);

    // As tall as the picture view between the top bar and the palette, but centred.
    const float margin = (Theme::TopBarHeight + GameScreenView::PaletteHeight) / 2;
    GameObject* frame =
        UiBuilder::Element(root, "share_frame", Placement::Fill({0, 0, margin, margin}))
            ->GetGameObject();
    RectTransform* picture = UiBuilder::Element(frame, "share_picture", Placement::Center({0, 0}));
    auto* creator = picture->GetGameObject()->AddComponent<PictureCreator>();

    screenshots.screenshotCamera = camera;
    screenshots.screenshotCanvas = canvas;
    screenshots.pictureCreator = creator;
}

}  // namespace tessera
