/*
 * Fills settings by hand or from JSON and checks what the accessors make of them: which ad kinds
 * are on, how a placement id is trimmed, and which default survives a bad value. No handler or
 * network runs here, so a failure points at the settings code or its data. The last test parses
 * the settings file in the assets directory, so an edit to that file can break it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "LogCapture.h"
#include "ads/MobileAdsSettings.h"

namespace tessera::testing {
namespace {

TEST(MobileAdsSettingsTest, AKindIsOnUnlessItsNetworkIsExactlyNone) {
    struct Case {
        const char* name;
        PlatformSettings ids;
        bool banner, interstitial, reward;
    };
    const Case cases[] = {
        {"reward off", {"AdMob", "AdMob", "None"}, true, true, false},
        {"never set", {"", "", ""}, true, true, true},
        {"case matters", {"none", "None", "NONE"}, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MobileAdsSettings settings;
        settings.androidSettings = c.ids;
        // With each iOS id at "None", an accessor that read this block would report its kind off,
        // so the true results can only come from the Android ids.
        settings.iosSettings = {"None", "None", "None"};
        EXPECT_EQ(settings.AreBannerAdsEnabled(), c.banner);
        EXPECT_EQ(settings.AreInterstitialAdsEnabled(), c.interstitial);
        EXPECT_EQ(settings.AreRewardAdsEnabled(), c.reward);
    }
}

TEST(MobileAdsSettingsTest, PlacementIdsLoseSurroundingWhiteSpace) {
    MobileAdsSettings settings;
    settings.adMobConfig.androidConfig.appId = "\tapp-1 ";
    settings.adMobConfig.androidConfig.rewardUnitId = "reward-7\r\n";
    // White space alone trims down to an empty id.
    settings.adMobConfig.androidConfig.bannerUnitId = "  ";
    EXPECT_EQ(settings.adMobConfig.AppId(), "app-1");
    EXPECT_EQ(settings.adMobConfig.RewardPlacementId(), "reward-7");
    EXPECT_EQ(settings.adMobConfig.BannerPlacementId(), "");
}

TEST(MobileAdsSettingsTest, ReadsAuthoredValuesAndKeepsDefaultsForBadOnes) {
    LogCapture log;
    MobileAdsSettings settings;
    // A bad value costs only itself: 9 lies outside 0 to 2, the network id 3 is no string, and the
    // 2 among the test devices is dropped, while their neighbours are still read.
    settings.Read(nlohmann::json::parse(R"({
        "adsEnabled": true,
        "consentSetting": 9,
        "androidSettings": {"bannerNetworkId": "ZelvoAds", "rewardNetworkId": 3},
        "adMobConfig": {"androidConfig": {"bannerPosition": 1, "bannerSize": 4,
                                          "deviceTestIds": ["a", 2, "b"]}},
        "zelvoAdsConfig": {"bannerHeight": 90, "androidConfig": {"bannerPosition": 2}},
        "regionCheckUrl": "https://127.0.0.1:1/getconfig/pubvendors"
    })"));

    EXPECT_TRUE(settings.adsEnabled);
    EXPECT_EQ(settings.consentSetting, ConsentSetting::NotRequired);
    EXPECT_EQ(settings.SelectedBannerAdNetworkId(), "ZelvoAds");
    // The empty default stays, and an empty id still counts as on, since only "None" turns a kind
    // off.
    EXPECT_EQ(settings.SelectedRewardAdNetworkId(), "");
    EXPECT_EQ(settings.adMobConfig.GetBannerPosition(), BannerPosition::TopLeft);
    EXPECT_EQ(settings.adMobConfig.GetBannerSize(), BannerSize::SmartBanner);
    EXPECT_EQ(settings.adMobConfig.DeviceTestIds(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(settings.zelvoAdsConfig.bannerHeight, 90.0f);
    EXPECT_EQ(settings.zelvoAdsConfig.GetBannerPosition(), BannerPosition::TopRight);
    EXPECT_EQ(settings.regionCheckUrl, "https://127.0.0.1:1/getconfig/pubvendors");
    EXPECT_TRUE(log.Contains(LogType::Warning,
                             "The setting \"consentSetting\" in settings/MobileAdsSettings should "
                             "be between 0 and 2; keeping its default"));
}

TEST(MobileAdsSettingsTest, ShippedSettingsAskConsentInTheAreaAndShowNoBanner) {
    std::ifstream file(std::string(TESSERA_ASSETS_DIR) + "/settings/MobileAdsSettings.json");
    std::stringstream text;
    text << file.rdbuf();
    MobileAdsSettings settings;
    // A file that cannot be opened leaves the text empty, and parse then throws, so a wrong assets
    // path fails the test here.
    settings.Read(nlohmann::json::parse(text.str()));

    EXPECT_TRUE(settings.adsEnabled);
    EXPECT_EQ(settings.consentSetting, ConsentSetting::RequireOnlyInEEA);
    EXPECT_FALSE(settings.AreBannerAdsEnabled());
    EXPECT_EQ(settings.SelectedInterstitialAdNetworkId(), "AdMob");
    EXPECT_EQ(settings.SelectedRewardAdNetworkId(), "AdMob");
    // Searching backwards from position 0 can match only at the start, so 0 means the prefix is
    // there.
    EXPECT_EQ(settings.regionCheckUrl.rfind("https://", 0), 0u);
}

}  // namespace
}  // namespace tessera::testing
