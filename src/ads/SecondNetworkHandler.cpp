#include "ads/SecondNetworkHandler.h"

#include <cmath>

#include "ads/MobileAdsSettings.h"
#include "engine/ui/Display.h"

namespace tessera {

void SecondNetworkHandler::DoInitialize() {
    Log("Initializing Zelvo Ads");
    LogError("Zelvo Ads has not been setup in Mobile Ads Settings");
}

float SecondNetworkHandler::DoGetBannerHeightInPixels() {
    const float dips = MobileAdsSettings::Instance().zelvoAdsConfig.bannerHeight;
    // nearbyint rounds a half to the even neighbour in the default rounding mode.
    return std::nearbyint(dips * Display::Dpi() / 160.0f);
}

BannerPosition SecondNetworkHandler::DoGetBannerPosition() {
    return MobileAdsSettings::Instance().zelvoAdsConfig.GetBannerPosition();
}

}  // namespace tessera
