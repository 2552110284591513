#pragma once

#include <memory>

#include "core/SingletonComponent.h"
#include "engine/render/PixelRect.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Callback.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Vector2.h"
#include "engine/runtime/WeakHandle.h"

namespace tessera {

class Camera;
class Canvas;
class LevelData;
class PictureCreator;
class RectTransform;

// Makes the image that is shared or saved: the picture as it stands, drawn alone by a picture
// creator of its own on a canvas that only its camera renders, off screen, and read back at the
// picture's size on screen. Nothing is kept between requests.
class ScreenshotManager final : public SingletonComponent<ScreenshotManager> {
public:
    // The callback owns the image; it gets none when the picture could not be drawn.
    using TextureCallback = Delegate<void(std::unique_ptr<Texture2D>)>;

    // One sample per pixel: drawn through the multisampled band, the largest picture took
    // two and a half times as long on a small machine, for edges that are shared at the
    // size they have on screen.
    static constexpr int kAntiAliasing = 1;

    // Scene settings. The creator's parent is the frame the picture is fitted into, centred on
    // a canvas that covers the screen.
    WeakHandle<Camera> screenshotCamera;
    WeakHandle<Canvas> screenshotCanvas;
    WeakHandle<PictureCreator> pictureCreator;

    // Draws the level (its file data loaded) at the end of this frame and hands the image to the
    // callback. Each request draws its own level for its own callback, however many come in
    // one frame.
    void GetShareableTexture(LevelData* level, TextureCallback callback);

    // The screen pixels the picture covers: the picture fitted into the frame, times the
    // canvas's scale factor, centred on the screen, and kept inside it.
    static PixelRect CaptureRect(Vector2 frame, int pictureWidth, int pictureHeight,
                                 float scaleFactor, int screenWidth, int screenHeight);

    // The off-screen target; it follows the window's size at every capture.
    const std::shared_ptr<RenderTexture>& RenderTarget() const { return renderTarget_; }

protected:
    void OnInitialize() override;

private:
    Routine CaptureAtEndOfFrame(LevelData* level, TextureCallback callback);
    std::unique_ptr<Texture2D> Capture(LevelData* level);
    bool FollowWindowSize();
    PixelRect DrawPicture(LevelData& level);
    void AlignToPixels(RectTransform& creator, PixelRect rect, int screenWidth, int screenHeight);
    static std::unique_ptr<Texture2D> ReadBack(RenderTexture& target, PixelRect rect);

    std::shared_ptr<RenderTexture> renderTarget_;
};

}  // namespace tessera
