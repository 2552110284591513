#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameStart.h"
#include "LoopbackServer.h"
#include "Player.h"
#include "WebRequestWait.h"
#include "ads/AdsLog.h"
#include "ads/MobileAdsManager.h"
#include "ads/MobileAdsSettings.h"
#include "app/program/GameScene.h"
#include "currency/CurrencyManager.h"
#include "engine/mobile_ads/AdNetwork.h"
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
        AdsLog::SetSink({});
        player.reset();
        platform.reset();
        WebRequest::SetPlainHttpAllowedOnLoopback(false);
        MobileAdsSettings::Unload();
    }

    // The probe aimed at a port nobody listens on: the player is offline.
    void StartGameOffline() {
        LoopbackServer closed;
        closed.Start();
        const std::string url = closed.Url("/");
        closed.server.stop();
        StartGame("offline", url);
    }

    void StartGame(const std::string& run, const std::string& probeUrl = {}) {
        player.reset();
        platform.reset();
        platform = NewGamePlatform(data.Path());
        MobileAdsSettings::Unload();
        MobileAdsSettings::Instance().connectivityProbeUrl =
            probeUrl.empty() ? server.Url("/") : probeUrl;
        MobileAdsSettings::Instance().regionCheckUrl = server.Url("/getconfig/pubvendors");
        GameScene::Build(platform->GetScene());
        player = std::make_unique<Player>(
            *platform, std::filesystem::path(TESSERA_E2E_SHOTS_DIR) / "consent" / run);
        AdsLog::SetSink([this](LogType, const std::string& tag, const std::string& message) {
            adsLines.push_back("[" + tag + "] " + message);
        });
    }

    std::size_t AdsLinesStartingWith(const std::string& start) const {
        return static_cast<std::size_t>(
            std::count_if(adsLines.begin(), adsLines.end(),
                          [&](const std::string& line) { return line.rfind(start, 0) == 0; }));
    }

    void OpenPicture(const std::string& id) {
        ASSERT_TRUE(player->ShowCategory("Animals"));
        ASSERT_TRUE(player->TapTile(id));
        ASSERT_EQ(player->CurrentScreenId(), "game");
    }

    // Waits, in frames and the network's real time, until the ad of that kind has loaded.
    bool WaitUntilLoaded(AdState (MobileAdsManager::*state)() const) {
        MobileAdsManager* ads = MobileAdsManager::Instance();
        return RunFramesUntil(*platform, [&] { return (ads->*state)() == AdState::Loaded; }) &&
               player->Settle();
    }

    GameObject* FullScreenAd() const { return player->Find("full_screen_ad"); }
    bool CloseAd() { return player->TapNamed("close", FullScreenAd()); }
    static int Hints() { return CurrencyManager::Instance()->GetAmount("hints"); }

    LoopbackServer server;
    TempDir data;
    std::unique_ptr<HeadlessPlatform> platform;
    std::unique_ptr<Player> player;
    std::vector<std::string> adsLines;
};

TEST_F(ConsentPlayTest, PlayerInTheAreaIsAskedOnceAndTheAnswerStartsTheAds) {
    StartGame("asked");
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

TEST_F(ConsentPlayTest, ConsentRewardsAnInterstitialARestartAndAnOfflineStart) {
    StartGame("journey");
    ASSERT_TRUE(RunFramesUntil(*platform, [this] { return player->TopPopupId() == "consent"; }));
    ASSERT_TRUE(player->Settle());
    ASSERT_TRUE(player->TapNamed("non_personalized_button"));
    MobileAdsManager* ads = MobileAdsManager::Instance();
    ASSERT_TRUE(ads->IsInitialized());
    EXPECT_EQ(ads->GetConsentStatus(), ConsentStatus::NonPersonalized);

    // Level start 1. Two hints leave one, which brings the reward button out; the view moved in
    // between, so the second is a hint of its own.
    ASSERT_NO_FATAL_FAILURE(OpenPicture("frog01"));
    ASSERT_TRUE(player->TapNamed("hint_button"));
    platform->PressKey(KeyCode::Minus);
    ASSERT_TRUE(player->Settle());
    ASSERT_TRUE(player->TapNamed("hint_button"));
    ASSERT_EQ(Hints(), 1);
    ASSERT_TRUE(WaitUntilLoaded(&MobileAdsManager::RewardAdState));
    ASSERT_TRUE(player->Find("reward_ad_button"));

    // Closed before its countdown ends, the reward ad pays nothing.
    ASSERT_TRUE(player->TapNamed("reward_ad_button"));
    ASSERT_TRUE(FullScreenAd());
    platform->RunFor(1.0f);
    player->Shot("reward_ad_counting_down");
    // Escape closes it, as a phone's back button would, and leaves the screens alone.
    platform->PressKey(KeyCode::Escape);
    platform->RunFrame();
    EXPECT_EQ(player->CurrentScreenId(), "game");
    ASSERT_TRUE(
        RunFramesUntil(*platform, [&] { return ads->RewardAdState() != AdState::Showing; }));
    ASSERT_TRUE(player->Settle());
    EXPECT_EQ(FullScreenAd(), nullptr);
    EXPECT_EQ(Hints(), 1);
    EXPECT_NE(player->TopPopupId(), "reward_granted");

    // Watched to the end, it pays the button's amount once and says so.
    ASSERT_TRUE(WaitUntilLoaded(&MobileAdsManager::RewardAdState));
    ASSERT_TRUE(player->TapNamed("reward_ad_button"));
    platform->RunFor(5.1f);
    ASSERT_TRUE(RunFramesUntil(*platform, [] { return Hints() != 1; }));
    player->Shot("reward_ad_watched");
    ASSERT_TRUE(CloseAd());
    ASSERT_TRUE(
        RunFramesUntil(*platform, [&] { return player->TopPopupId() == "reward_granted"; }));
    ASSERT_TRUE(player->Settle());
    player->Shot("reward_granted_popup");
    ASSERT_TRUE(player->TapNamed("ok_button"));
    platform->RunFor(1.0f);
    EXPECT_EQ(Hints(), 4);
    // Every load after the answer asks for ads that are not personalised, once per request.
    const AdNetwork* network = ads->adNetwork.Get();
    ASSERT_TRUE(network);
    ASSERT_FALSE(network->ReceivedRequests().empty());
    for (const AdNetwork::ReceivedRequest& received : network->ReceivedRequests()) {
        const auto& extras = received.request.Extras();
        EXPECT_EQ(std::count(extras.begin(), extras.end(), AdRequest::ExtraEntry{"npa", "1"}), 1)
            << received.unitId;
    }

    // Level starts 2 and 3: the third shows an interstitial, which only closes after its delay
    // and leaves the player on the colouring screen.
    ASSERT_TRUE(player->TapNamed("back_button"));
    ASSERT_NO_FATAL_FAILURE(OpenPicture("butterfly01"));
    EXPECT_EQ(FullScreenAd(), nullptr);
    ASSERT_TRUE(player->TapNamed("back_button"));
    ASSERT_TRUE(WaitUntilLoaded(&MobileAdsManager::InterstitialAdState));
    ASSERT_TRUE(player->ShowCategory("Animals"));
    ASSERT_TRUE(player->TapTile("bee01"));
    ASSERT_TRUE(FullScreenAd());
    ASSERT_TRUE(player->Settle());
    player->Shot("interstitial");
    EXPECT_EQ(ads->InterstitialAdState(), AdState::Shown);
    // The ad takes the keyboard: no hint is spent beneath it, and Escape neither closes it
    // before its delay nor goes back from the colouring screen.
    const int hints = Hints();
    platform->PressKey(KeyCode::H);
    platform->PressKey(KeyCode::Escape);
    ASSERT_TRUE(player->Settle());
    EXPECT_EQ(Hints(), hints);
    EXPECT_TRUE(FullScreenAd());
    EXPECT_EQ(player->CurrentScreenId(), "game");
    platform->RunFor(2.1f);
    ASSERT_TRUE(CloseAd());
    ASSERT_TRUE(player->Settle());
    EXPECT_EQ(FullScreenAd(), nullptr);
    EXPECT_EQ(player->CurrentScreenId(), "game");

    // A restart keeps the answer and asks nothing.
    StartGame("restarted");
    bool asked = false;
    ASSERT_TRUE(RunFramesUntil(*platform, [&] {
        asked = asked || player->TopPopupId() == "consent";
        return MobileAdsManager::Instance()->IsInitialized();
    }));
    EXPECT_FALSE(asked);
    EXPECT_EQ(MobileAdsManager::Instance()->GetConsentStatus(), ConsentStatus::NonPersonalized);

    // Offline: the probe tries again every ten seconds and the game plays on without ads.
    StartGameOffline();
    const std::string networkError = "[MobileAdsManager] Network error: ";
    ASSERT_TRUE(RunFramesUntil(*platform, [&] { return AdsLinesStartingWith(networkError) == 1; }));
    platform->RunFor(9.5f);
    EXPECT_EQ(AdsLinesStartingWith(networkError), 1u);
    ASSERT_TRUE(RunFramesUntil(*platform, [&] { return AdsLinesStartingWith(networkError) == 2; }));
    ASSERT_TRUE(player->Settle());
    ASSERT_NO_FATAL_FAILURE(OpenPicture("ladybug01"));
    ASSERT_TRUE(player->TapNamed("hint_button"));
    EXPECT_EQ(Hints(), 3);
    EXPECT_FALSE(MobileAdsManager::Instance()->IsInitialized());
    EXPECT_FALSE(MobileAdsManager::Instance()->ShowInterstitialAd());
    EXPECT_EQ(FullScreenAd(), nullptr);
    player->Shot("offline_colouring");
}

}  // namespace
}  // namespace tessera::testing
