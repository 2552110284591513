#pragma once

#include <memory>

#include "core/SingletonComponent.h"
#include "engine/render/PixelRect.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Callback.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/WeakHandle.h"

namespace tessera {

class Camera;
class Canvas;
class LevelData;
class PictureCreator;
class RectTransform;

// Makes the image that is shared or saved: the picture as it stands, drawn alone by a picture
// creator of its own on a canvas that only its camera renders, off screen, at the picture's own
// resolution whatever the window's size. Nothing is kept between requests.
class ScreenshotManager final : public SingletonComponent<ScreenshotManager> {
public:
    // The callback owns the image; it gets none when the picture could not be drawn.
    using TextureCallback = Delegate<void(std::unique_ptr<Texture2D>)>;

    // One sample per pixel: the image is drawn at the picture's own resolution or larger, where
    // its edges are as fine as the picture's pixels.
    static constexpr int kAntiAliasing = 1;
    // A small picture is enlarged until its long side has this many pixels, so a share is
    // never a thumbnail; no image is larger than kLongestSide on its long side.
    static constexpr int kShortestLongSide = 1080;
    static constexpr int kLongestSide = 4096;

    // Scene settings. Only the camera renders the canvas; the creator is placed over the whole
    // target at each capture, wherever its parent puts it.
    WeakHandle<Camera> screenshotCamera;
    WeakHandle<Canvas> screenshotCanvas;
    WeakHandle<PictureCreator> pictureCreator;

    // Draws the level (its file data loaded) at the end of this frame and hands the image to the
    // callback. Each request draws its own level for its own callback, however many come in
    // one frame.
    void GetShareableTexture(LevelData* level, TextureCallback callback);

    // The image's size for a picture of the given size: the picture's own, enlarged to
    // kShortestLongSide or reduced to kLongestSide on its long side, keeping its proportions.
    static PixelRect ImageRect(int pictureWidth, int pictureHeight);

    // The off-screen target; it takes the size of each image it draws.
    const std::shared_ptr<RenderTexture>& RenderTarget() const { return renderTarget_; }

protected:
    void OnInitialize() override;

private:
    Routine CaptureAtEndOfFrame(LevelData* level, TextureCallback callback);
    std::unique_ptr<Texture2D> Capture(LevelData* level);
    void FitTargetTo(PixelRect image);
    void DrawPicture(LevelData& level, PixelRect image);
    static std::unique_ptr<Texture2D> ReadBack(RenderTexture& target, PixelRect rect);

    std::shared_ptr<RenderTexture> renderTarget_;
};

}  // namespace tessera
