#pragma once

#include "ads/BannerPosition.h"
#include "engine/runtime/Subscription.h"
#include "engine/ui/Rect.h"
#include "ui/UIComponent.h"

namespace tessera {

// Keeps an element's content out of the display's cut-outs and, when asked, clear of the banner
// ad, by moving its upper and lower edges in. Screens inherit it.
class AdjustRectForSafeArea : public UIComponent {
public:
    // Scene setting: also make room for the banner ad.
    bool adjustForBannerAd = false;

    // Depths in screen pixels kept free at the top and at the bottom of the screen.
    struct Insets {
        float top = 0;
        float bottom = 0;
    };
    // The screen's y runs upward, so the top cut-out lies above the safe area's upper edge.
    static Insets InsetsFor(Rect safeArea, float screenHeight, float bannerHeight,
                            BannerPosition bannerPosition);

    void Adjust();

protected:
    void OnStart() override;

private:
    void OnAdsInitialized();

    // The manager outlives screens; a handler left behind would call a destroyed element.
    Subscription adsInitialized_;
};

}  // namespace tessera
