#pragma once

#include <string>

namespace tessera {

// Which ad network serves each kind of ad on one platform: one of MobileAdsSettings' network ids.
struct PlatformSettings {
    std::string bannerNetworkId;
    std::string interstitialNetworkId;
    std::string rewardNetworkId;
};

}  // namespace tessera
