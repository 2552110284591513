#pragma once

#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "ads/AdMobConfig.h"
#include "ads/ConsentSetting.h"
#include "ads/PlatformSettings.h"
#include "ads/ZelvoAdsConfig.h"
#include "core/SingletonSettings.h"

namespace tessera {

// The ads subsystem's authored settings (settings/MobileAdsSettings): whether ads run, when
// consent is needed, which network serves each kind of ad per platform, each network's ids, and
// the addresses of the connectivity probe and the region check.
class MobileAdsSettings : public SingletonSettings<MobileAdsSettings> {
public:
    static constexpr const char* kSettingsFile = "settings/MobileAdsSettings";
    static constexpr const char* DisabledNetworkId = "None";
    static constexpr const char* AdMobNetworkId = "AdMob";
    static constexpr const char* ZelvoAdsNetworkId = "ZelvoAds";
    static constexpr std::array<const char*, 3> NetworkIds = {DisabledNetworkId, AdMobNetworkId,
                                                              ZelvoAdsNetworkId};

    bool adsEnabled = false;
    ConsentSetting consentSetting = ConsentSetting::NotRequired;
    PlatformSettings androidSettings;
    PlatformSettings iosSettings;
    AdMobConfig adMobConfig;
    ZelvoAdsConfig zelvoAdsConfig;
    // Any answer from here, even an HTTP error, proves the device is online.
    std::string connectivityProbeUrl = "https://www.google.com/";
    // Answers whether the request comes from the European Economic Area; https only.
    std::string regionCheckUrl = "https://adservice.google.com/getconfig/pubvendors";

    const PlatformSettings& CurrentPlatformSettings() const;
    bool AreBannerAdsEnabled() const;
    bool AreInterstitialAdsEnabled() const;
    bool AreRewardAdsEnabled() const;
    const std::string& SelectedBannerAdNetworkId() const;
    const std::string& SelectedInterstitialAdNetworkId() const;
    const std::string& SelectedRewardAdNetworkId() const;

    void Read(const nlohmann::json& json);
};

}  // namespace tessera
