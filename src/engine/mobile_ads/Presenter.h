#pragma once

#include "engine/mobile_ads/BannerFormat.h"

namespace tessera {

enum class FullScreenAdKind { Interstitial, Reward };

// Draws the test ads. The network tells it what is on screen; it never decides anything itself,
// so the game's drawing and the headless stand-in behave alike. Main thread only.
class Presenter {
public:
    virtual ~Presenter() = default;

    virtual void BeginFullScreen(FullScreenAdKind kind) = 0;
    // Whole seconds until the reward is earned; 0 once it is.
    virtual void SetCountdown(int secondsLeft) = 0;
    virtual void SetCloseAllowed(bool allowed) = 0;
    virtual void EndFullScreen() = 0;

    virtual void ShowBanner(int bannerId, const BannerLayout& layout) = 0;
    virtual void HideBanner(int bannerId) = 0;
};

}  // namespace tessera
