/*
 * Runs the debug console over the built game scene and follows it from opening to closing.
 * Debugging is switched on by hand, lines of each kind are logged, and the log page is read back
 * as text. The tabs are then tapped in turn, each check relying on the page the tap before it left
 * open, until the back key closes the panel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Player.h"
#include "app/program/GameScene.h"
#include "debug/GameDebugManager.h"
#include "debug/LogView.h"
#include "debug/TabItem.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/GameObject.h"
#include "support/TempDir.h"

namespace tessera::testing {
namespace {

// The console over the running game, opened as --debug-console opens it, looked at on each of
// its pages and closed with the back key.
TEST(DebugConsoleTest, OpensOverTheGameShowsEveryPageAndClosesWithBack) {
    // Declared before the platform, so the folder is removed only after the platform that uses it
    // is gone.
    TempDir data;
    HeadlessPlatform platform{{.resourcesRoot = TESSERA_ASSETS_DIR,
                               .persistentDataPath = data.Path(),
                               .render = true,
                               .screenWidth = 540,
                               .screenHeight = 960,
                               .antiAliasing = 1}};
    ASSERT_TRUE(platform.Renders());
    GameScene::Build(platform.GetScene());
    GameDebugManager* console = GameDebugManager::Instance();
    ASSERT_TRUE(console);
    EXPECT_FALSE(console->enableDebugging) << "debugging is off in the shipped settings";
    console->EnableDebugging();
    Player player(platform, std::filesystem::path(TESSERA_E2E_SHOTS_DIR) / "console");
    ASSERT_TRUE(player.Settle());
    ASSERT_TRUE(console->IsPanelShown());

    // The first argument becomes a bracketed prefix: this line is looked for below as
    // "[MobileAdsManager] Waiting for internet connection...".
    GameDebugManager::Log("MobileAdsManager", "Waiting for internet connection...");
    GameDebugManager::Log("MobileAdsManager", "Consent type is set to: Personalized");
    GameDebugManager::LogWarning("MobileAdsManager", "Banner ads are not enabled");
    GameDebugManager::LogError("MobileAdsManager",
                               "Network error: Cannot resolve destination host");
    GameDebugManager::Log("AdMob", "<color=#00ff00ff>markup stays text</color>");
    Log::Exception(std::runtime_error("std::runtime_error: a captured exception"));
    ASSERT_TRUE(player.Settle());
    // The ads manager writes lines of its own as it starts; the ones above are among them.
    const std::vector<std::string> lines = console->logText->Lines();
    // Searched by content rather than by position, since other lines may stand between them. The
    // samples cover a plain line, a warning and one whose colour tags must survive unchanged.
    for (const char* written : {"[MobileAdsManager] Waiting for internet connection...",
                                "[MobileAdsManager] Banner ads are not enabled",
                                "[AdMob] <color=#00ff00ff>markup stays text</color>"}) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), written), lines.end()) << written;
    }
    player.Shot("console_logs");

    ASSERT_TRUE(player.TapNamed("debug_tab_Ads"));
    // Tabs count from zero with the log page first, so Ads is 1 and Firebase 2.
    EXPECT_TRUE(console->Tabs()[1]->IsSelected());
    EXPECT_FALSE(console->logText->GetGameObject()->ActiveInHierarchy());
    ASSERT_TRUE(player.Find("status_line"));
    player.Shot("console_ads");

    ASSERT_TRUE(player.TapNamed("debug_tab_Firebase"));
    // Fatal, because the next line indexes the third tab.
    ASSERT_EQ(console->Tabs().size(), 3u);
    EXPECT_TRUE(console->Tabs()[2]->IsSelected());
    EXPECT_FALSE(player.Find("status_line")) << "the ads page is hidden";
    player.Shot("console_firebase");

    player.PressBack();
    EXPECT_FALSE(console->IsPanelShown());
    EXPECT_FALSE(Application::IsQuitRequested()) << "the back key closed the console only";
    EXPECT_EQ(player.CurrentScreenId(), "main");
}

}  // namespace
}  // namespace tessera::testing
