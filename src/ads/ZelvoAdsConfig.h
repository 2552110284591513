#pragma once

#include <string>

#include "ads/BannerPosition.h"

namespace tessera {

// Settings of the second ad network, one Config per platform.
struct ZelvoAdsConfig {
    struct Config {
        std::string gameId;
        std::string bannerPlacement;
        std::string interstitialPlacement;
        std::string rewardPlacement;
        bool showBannerOnAppStart = false;
        BannerPosition bannerPosition = BannerPosition::Bottom;
    };

    Config androidConfig;
    Config iosConfig;
    bool enableTestAds = false;
    // Density-independent units.
    float bannerHeight = 50.0f;

    BannerPosition GetBannerPosition() const;
};

}  // namespace tessera
