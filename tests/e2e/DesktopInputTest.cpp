/*
 * Plays the game with number keys, zoom keys, mouse drags, the wheel and window resizes, and
 * checks the picture, the palette and the library after each. SetUp opens one picture, so every
 * test starts on the game screen, and those about the library go back first. Input goes in through
 * the platform, Settle lets the game answer, and only then are zoom, positions and sizes read. The
 * screen, picture area and scroll area are borrowed from the scene, which the platform holds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "Player.h"
#include "app/program/GameScene.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "levels/GameManager.h"
#include "levels/LevelData.h"
#include "levels/LevelFileData.h"
#include "levels/LevelSaveData.h"
#include "picture/PictureArea.h"
#include "picture/PictureCreator.h"
#include "picture/PictureScrollArea.h"
#include "screens/ColorList.h"
#include "screens/GameScreen.h"
#include "screens/LevelListItem.h"
#include "screens/LibraryScreen.h"
#include "support/TempDir.h"

namespace tessera::testing {
namespace {

const char* const kPicture = "castle01";

// The whole game on a 540 x 960 screen, played with the keys and the mouse of a desktop.
class DesktopInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform.Renders());
        GameScene::Build(platform.GetScene());
        ASSERT_TRUE(player.Settle());
        ASSERT_TRUE(player.ShowCategory("Fantasy"));
        ASSERT_TRUE(player.TapTile(kPicture));
        ASSERT_EQ(player.CurrentScreenId(), "game");
        game = platform.GetScene().FindObjectOfType<GameScreen>();
        area = game->pictureArea.Get();
        scroll = area->pictureScrollArea.Get();
        level = GameManager::Instance()->ActiveLevelData();
    }

    // Settles after each key, so that presses in a row act one by one. A failed assertion here
    // returns from this helper and marks the test failed.
    void Press(KeyCode key) {
        platform.PressKey(key);
        ASSERT_TRUE(player.Settle());
    }

    // The picture pixel in the middle of the picture's view.
    Vector2 PixelInTheMiddle() const {
        // Takes the view's centre to world space and from there into the container, whose local
        // origin is its middle. Adding half the size counts from the corner instead: in an 800 x
        // 600 picture, local (0, 0) becomes pixel (400, 300).
        const RectTransform& view = *scroll->RectT();
        const RectTransform& container = *area->PictureContainer();
        const Vector2 world = view.LocalToWorld().Apply(view.GetRect().Center());
        return container.WorldToLocal().Apply(world) + container.Size() / 2;
    }

    // The order matters: members are destroyed in reverse, so the player goes before the platform
    // it was made on, and the platform before its data folder.
    TempDir data;
    HeadlessPlatform platform{{.resourcesRoot = TESSERA_ASSETS_DIR,
                               .persistentDataPath = data.Path(),
                               .render = true,
                               .screenWidth = 540,
                               .screenHeight = 960,
                               .antiAliasing = 1}};
    // The fixture is constructed anew for each test, so the running test's name gives each one its
    // own folder of shots.
    Player player{platform, std::filesystem::path(TESSERA_E2E_SHOTS_DIR) / "desktop_input" /
                                ::testing::UnitTest::GetInstance()->current_test_info()->name()};
    GameScreen* game = nullptr;
    PictureArea* area = nullptr;
    PictureScrollArea* scroll = nullptr;
    LevelData* level = nullptr;
};

TEST_F(DesktopInputTest, APaintStrokeAcrossThePictureColoursOnlyTheSelectedColour) {
    // Keys count colours from one and the list from zero: key 2 selects index 1.
    Press(KeyCode::Alpha2);
    ASSERT_EQ(game->colorList->SelectedColorIndex, 1);
    Press(KeyCode::Space);
    ASSERT_TRUE(area->PaintMode());

    // The ends are given in picture pixels and converted to screen points, so the stroke fits any
    // picture size. On a picture 1000 wide it runs from x = 50 to x = 950.
    const Vector2 size = area->PictureContainer()->Size();
    platform.Drag(player.ScreenPointOfPixel({0.05f * size.x, 0.5f * size.y}),
                  player.ScreenPointOfPixel({0.95f * size.x, 0.45f * size.y}), 12);
    ASSERT_TRUE(player.Settle());

    const std::set<int>& colored = level->LevelSaveData().coloredRegions;
    // With nothing coloured the loop below would pass without checking a single region.
    ASSERT_FALSE(colored.empty());
    for (const RegionData& region : level->LevelFileData()->regions) {
        if (colored.contains(region.id)) {
            EXPECT_EQ(region.colorIndex, 1) << "region " << region.id;
        }
    }
    // The same drag must paint and leave the zoom as it was.
    EXPECT_FLOAT_EQ(scroll->CurrentZoom(), 1);
    player.Shot("paint_stroke");
}

// Paint mode shows while it is on, over the next picture as well, and its mark turns it off.
TEST_F(DesktopInputTest, PaintModeIsMarkedOnScreenWhileOnAndItsMarkTurnsItOff) {
    EXPECT_FALSE(player.Find("paint_mode_mark"));
    Press(KeyCode::Space);
    ASSERT_TRUE(area->PaintMode());
    EXPECT_TRUE(player.Find("paint_mode_mark"));
    // Leaves with paint mode still on, to see that the mode and its mark outlast the picture they
    // were turned on over.
    ASSERT_TRUE(player.TapNamed("back_button"));
    ASSERT_TRUE(player.TapTile("dragon01"));
    ASSERT_EQ(player.CurrentScreenId(), "game");
    EXPECT_TRUE(player.Find("paint_mode_mark"));
    player.Shot("paint_mode_mark");

    ASSERT_TRUE(player.TapNamed("paint_mode_mark"));
    EXPECT_FALSE(area->PaintMode());
    EXPECT_FALSE(player.Find("paint_mode_mark"));
}

TEST_F(DesktopInputTest, AResizedWindowKeepsTheZoomedPictureAboutItsMiddle) {
    for (int i = 0; i < 3; ++i) {
        Press(KeyCode::Plus);
    }
    // Moves the view before its middle is noted, so that a resize which merely centred the picture
    // again would show.
    platform.HoldKey(KeyCode::Right);
    platform.RunFrames(3);
    platform.ReleaseKey(KeyCode::Right);
    ASSERT_TRUE(player.Settle());
    const Vector2 middle = PixelInTheMiddle();
    const float zoom = scroll->CurrentZoom();
    // Makes sure the keys really zoomed in; a picture that still fitted would prove little about
    // keeping its place.
    ASSERT_GT(zoom, 1.5f);

    platform.ResizeScreen(960, 540);
    ASSERT_TRUE(player.Settle());

    // The zoom must hold exactly, while the middle may shift by half a picture pixel on each axis.
    EXPECT_FLOAT_EQ(scroll->CurrentZoom(), zoom);
    EXPECT_NEAR(PixelInTheMiddle().x, middle.x, 0.5f);
    EXPECT_NEAR(PixelInTheMiddle().y, middle.y, 0.5f);
    player.Shot("resized_landscape");
    // Zoomed all the way out, the whole picture is in the landscape view.
    for (int i = 0; i < 8; ++i) {
        // Eight presses against the three that zoomed in, so the zoom runs into its lower limit
        // and stays there.
        Press(KeyCode::Minus);
    }
    EXPECT_FLOAT_EQ(scroll->CurrentZoom(), scroll->MinZoom());
    const Vector2 view = scroll->RectT()->Size();
    // The container keeps its full size and is shrunk by its scale: 1000 pixels at scale 0.5 take
    // up 500. The x scale serves for both axes.
    const Vector2 shown =
        area->PictureContainer()->Size() * area->PictureContainer()->LocalScale().x;
    EXPECT_LE(shown.x, view.x + 0.5f);
    EXPECT_LE(shown.y, view.y + 0.5f);
    player.Shot("resized_landscape_zoomed_out");

    // The library fills the wider window with more columns of tiles of about the same size.
    ASSERT_TRUE(player.TapNamed("back_button"));
    ASSERT_EQ(player.CurrentScreenId(), "main");
    const LibraryScreen* library = platform.GetScene().FindObjectOfType<LibraryScreen>();
    const GridLayoutGroup* grid = library->levelListContainer.Get();
    ASSERT_TRUE(grid);
    // Four columns across 960 leave at most 240 each, and two across 540 at most 270, so tiles
    // stay about the same size.
    EXPECT_GE(grid->ConstraintCount(), 4);
    player.Shot("resized_landscape_library");
    platform.ResizeScreen(540, 960);
    ASSERT_TRUE(player.Settle());
    EXPECT_EQ(grid->ConstraintCount(), 2);
}

// The library resized while it is shown: every tile in view is there at once, its picture
// fitted to its card as it is now, not as it was.
TEST_F(DesktopInputTest, TheLibraryResizedOnScreenShowsEveryTileInViewFittedToItsCard) {
    ASSERT_TRUE(player.TapNamed("back_button"));
    ASSERT_TRUE(player.ShowCategory("All"));
    const LibraryScreen* library = platform.GetScene().FindObjectOfType<LibraryScreen>();
    const RectTransform& view = *library->levelListScrollView->Viewport();
    // The first size only widens the starting window; the second is narrow again but taller, so
    // both the columns and the rows in view change.
    for (const auto& [width, height] : {std::pair{960, 960}, std::pair{540, 1400}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        platform.ResizeScreen(width, height);
        ASSERT_TRUE(player.Settle());
        player.Shot("library_" + std::to_string(width) + "x" + std::to_string(height));
        int inView = 0;
        for (const auto& placeholder : library->LevelListHandler()->Placeholders()) {
            const Rect visible =
                Rect::Intersection(RectTransformUtility::ScreenBounds(*placeholder.Get(), nullptr),
                                   RectTransformUtility::ScreenBounds(view, nullptr));
            // Switched-off cells and those that do not overlap the viewport are passed over; just
            // touching its edge gives a width or height of zero.
            if (!placeholder->GetGameObject()->ActiveSelf() || visible.width <= 0 ||
                visible.height <= 0) {
                continue;
            }
            ++inView;
            // Fatal, because the tile is taken from the first child right after.
            ASSERT_EQ(placeholder->GetGameObject()->Children().size(), 1u) << "an empty cell";
            const auto* tile =
                placeholder->GetGameObject()->Children().front()->GetComponent<LevelListItem>();
            const RectTransform& picture = *tile->pictureCreator->RectT();
            const Vector2 shown = picture.Size() * picture.LocalScale().x;
            const Vector2 frame = picture.ParentRect()->Size();
            EXPECT_LE(shown.x, frame.x + 0.5f) << tile->LevelId();
            EXPECT_LE(shown.y, frame.y + 0.5f) << tile->LevelId();
        }
        // Guards against a pass in which few or no cells were in view to be checked.
        EXPECT_GE(inView, 8);
    }
}

// Rolled down, the wheel moves a strip of tabs or swatches on to what lies to its right; with
// Control it only zooms the picture, also over the palette.
TEST_F(DesktopInputTest, TheWheelScrollsTheStripsOnAndControlWithItOnlyZooms) {
    ASSERT_TRUE(player.TapNamed("back_button"));
    ASSERT_TRUE(player.ShowCategory("All"));
    GameObject* tabs = player.Find("category_tabs");
    ASSERT_TRUE(tabs);
    const ScrollRect* strip = tabs->GetComponent<ScrollRect>();
    const Vector2 overTabs =
        RectTransformUtility::ScreenBounds(*strip->Viewport(), nullptr).Center();
    const float tabsAt = strip->Content()->AnchoredPosition().x;
    // A negative y rolls the wheel down, which moves the content left, so its x falls: from 0 it
    // must end below -50. The opposite roll must bring it back.
    platform.Scroll(overTabs, {0, -2});
    ASSERT_TRUE(player.Settle());
    EXPECT_LT(strip->Content()->AnchoredPosition().x, tabsAt - 50);
    platform.Scroll(overTabs, {0, 2});
    ASSERT_TRUE(player.Settle());
    EXPECT_NEAR(strip->Content()->AnchoredPosition().x, tabsAt, 0.5f);

    // Twenty colours: more swatches than the palette shows.
    ASSERT_TRUE(player.ShowCategory("Celebrations"));
    ASSERT_TRUE(player.TapTile("xmastree02"));
    ASSERT_EQ(player.CurrentScreenId(), "game");
    // Zooms in first, so that the wheel has room to zoom out again.
    Press(KeyCode::Plus);
    Press(KeyCode::Plus);
    const float zoom = scroll->CurrentZoom();
    ScrollRect* palette = game->colorList->colorListScrollView.Get();
    const Vector2 overPalette =
        RectTransformUtility::ScreenBounds(*palette->Viewport(), nullptr).Center();
    // Midway, where a scroll either way would show.
    palette->SetNormalizedPosition({0.5f, 0});
    const float swatchesAt = palette->Content()->AnchoredPosition().x;
    platform.HoldKey(KeyCode::Control);
    platform.Scroll(overPalette, {0, -2});
    ASSERT_TRUE(player.Settle());
    // Control is let go only after the scroll has settled, so the whole of it is handled with the
    // key down.
    platform.ReleaseKey(KeyCode::Control);
    EXPECT_LT(scroll->CurrentZoom(), zoom);
    EXPECT_EQ(palette->Content()->AnchoredPosition().x, swatchesAt);
    // The same roll without Control does move the swatches, which shows they were free to move
    // before.
    platform.Scroll(overPalette, {0, -2});
    ASSERT_TRUE(player.Settle());
    EXPECT_LT(palette->Content()->AnchoredPosition().x, swatchesAt - 50);
}

}  // namespace
}  // namespace tessera::testing
