#pragma once

#include <string>
#include <vector>

#include "ads/BannerPosition.h"
#include "ads/BannerSize.h"

namespace tessera {

// Settings of the primary ad network, one Config per platform; the properties read the running
// platform's values, ids without surrounding white space.
struct AdMobConfig {
    struct Config {
        std::string appId;
        std::string bannerUnitId;
        std::string interstitialUnitId;
        std::string rewardUnitId;
        bool showBannerOnStart = false;
        std::vector<std::string> deviceTestIds;
        BannerSize bannerSize = BannerSize::Banner;
        BannerPosition bannerPosition = BannerPosition::Bottom;
    };

    Config androidConfig;
    Config iosConfig;
    bool isChildDirected = false;

    std::string AppId() const;
    std::string BannerPlacementId() const;
    std::string InterstitialPlacementId() const;
    std::string RewardPlacementId() const;
    bool ShowBannerOnStart() const;
    BannerSize GetBannerSize() const;
    BannerPosition GetBannerPosition() const;
    const std::vector<std::string>& DeviceTestIds() const;

private:
    const Config& Current() const;
};

}  // namespace tessera
