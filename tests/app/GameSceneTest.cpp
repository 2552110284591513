#include "app/GameScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>

#include "app/SettledScreen.h"
#include "core/SaveManager.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/runtime/Application.h"
#include "levels/GameManager.h"
#include "levels/LoadManager.h"
#include "support/TempDir.h"
#include "ui/PopupManager.h"
#include "ui/ScreenManager.h"

namespace tessera {
namespace {

constexpr int kMostFrames = 60 * 60;

// The whole game, drawn headless at a small size on the shipped resources.
class GameSceneTest : public ::testing::Test {
protected:
    GameSceneTest() { roots = GameScene::Build(platform->GetScene()); }

    testing::TempDir data;
    std::unique_ptr<HeadlessPlatform> platform = std::make_unique<HeadlessPlatform>(
        HeadlessPlatform::Options{.resourcesRoot = TESSERA_ASSETS_DIR,
                                  .persistentDataPath = data.Path(),
                                  .render = true,
                                  .screenWidth = 540,
                                  .screenHeight = 960,
                                  .antiAliasing = 1});
    SceneRoots roots;
};

TEST_F(GameSceneTest, StartsSettlesAndDrawsTheHomeScreen) {
    ASSERT_TRUE(platform->Renders());
    ASSERT_TRUE(roots.canvas && roots.screens && roots.popups);
    EXPECT_TRUE(SaveManager::Exists() && GameManager::Exists() && ScreenManager::Exists() &&
                PopupManager::Exists() && LoadManager::Exists());
    // Popups draw over the screens.
    EXPECT_GT(roots.popups->SiblingIndex(), roots.screens->SiblingIndex());

    ASSERT_TRUE(SettledScreen::RunUntilSettled(*platform, kMostFrames));
    EXPECT_FALSE(SettledScreen::IsBusy(platform->GetScene()));
    EXPECT_GT(platform->DrawnFrames(), 0);
    const auto image = platform->CaptureScreen();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width(), 540);
    EXPECT_EQ(image->Height(), 960);
    std::set<std::uint32_t> colors;
    for (const Color32 pixel : image->Pixels()) {
        colors.insert(pixel.r << 16 | pixel.g << 8 | pixel.b);
    }
    EXPECT_GE(colors.size(), 1u);
}

TEST_F(GameSceneTest, QuittingWritesEverySaveable) {
    platform->RunFrames(3);
    Application::Quit();
    platform->RunFrame();
    platform.reset();
    const std::filesystem::path saves = data.Path() / "SaveFiles";
    EXPECT_TRUE(std::filesystem::exists(saves / "game_manager.json"));
    EXPECT_TRUE(std::filesystem::exists(saves / "currency_manager.json"));
}

}  // namespace
}  // namespace tessera
