#pragma once

#include "engine/mobile_ads/AdCanvasStyle.h"
#include "engine/mobile_ads/HouseAdSource.h"
#include "engine/mobile_ads/Presenter.h"
#include "engine/runtime/GameObject.h"

namespace tessera {

class AdPictureFit;
class Button;
class RawImage;
class Text;

// The widgets of an interstitial or reward ad: a surface over the whole screen that takes every
// tap, a small "Ad" label, the reward's countdown, the close button in the top-right corner, and
// a card with the picture, its name and the button that opens it. Built once, hidden between
// ads.
class FullScreenAdView {
public:
    FullScreenAdView(GameObject* parent, const AdCanvasStyle& style);

    void Show(FullScreenAdKind kind);
    void Hide();
    void SetCountdown(int secondsLeft);
    void SetCloseAllowed(bool allowed);
    // Whether a tap on the picture or its button opens it now.
    void SetOpenable(bool openable);
    void SetAd(const HouseAd& ad);
    // Lets go of the picture's texture.
    void ClearAd();
    // The longest side the picture can take on screen, in target pixels.
    float PictureRoomPixels() const;

    GameObject* Root() const { return root_; }
    Button* CloseButton() const { return close_; }
    Button* PictureButton() const { return pictureButton_; }
    Button* OpenButton() const { return openButton_; }
    Text* Countdown() const { return countdown_; }
    Text* Title() const { return title_; }
    RawImage* Picture() const { return picture_; }

private:
    void BuildTop(const AdCanvasStyle& style);
    void BuildCard(const AdCanvasStyle& style);

    GameObject* root_ = nullptr;
    Button* close_ = nullptr;
    GameObject* countdownPill_ = nullptr;
    Text* countdown_ = nullptr;
    GameObject* card_ = nullptr;
    GameObject* frame_ = nullptr;
    Button* pictureButton_ = nullptr;
    RawImage* picture_ = nullptr;
    AdPictureFit* fit_ = nullptr;
    Text* title_ = nullptr;
    Button* openButton_ = nullptr;
};

}  // namespace tessera
