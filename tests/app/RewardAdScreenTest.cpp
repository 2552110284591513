/*
 * Plays the hint reward flow in a headless, rendered game: hints run low, an offer appears, a tap
 * shows the ad, and the grant ends in a confirming popup. The fixture links the shipped assets
 * into a temporary folder, puts its own ads settings there and builds the real scene over it. A
 * fake ad network stands behind the ads manager, so the test itself decides when an ad loads,
 * shows, pays and closes. After each such event the game runs until its screen settles, and only
 * then are popups, texts and screenshots looked at.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "LoopbackServer.h"
#include "WebRequestWait.h"
#include "ads/FakeNetworkHandler.h"
#include "ads/MobileAdsManager.h"
#include "ads/MobileAdsSettings.h"
#include "app/program/GameScene.h"
#include "app/program/SettledScreen.h"
#include "currency/CurrencyManager.h"
#include "currency/NotEnoughCurrencyPopup.h"
#include "currency/RewardAdButton.h"
#include "currency/RewardAdGrantedPopup.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "levels/GameManager.h"
#include "support/TempDir.h"
#include "ui/PopupManager.h"
#include "ui/ScreenManager.h"

namespace tessera::testing {
namespace {

namespace fs = std::filesystem;

// Frame limit for each wait in Settle(), 3600 in all, so that waiting for a screen has an end.
constexpr int kMostFrames = 60 * 60;

// The shipped resources with the ads settings swapped for ones that reach a loopback probe and
// ask no consent, so the game's ads start headless and the test's network serves reward ads.
void WriteResources(const TempDir& root, const std::string& probeUrl) {
    const fs::path shipped = TESSERA_ASSETS_DIR;
    for (const auto& entry : fs::directory_iterator(shipped)) {
        // The settings folder must not be linked whole: the ads settings written below would then
        // land in the shipped assets.
        if (entry.path().filename() != "settings") {
            fs::create_directory_symlink(entry.path(), root.Path() / entry.path().filename());
        }
    }
    fs::create_directory(root.Path() / "settings");
    for (const auto& entry : fs::directory_iterator(shipped / "settings")) {
        // Left out here because linking it would make the write below go through the link into the
        // shipped file.
        if (entry.path().filename() != "MobileAdsSettings.json") {
            fs::create_symlink(entry.path(), root.Path() / "settings" / entry.path().filename());
        }
    }
    root.Write("settings/MobileAdsSettings.json",
               nlohmann::json{{"adsEnabled", true},
                              {"consentSetting", 0},
                              {"androidSettings",
                               {{"bannerNetworkId", "None"},
                                {"interstitialNetworkId", "None"},
                                {"rewardNetworkId", "AdMob"}}},
                              {"connectivityProbeUrl", probeUrl},
                              {"regionCheckUrl", probeUrl}}
                   .dump());
}

// Hidden objects included, which the scene's search by type skips.
GameObject* FindNamed(GameObject& root, const std::string& name) {
    // Depth first, the object itself before its children, so with duplicate names the first in
    // child order wins. Null means the name is nowhere below the root.
    if (root.Name() == name) {
        return &root;
    }
    for (const auto& child : root.Children()) {
        if (GameObject* found = FindNamed(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

// The whole game at phone size on the colouring screen, with the test's network behind the
// reward ads. Each step's screen is kept in the build's reward-shots folder.
class RewardAdScreenTest : public ::testing::Test {
protected:
    // The order matters: the server runs before its URL goes into the settings, and the settings
    // are written before the platform is built over that folder. Settings already loaded in this
    // process are dropped so that the new file is the one read.
    RewardAdScreenTest() {
        server.server.Get("/probe", [](const httplib::Request&, httplib::Response& response) {
            response.status = 204;
        });
        server.Start();
        WebRequest::SetPlainHttpAllowedOnLoopback(true);
        WriteResources(resources, server.Url("/probe"));
        MobileAdsSettings::Unload();
        platform = std::make_unique<HeadlessPlatform>(
            HeadlessPlatform::Options{.resourcesRoot = resources.Path(),
                                      .persistentDataPath = data.Path(),
                                      .render = true,
                                      .screenWidth = 540,
                                      .screenHeight = 960,
                                      .antiAliasing = 1});
        roots = GameScene::Build(platform->GetScene());
        // Set before the first frame runs, because the manager asks for its handler while it
        // initializes. The manager owns the handler; the fixture keeps only a plain pointer, which
        // is good for as long as the manager holds it.
        MobileAdsManager::Instance()->handlerFactory =
            [this](const std::string&) -> std::unique_ptr<AdNetworkHandler> {
            auto handler = std::make_unique<FakeNetworkHandler>("AdMob");
            fake = handler.get();
            return handler;
        };
        fs::create_directories(shots);
    }

    ~RewardAdScreenTest() override {
        // Left to member destruction, the game would still be alive while the settings and the
        // loopback permission below are taken back.
        platform.reset();
        WebRequest::SetPlainHttpAllowedOnLoopback(false);
        MobileAdsSettings::Unload();
    }

    bool Settle() { return SettledScreen::RunUntilSettled(*platform, kMostFrames); }

    void Shot(const std::string& name) {
        // A failed ASSERT returns from this helper only, so the test goes on after a screenshot
        // that could not be saved.
        ASSERT_TRUE(platform->SaveScreenshot(shots / (name + ".png")));
    }

    // Where a tap on the element lands, after checking that nothing covers it there.
    Vector2 TapPoint(const GameObject& target) const {
        const Rect bounds = RectTransformUtility::ScreenBounds(*RectTransform::Of(&target),
                                                               roots.canvas->WorldCamera());
        // The first hit is the one that would receive the tap. A child of the target counts too,
        // since a label or icon inside a button is often what lies under its centre.
        const auto hits = GraphicRaycaster::RaycastAll(bounds.Center());
        EXPECT_FALSE(hits.empty());
        if (!hits.empty()) {
            EXPECT_TRUE(hits.front().object == &target || hits.front().object->IsChildOf(&target))
                << hits.front().object->Name() << " covers " << target.Name();
        }
        return bounds.Center();
    }

    // The active list holds popups without their ids, so the last one, the topmost, is looked up
    // among the registered infos. The result is empty when no popup is active or the top one is
    // not registered.
    static std::string TopPopupId() {
        const auto& active = PopupManager::Instance()->ActivePopups();
        for (const PopupInfo& info : PopupManager::Instance()->popupInfos) {
            if (!active.empty() && info.popup == active.back()) {
                return info.popupId;
            }
        }
        return {};
    }

    LoopbackServer server;
    TempDir resources;
    TempDir data;
    // Declared after the server and the temporary folders, so it is also destroyed before them
    // even without the explicit reset.
    std::unique_ptr<HeadlessPlatform> platform;
    SceneRoots roots;
    // Null until the ads manager calls the handler factory; not owned.
    FakeNetworkHandler* fake = nullptr;
    // Under the working directory and not in a TempDir, so the pictures outlast the run.
    fs::path shots = fs::current_path() / "reward-shots";
};

TEST_F(RewardAdScreenTest, HintsRunningLowOfferAVideoNextToTheHintButtonThatPaysAndConfirms) {
    ASSERT_TRUE(Settle());
    // Settling alone does not show that the ads have started. The handler is created on the way to
    // being initialized, so the pointer is checked only after this wait.
    ASSERT_TRUE(
        RunFramesUntil(*platform, [] { return MobileAdsManager::Instance()->IsInitialized(); }));
    ASSERT_TRUE(fake);
    CurrencyManager* currency = CurrencyManager::Instance();
    // Leaves exactly one hint whatever the starting amount is: with 5 hints it spends 4. The
    // balance checked after the reward builds on this.
    ASSERT_TRUE(currency->TrySpend("hints", currency->GetAmount("hints") - 1));
    GameManager::Instance()->StartLevel(GameManager::Instance()->AllLevels().front());
    ASSERT_TRUE(Settle());
    ASSERT_EQ(ScreenManager::Instance()->CurrentScreenId(), "game");
    GameObject* offerObject = FindNamed(*roots.screens, "reward_ad_button");
    ASSERT_TRUE(offerObject);
    auto* offer = offerObject->GetComponent<RewardAdButton>();
    ASSERT_TRUE(offer);
    EXPECT_FALSE(offer->uiContainer->ActiveInHierarchy()) << "no ad loaded yet";

    fake->NotifyRewardAdLoaded();
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(offer->uiContainer->ActiveInHierarchy());
    Shot("reward_button");

    // The container is tapped where its centre appears on screen, so the tap passes through the
    // same raycast as a player's.
    platform->Tap(TapPoint(*offer->uiContainer.Get()));
    ASSERT_EQ(fake->calls.back(), "ShowReward");
    EXPECT_FALSE(offer->uiContainer->ActiveInHierarchy());
    // The fake plays the network's part and reports each stage in the order a real showing would.
    fake->NotifyRewardAdShowing();
    fake->NotifyRewardAdShown();
    // The network's own reward name and amount must not count: the game pays its 3 hints, so 1 + 3
    // = 4 and not 11.
    fake->NotifyRewardAdGranted("network_reward", 10);
    fake->NotifyRewardAdClosed();
    ASSERT_TRUE(Settle());

    EXPECT_EQ(currency->GetAmount("hints"), 4);
    ASSERT_EQ(TopPopupId(), "reward_granted");
    auto* granted = platform->GetScene().FindObjectOfType<RewardAdGrantedPopup>();
    EXPECT_EQ(granted->titleText->GetText(), "Thank you!");
    EXPECT_EQ(granted->messageText->GetText(), "3 hints have been added to your balance.");
    Shot("reward_granted");

    // Out of hints again, the hint button's failed spend offers the same video in its popup.
    granted->Hide(false);
    ASSERT_TRUE(Settle());
    // With 4 hints left a spend of 5 must fail, and the failure is what opens the popup.
    ASSERT_FALSE(currency->TrySpend("hints", 5));
    // The first ad has been used up, so another must load before the popup can offer one.
    fake->NotifyRewardAdLoaded();
    ASSERT_TRUE(Settle());
    ASSERT_EQ(TopPopupId(), "not_enough_currency");
    auto* notEnough = platform->GetScene().FindObjectOfType<NotEnoughCurrencyPopup>();
    EXPECT_TRUE(notEnough->rewardAdButton->ActiveInHierarchy());
    EXPECT_EQ(notEnough->rewardAdButtonText->GetText(), "Watch a video for 3 hints");
    Shot("not_enough_hints");
}

}  // namespace
}  // namespace tessera::testing
