/*
 * Fills the ads settings from a JSON object and answers which network serves each kind of ad. Read
 * walks the top level and hands each nested section to a helper, which finds its object, wraps it
 * in a SettingsReader of its own and copies the values into the caller's struct in place. A
 * section that is not found leaves its struct untouched. The getters then pick a platform's
 * PlatformSettings and compare its network ids with DisabledNetworkId. They cache nothing, so they
 * follow whatever the fields hold at the time of the call.
 */
#include "ads/MobileAdsSettings.h"

#include "ads/RunningPlatform.h"
#include "core/SettingsReader.h"

namespace tessera {

namespace {

constexpr const char* kWhere = MobileAdsSettings::kSettingsFile;

// An enum stored as its number; a number outside the enum keeps the default.
template <class Enum>
void ReadEnum(const SettingsReader& reader, const char* key, Enum& field, int last) {
    // Starting from the field's present value means that a Read which leaves number alone ends up
    // writing the same value back.
    int number = static_cast<int>(field);
    reader.Read(key, number);
    // last must be the enum's highest value, and the values must run from 0 without gaps, since
    // only the two ends are checked. With last at 3, the numbers 0 to 3 pass, while -1 and 4 are
    // warned about and dropped.
    if (number < 0 || number > last) {
        Log::Warning("The setting \"" + std::string(key) + "\" in " + reader.Where() +
                     " should be between 0 and " + std::to_string(last) + "; keeping its default");
        return;
    }
    field = static_cast<Enum>(number);
}

void ReadPlatform(const SettingsReader& parent, const char* key, PlatformSettings& platform) {
    const nlohmann::json* object = parent.Object(key);
    if (!object) {
        return;
    }
    const SettingsReader reader(*object, parent.Where() + " " + key);
    reader.Read("bannerNetworkId", platform.bannerNetworkId);
    reader.Read("interstitialNetworkId", platform.interstitialNetworkId);
    reader.Read("rewardNetworkId", platform.rewardNetworkId);
}

void ReadTestIds(const SettingsReader& reader, std::vector<std::string>& ids) {
    const nlohmann::json* list = reader.List("deviceTestIds");
    if (!list) {
        return;
    }
    // A list that is found replaces the earlier ids instead of adding to them, and entries that
    // are not strings are skipped: ["a", 5, "b"] gives a and b.
    ids.clear();
    for (const nlohmann::json& id : *list) {
        if (id.is_string()) {
            ids.push_back(id.get<std::string>());
        }
    }
}

void ReadAdMobPlatform(const SettingsReader& parent, const char* key, AdMobConfig::Config& config) {
    const nlohmann::json* object = parent.Object(key);
    if (!object) {
        return;
    }
    // The name grows with the nesting, so a warning can say where it arose: AdMob's iOS section is
    // called "settings/MobileAdsSettings adMobConfig iosConfig".
    const SettingsReader reader(*object, parent.Where() + " " + key);
    reader.Read("appId", config.appId);
    reader.Read("bannerUnitId", config.bannerUnitId);
    reader.Read("interstitialUnitId", config.interstitialUnitId);
    reader.Read("rewardUnitId", config.rewardUnitId);
    reader.Read("showBannerOnStart", config.showBannerOnStart);
    ReadTestIds(reader, config.deviceTestIds);
    ReadEnum(reader, "bannerSize", config.bannerSize, static_cast<int>(BannerSize::SmartBanner));
    ReadEnum(reader, "bannerPosition", config.bannerPosition,
             static_cast<int>(BannerPosition::BottomRight));
}

void ReadAdMob(const SettingsReader& parent, AdMobConfig& config) {
    const nlohmann::json* object = parent.Object("adMobConfig");
    if (!object) {
        return;
    }
    const SettingsReader reader(*object, parent.Where() + " adMobConfig");
    ReadAdMobPlatform(reader, "androidConfig", config.androidConfig);
    ReadAdMobPlatform(reader, "iosConfig", config.iosConfig);
    reader.Read("isChildDirected", config.isChildDirected);
}

void ReadZelvoPlatform(const SettingsReader& parent, const char* key,
                       ZelvoAdsConfig::Config& config) {
    const nlohmann::json* object = parent.Object(key);
    if (!object) {
        return;
    }
    const SettingsReader reader(*object, parent.Where() + " " + key);
    reader.Read("gameId", config.gameId);
    reader.Read("bannerPlacement", config.bannerPlacement);
    reader.Read("interstitialPlacement", config.interstitialPlacement);
    reader.Read("rewardPlacement", config.rewardPlacement);
    reader.Read("showBannerOnAppStart", config.showBannerOnAppStart);
    ReadEnum(reader, "bannerPosition", config.bannerPosition,
             static_cast<int>(BannerPosition::BottomRight));
}

void ReadZelvo(const SettingsReader& parent, ZelvoAdsConfig& config) {
    const nlohmann::json* object = parent.Object("zelvoAdsConfig");
    if (!object) {
        return;
    }
    const SettingsReader reader(*object, parent.Where() + " zelvoAdsConfig");
    ReadZelvoPlatform(reader, "androidConfig", config.androidConfig);
    ReadZelvoPlatform(reader, "iosConfig", config.iosConfig);
    reader.Read("enableTestAds", config.enableTestAds);
    reader.Read("bannerHeight", config.bannerHeight);
}

}  // namespace

const PlatformSettings& MobileAdsSettings::CurrentPlatformSettings() const {
    // SelectForRunningPlatform returns its first argument, so iosSettings is read from the file
    // but does not affect the getters below.
    return SelectForRunningPlatform(androidSettings, iosSettings);
}

bool MobileAdsSettings::AreBannerAdsEnabled() const {
    // Compares the text: only the exact id "None" switches banners off, and any other id, even an
    // empty one, counts as enabled. adsEnabled plays no part in the answer.
    return SelectedBannerAdNetworkId() != DisabledNetworkId;
}

bool MobileAdsSettings::AreInterstitialAdsEnabled() const {
    return SelectedInterstitialAdNetworkId() != DisabledNetworkId;
}

bool MobileAdsSettings::AreRewardAdsEnabled() const {
    return SelectedRewardAdNetworkId() != DisabledNetworkId;
}

const std::string& MobileAdsSettings::SelectedBannerAdNetworkId() const {
    return CurrentPlatformSettings().bannerNetworkId;
}

const std::string& MobileAdsSettings::SelectedInterstitialAdNetworkId() const {
    return CurrentPlatformSettings().interstitialNetworkId;
}

const std::string& MobileAdsSettings::SelectedRewardAdNetworkId() const {
    return CurrentPlatformSettings().rewardNetworkId;
}

void MobileAdsSettings::Read(const nlohmann::json& json) {
    const SettingsReader reader(json, kWhere);
    reader.Read("adsEnabled", adsEnabled);
    ReadEnum(reader, "consentSetting", consentSetting,
             static_cast<int>(ConsentSetting::RequireAll));
    ReadPlatform(reader, "androidSettings", androidSettings);
    ReadPlatform(reader, "iosSettings", iosSettings);
    ReadAdMob(reader, adMobConfig);
    ReadZelvo(reader, zelvoAdsConfig);
    reader.Read("connectivityProbeUrl", connectivityProbeUrl);
    reader.Read("regionCheckUrl", regionCheckUrl);
}

}  // namespace tessera
