#include <gtest/gtest.h>

#include <memory>

#include "LoopbackServer.h"
#include "Player.h"
#include "WebRequestWait.h"
#include "ads/MobileAdsManager.h"
#include "ads/MobileAdsSettings.h"
#include "app/GameScene.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/HeadlessPlatform.h"
#include "support/TempDir.h"

namespace tessera::testing {
namespace {

// The shipped ads settings with the probe and the region check aimed at a loopback server that
// places the player inside the area where consent is asked.
class ConsentPlayTest : public ::testing::Test {
protected:
    ConsentPlayTest() {
        server.server.Get("/", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("online", "text/plain");
        });
        server.server.Get(
            "/getconfig/pubvendors", [](const httplib::Request&, httplib::Response& response) {
                response.set_content("{\"is_request_in_eea_or_unknown\":true}", "application/json");
            });
        server.Start();
        WebRequest::SetPlainHttpAllowedOnLoopback(true);
    }
    ~ConsentPlayTest() override {
        player.reset();
        platform.reset();
        WebRequest::SetPlainHttpAllowedOnLoopback(false);
        MobileAdsSettings::Unload();
    }

    void StartGame() {
        platform = std::make_unique<HeadlessPlatform>(
            HeadlessPlatform::Options{.resourcesRoot = TESSERA_ASSETS_DIR,
                                      .persistentDataPath = data.Path(),
                                      .render = true,
                                      .screenWidth = 540,
                                      .screenHeight = 960,
                                      .antiAliasing = 1});
        MobileAdsSettings::Unload();
        MobileAdsSettings::Instance().connectivityProbeUrl = server.Url("/");
        MobileAdsSettings::Instance().regionCheckUrl = server.Url("/getconfig/pubvendors");
        GameScene::Build(platform->GetScene());
        player = std::make_unique<Player>(*platform, TESSERA_E2E_SHOTS_DIR "/consent");
    }

    LoopbackServer server;
    TempDir data;
    std::unique_ptr<HeadlessPlatform> platform;
    std::unique_ptr<Player> player;
};

TEST_F(ConsentPlayTest, PlayerInTheAreaIsAskedOnceAndTheAnswerStartsTheAds) {
    StartGame();
    ASSERT_TRUE(RunFramesUntil(*platform, [this] { return player->TopPopupId() == "consent"; }));
    ASSERT_TRUE(player->Settle());
    player->Shot("consent_popup");
    MobileAdsManager* ads = MobileAdsManager::Instance();
    EXPECT_FALSE(ads->IsInitialized());

    ASSERT_TRUE(player->TapNamed("personalized_button"));
    EXPECT_EQ(player->TopPopupId(), "");
    EXPECT_TRUE(ads->IsInitialized());
    EXPECT_EQ(ads->GetConsentStatus(), ConsentStatus::Personalized);
    // The answer starts the first loads on the desktop's test-ad network.
    EXPECT_NE(ads->InterstitialAdState(), AdState::None);
    EXPECT_NE(ads->RewardAdState(), AdState::None);
    EXPECT_EQ(player->CurrentScreenId(), "main");
}

}  // namespace
}  // namespace tessera::testing
