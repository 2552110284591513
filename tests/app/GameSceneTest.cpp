/*
 * Builds the whole game scene on a headless platform with the shipped resources and checks it as a
 * player would meet it: the home screen, opening a picture, colouring a region, quitting and
 * starting again. The tests run frames until the screen has settled and then question the managers
 * through their static instances. Pictures are opened by finding a level and handing it to a
 * PictureOpener component before frames run. Saved data goes to a temporary folder, which a second
 * platform can read again.
 */
#include "app/program/GameScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/program/PictureOpener.h"
#include "app/program/SettledScreen.h"
#include "app/settings/SoundList.h"
#include "core/JsonWriter.h"
#include "core/SaveManager.h"
#include "currency/CurrencyManager.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/FileReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "levels/GameManager.h"
#include "levels/LevelData.h"
#include "levels/LoadManager.h"
#include "picture/PictureArea.h"
#include "share/MakeScreenshotByMouseClick.h"
#include "sound/ButtonSound.h"
#include "support/TempDir.h"
#include "ui/PopupManager.h"
#include "ui/ScreenManager.h"

namespace tessera {
namespace {

// An upper bound for settling, 3600 frames or one minute at 60 frames a second, so a scene that
// stays busy fails instead of hanging.
constexpr int kMostFrames = 60 * 60;

// The whole game, drawn headless at a small size on the shipped resources.
class GameSceneTest : public ::testing::Test {
protected:
    GameSceneTest() { roots = GameScene::Build(platform->GetScene()); }

    // Declared before the platform, which takes its path. Members are destroyed in reverse order,
    // so the platform is gone before the folder object is.
    testing::TempDir data;
    // Held by pointer so that a test can end the game midway with reset().
    std::unique_ptr<HeadlessPlatform> platform = std::make_unique<HeadlessPlatform>(
        HeadlessPlatform::Options{.resourcesRoot = TESSERA_ASSETS_DIR,
                                  .persistentDataPath = data.Path(),
                                  .render = true,
                                  .screenWidth = 540,
                                  .screenHeight = 960,
                                  .antiAliasing = 1});
    SceneRoots roots;
};

// Buttons of the lists' templates and popups included: the settled home screen has them all.
void CollectButtons(const GameObject& object, std::vector<const GameObject*>& buttons) {
    if (object.GetComponent<Button>()) {
        buttons.push_back(&object);
    }
    // Recurses into the children whether or not this object is a button itself.
    for (const auto& child : object.Children()) {
        CollectButtons(*child, buttons);
    }
}

TEST_F(GameSceneTest, EveryButtonOfTheSceneClicks) {
    ASSERT_TRUE(SettledScreen::RunUntilSettled(*platform, kMostFrames));
    std::vector<const GameObject*> buttons;
    CollectButtons(*roots.canvas->GetGameObject(), buttons);
    // Keeps the loop below from passing on an empty list.
    EXPECT_GT(buttons.size(), 10u);
    for (const GameObject* button : buttons) {
        const auto* sound = button->GetComponent<ButtonSound>();
        ASSERT_TRUE(sound) << button->Name();
        EXPECT_EQ(sound->soundId, SoundList::kButtonClick) << button->Name();
    }
}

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
    EXPECT_EQ(ScreenManager::Instance()->CurrentScreenId(), "main");
    // Text, icons and the library's pictures, not a bare background.
    std::set<std::uint32_t> colors;
    for (const Color32 pixel : image->Pixels()) {
        // Packs red, green and blue into one number and drops alpha, so pure red becomes 0xFF0000
        // and pixels differing in alpha alone count once.
        colors.insert(pixel.r << 16 | pixel.g << 8 | pixel.b);
    }
    EXPECT_GT(colors.size(), 100u);
}

// The developer's screen capture is in debug builds only: a player's right click writes nothing.
TEST_F(GameSceneTest, HasTheScreenshotToolOnlyInDebugBuilds) {
#ifdef NDEBUG
    constexpr bool kDebugBuild = false;
#else
    constexpr bool kDebugBuild = true;
#endif
    // One comparison covers both builds: the tool must be found when kDebugBuild is true and be
    // absent when it is false.
    EXPECT_EQ(platform->GetScene().FindObjectOfType<MakeScreenshotByMouseClick>() != nullptr,
              kDebugBuild);
}

TEST_F(GameSceneTest, OpensAPictureOnItsColouringScreen) {
    std::string error;
    LevelData* level = PictureOpener::Find(*GameManager::Instance(), "glass07", error);
    ASSERT_TRUE(level) << error;
    // The level is set before the first frame runs; the opening itself takes place during the
    // frames below.
    platform->GetScene().CreateObject("opener")->AddComponent<PictureOpener>()->level = level;

    ASSERT_TRUE(SettledScreen::RunUntilSettled(*platform, kMostFrames));
    EXPECT_EQ(ScreenManager::Instance()->CurrentScreenId(), "game");
    EXPECT_EQ(GameManager::Instance()->ActiveLevelData(), level);
    EXPECT_TRUE(level->LevelFileData());
    // Back leads home, as the picture was opened over the home screen.
    EXPECT_EQ(ScreenManager::Instance()->BackStack(), std::vector<std::string>{"main"});
    // The stripes marking the selected colour's regions tile across the whole picture.
    const PictureArea* area = platform->GetScene().FindObjectOfType<PictureArea>();
    ASSERT_TRUE(area && area->regionBackground);
    EXPECT_EQ(area->regionBackground->WrapMode(), TextureWrapMode::Repeat);
}

// A level the builder wrote somewhere else, sharing a library picture's id: it is played from
// its own data, and its progress is saved apart from the library picture's.
TEST_F(GameSceneTest, PlaysALevelFileTheLibraryDoesNotList) {
    testing::TempDir built;
    std::string error;
    // The first line is the id and the second the resource path. Both are those of a library
    // picture, but the data written next to it belongs to pencil01, so the two cannot be mixed up
    // unnoticed.
    built.Write("Pictures/glass07.txt", "glass07\nPictures/glass07");
    built.Write(
        "Pictures/glass07_bytes.bytes",
        *FileReader::ReadAll(std::string(TESSERA_ASSETS_DIR) + "/Pictures/pencil01_bytes.bytes",
                             1 << 20, error));
    LevelData* level = PictureOpener::Find(*GameManager::Instance(),
                                           (built / "Pictures/glass07.txt").string(), error);
    ASSERT_TRUE(level) << error;
    EXPECT_FALSE(level->earnsAwards) << "a level file made in seconds earns nothing";
    platform->GetScene().CreateObject("opener")->AddComponent<PictureOpener>()->level = level;

    ASSERT_TRUE(SettledScreen::RunUntilSettled(*platform, kMostFrames));
    EXPECT_EQ(ScreenManager::Instance()->CurrentScreenId(), "game");
    ASSERT_TRUE(level->LevelFileData());
    GameManager* game = GameManager::Instance();
    const auto& regions = level->LevelFileData()->regions;
    // Looks for a region that takes a colour and whose number position leads back to that same
    // region. Comparing addresses rules out a position that resolves to a neighbour, and a
    // negative colour index marks a region that is not coloured.
    const auto tappable = std::find_if(regions.begin(), regions.end(), [&](const RegionData& r) {
        return r.colorIndex >= 0 && game->GetRegionAt(r.numberX, r.numberY) == &r;
    });
    ASSERT_NE(tappable, regions.end());
    // These receive the outputs of TryColorRegion; the test needs its return value alone.
    bool completed = false;
    bool hints = false;
    bool coins = false;
    ASSERT_TRUE(game->TryColorRegion(tappable->numberX, tappable->numberY, tappable->colorIndex,
                                     completed, hints, coins));
    const std::string saved = ConvertToJsonString(game->Save());
    // The pattern ends just inside the opening quote of the coloured regions, so it matches
    // whatever region was coloured.
    EXPECT_NE(saved.find(R"({"key":"file:glass07","data":{"colored_regions":")"), std::string::npos)
        << saved;
    // The quote right before glass07 keeps this pattern from matching the "file:glass07" entry, so
    // a hit would mean that the library picture's progress was touched.
    EXPECT_EQ(saved.find(R"("key":"glass07")"), std::string::npos) << saved;
}

TEST_F(GameSceneTest, EscapeOnTheHomeScreenQuitsAndTheNextRunFindsTheSameBalances) {
    ASSERT_TRUE(SettledScreen::RunUntilSettled(*platform, kMostFrames));
    CurrencyManager::Instance()->Give("coins", 7);
    platform->PressKey(KeyCode::Escape);
    // The key press is handled by a frame, so the quit request can be checked after one has run.
    platform->RunFrame();
    EXPECT_TRUE(Application::IsQuitRequested());
    // The first game has to be gone before the second is built, because the managers are reached
    // through static instances. The save file is looked for after this point, when the first run
    // is fully over.
    platform.reset();
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "SaveFiles" / "game_manager.json"));

    // The same data folder with rendering left out, since the second run is asked for balances and
    // draws nothing.
    HeadlessPlatform next({.resourcesRoot = TESSERA_ASSETS_DIR, .persistentDataPath = data.Path()});
    GameScene::Build(next.GetScene());
    EXPECT_EQ(CurrencyManager::Instance()->GetAmount("coins"), 7);
    // The test gives no hints, so this is the balance a new game starts with, still there in the
    // second run.
    EXPECT_EQ(CurrencyManager::Instance()->GetAmount("hints"), 3);
}

}  // namespace
}  // namespace tessera
