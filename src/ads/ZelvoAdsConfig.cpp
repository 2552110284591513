/*
 * Answers the banner position from the Android Config, whatever iosConfig holds.
 */
#include "ads/ZelvoAdsConfig.h"

#include "ads/RunningPlatform.h"

namespace tessera {

BannerPosition ZelvoAdsConfig::GetBannerPosition() const {
    return SelectForRunningPlatform(androidConfig, iosConfig).bannerPosition;
}

}  // namespace tessera
