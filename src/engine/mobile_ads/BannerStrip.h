#pragma once

#include "engine/mobile_ads/AdCanvasStyle.h"
#include "engine/mobile_ads/BannerFormat.h"
#include "engine/mobile_ads/HouseAdSource.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/WeakHandle.h"

namespace tessera {

class AdPictureFit;
class RectTransform;
class Button;
class Image;
class RawImage;
class Text;

// One banner on screen: a rounded strip at its anchor, as tall as its format is on this screen,
// with a small picture, its name, "Colour it next" and a small "Ad" label; the whole strip is
// one button. Tall formats stack the picture above the texts.
class BannerStrip {
public:
    // `canvasSize` in reference units; `scaleFactor` target pixels per unit.
    BannerStrip(GameObject* parent, const BannerLayout& layout, Vector2 canvasSize,
                float scaleFactor, const AdCanvasStyle& style);
    BannerStrip(const BannerStrip&) = delete;
    BannerStrip& operator=(const BannerStrip&) = delete;
    ~BannerStrip();

    // Width over height of a banner format; 0 for one as wide as the screen.
    static float Aspect(BannerFormat format);

    void SetAd(const HouseAd& ad);
    // The picture's longest side on screen, in target pixels.
    int PicturePixels() const { return picturePixels_; }

    GameObject* Root() const { return root_.Get(); }
    Button* GetButton() const { return button_; }
    Text* Title() const { return title_; }
    RawImage* Picture() const { return picture_; }

private:
    void BuildRow(GameObject* strip, Vector2 size, const AdCanvasStyle& style);
    void BuildStack(GameObject* strip, Vector2 size, const AdCanvasStyle& style);
    void BuildPicture(RectTransform* frame, const AdCanvasStyle& style);
    void BuildAdLabel(GameObject* strip, float height, const AdCanvasStyle& style);

    WeakHandle<GameObject> root_;
    Button* button_ = nullptr;
    Image* placeholder_ = nullptr;
    Color placeholderColor_;
    RawImage* picture_ = nullptr;
    AdPictureFit* fit_ = nullptr;
    Text* title_ = nullptr;
    int picturePixels_ = 0;
    float scaleFactor_ = 1;
};

}  // namespace tessera
