#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GameStart.h"
#include "Player.h"
#include "currency/CurrencyManager.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "levels/GameManager.h"
#include "levels/LevelData.h"
#include "levels/LevelSaveData.h"
#include "picture/PictureArea.h"
#include "picture/PictureCreator.h"
#include "picture/PictureImage.h"
#include "picture/PictureScrollArea.h"
#include "picture/RegionPulse.h"
#include "screens/ColorList.h"
#include "screens/ColorListItem.h"
#include "screens/GameScreen.h"
#include "support/TempDir.h"

namespace tessera::testing {
namespace {

const std::string kPicture = "butterfly01";

// The palette's rings, its count of regions left and its moving on, and the control that finds
// the last blank regions, played through taps and holds on the shipped game.
class ColourAidsTest : public ::testing::Test {
protected:
    void StartGame(const std::string& run) {
        StartShippedGame(platform, player, data.Path(), shots / run);
    }

    void OpenPicture(const char* choice = nullptr) {
        ASSERT_TRUE(player->ShowCategory("Animals"));
        ASSERT_TRUE(player->TapTile(kPicture));
        if (choice) {
            ASSERT_EQ(player->TopPopupId(), "level_selected");
            ASSERT_TRUE(player->TapNamed(choice));
            // A restart is asked about first.
            if (player->TopPopupId() == "restart_level") {
                ASSERT_TRUE(player->TapNamed("confirm_restart_button"));
            }
        }
        ASSERT_EQ(player->CurrentScreenId(), "game");
        game = platform->GetScene().FindObjectOfType<GameScreen>();
        palette = game->colorList.Get();
        level = GameManager::Instance()->ActiveLevelData();
        ASSERT_TRUE(level && level->LevelFileData());
    }

    // Blank regions per colour, counted from the picture's progress.
    std::map<int, std::vector<const RegionData*>> BlankByColour() const {
        std::map<int, std::vector<const RegionData*>> blank;
        for (const RegionData& region : level->LevelFileData()->regions) {
            if (region.colorIndex >= 0 &&
                !level->LevelSaveData().coloredRegions.contains(region.id)) {
                blank[region.colorIndex].push_back(&region);
            }
        }
        return blank;
    }

    // Every swatch tells the regions left of its colour, and its ring shows the share done.
    void ExpectPaletteMatchesProgress() const {
        std::map<int, int> total;
        for (const RegionData& region : level->LevelFileData()->regions) {
            ++total[region.colorIndex];
        }
        const auto blank = BlankByColour();
        for (int k = 0; k < palette->ItemCount(); ++k) {
            SCOPED_TRACE("colour " + std::to_string(k));
            const int left = blank.contains(k) ? static_cast<int>(blank.at(k).size()) : 0;
            const ColorListItem* swatch = palette->Item(k);
            EXPECT_EQ(swatch->RegionsLeft(), left);
            EXPECT_FLOAT_EQ(swatch->progressRing->FillAmount(),
                            total[k] > 0 ? static_cast<float>(total[k] - left) / total[k] : 1.0f);
        }
    }

    void ColourAll(const std::vector<const RegionData*>& regions) {
        for (const RegionData* region : regions) {
            ASSERT_TRUE(player->ColourRegion(*region));
        }
    }

    int RegionsLeft() const {
        int left = 0;
        for (const auto& [colour, regions] : BlankByColour()) {
            left += static_cast<int>(regions.size());
        }
        return left;
    }

    static int Hints() { return CurrencyManager::Instance()->GetAmount("hints"); }
    bool FindShown() const { return game->findButton->ActiveInHierarchy(); }
    GameObject* Bubble() const { return palette->regionsLeftBubble->GetGameObject(); }

    TempDir data;
    const std::filesystem::path shots =
        std::filesystem::path(TESSERA_E2E_SHOTS_DIR) / "colour_aids";
    std::unique_ptr<HeadlessPlatform> platform;
    std::unique_ptr<Player> player;
    GameScreen* game = nullptr;
    ColorList* palette = nullptr;
    LevelData* level = nullptr;
};

TEST_F(ColourAidsTest, RingsFillThePaletteMovesOnAndCountsFollowSavesAndRestarts) {
    ASSERT_NO_FATAL_FAILURE(StartGame("first_run"));
    ASSERT_NO_FATAL_FAILURE(OpenPicture());
    ASSERT_EQ(palette->SelectedColorIndex, 0);
    ExpectPaletteMatchesProgress();

    // All of colour 0: its ring is full and the next colour with blank regions is selected.
    auto blank = BlankByColour();
    ASSERT_GE(blank.size(), 3u);
    ColourAll(blank[0]);
    const int next = std::next(blank.begin())->first;
    EXPECT_FLOAT_EQ(palette->Item(0)->progressRing->FillAmount(), 1.0f);
    EXPECT_TRUE(palette->Item(0)->IsCompleted());
    EXPECT_EQ(palette->SelectedColorIndex, next);
    EXPECT_EQ(game->pictureArea->Creator()->SelectedColor(), next);
    ASSERT_GE(blank[next].size(), 2u);
    ASSERT_TRUE(player->ColourRegion(*blank[next].front()));
    ExpectPaletteMatchesProgress();
    player->Shot("rings_partly_filled");

    // The mouse over a swatch tells its regions left.
    ASSERT_TRUE(player->Hover(palette->Item(next)->GetGameObject()));
    ASSERT_TRUE(Bubble()->ActiveInHierarchy());
    EXPECT_EQ(palette->regionsLeftText->GetText(),
              std::to_string(blank[next].size() - 1) + " left");
    player->Shot("regions_left_bubble");
    const LevelSaveData saved = level->LevelSaveData();
    player->PressBack();
    ASSERT_TRUE(player->Settle());

    // A new run continues the half-done picture with the counts of its save.
    ASSERT_NO_FATAL_FAILURE(StartGame("second_run"));
    ASSERT_NO_FATAL_FAILURE(OpenPicture("continue_button"));
    ASSERT_EQ(level->LevelSaveData().coloredRegions, saved.coloredRegions);
    ExpectPaletteMatchesProgress();
    EXPECT_EQ(palette->SelectedColorIndex, 0) << "a picture opens on its first colour";

    // A restart counts from nothing; with the option off the palette stays where it is.
    player->PressBack();
    ASSERT_NO_FATAL_FAILURE(OpenPicture("restart_button"));
    ExpectPaletteMatchesProgress();
    EXPECT_FLOAT_EQ(palette->Item(0)->progressRing->FillAmount(), 0.0f);
    palette->autoSelectNextColor = false;
    ColourAll(BlankByColour()[0]);
    EXPECT_TRUE(palette->Item(0)->IsCompleted());
    EXPECT_EQ(palette->SelectedColorIndex, 0);
}

// The player's steps wait for the screen to come to rest, which a pulse holds off until it
// ends: they see where the view went. The pulse itself is looked at in its middle.
TEST_F(ColourAidsTest, TheFindControlZoomsOutToTheLastRegionsWithoutSpendingAHint) {
    ASSERT_NO_FATAL_FAILURE(StartGame("find"));
    ASSERT_NO_FATAL_FAILURE(OpenPicture());
    PictureScrollArea* scroll = game->pictureArea->pictureScrollArea.Get();
    RegionPulse* pulse = game->pictureArea->Pulse();
    ASSERT_GT(RegionsLeft(), game->findRegionsThreshold);
    EXPECT_FALSE(FindShown());

    // Held, the hint button offers the find control and runs it: no hint goes.
    ASSERT_TRUE(player->ColourRegion(*BlankByColour().begin()->second.front()));
    ASSERT_TRUE(player->TapNamed("hint_button"));
    ASSERT_GT(scroll->CurrentZoom(), scroll->MinZoom());
    const int hints = Hints();
    ASSERT_TRUE(player->Hold(player->Find("hint_button"), 0.75f));
    EXPECT_EQ(Hints(), hints);
    EXPECT_TRUE(FindShown());
    EXPECT_FLOAT_EQ(scroll->CurrentZoom(), scroll->MinZoom());
    EXPECT_FALSE(pulse->IsShowing()) << "it ends by itself";
    player->PressBack();
    ASSERT_TRUE(player->Settle());

    // Opened again, it comes back only once few regions are left.
    ASSERT_NO_FATAL_FAILURE(OpenPicture("continue_button"));
    EXPECT_FALSE(FindShown());
    for (const auto& [colour, regions] : BlankByColour()) {
        for (const RegionData* region : regions) {
            if (RegionsLeft() <= game->findRegionsThreshold) {
                break;
            }
            EXPECT_FALSE(FindShown());
            ASSERT_TRUE(player->ColourRegion(*region));
        }
    }
    ASSERT_EQ(RegionsLeft(), game->findRegionsThreshold);
    EXPECT_TRUE(FindShown());

    // From a hint's zoom, the find zooms out until the whole picture fits.
    ASSERT_TRUE(player->TapNamed("hint_button"));
    ExpectPaletteMatchesProgress();
    const int afterHint = Hints();
    ASSERT_GT(scroll->CurrentZoom(), scroll->MinZoom());
    ASSERT_TRUE(player->TapNamed("find_button"));
    EXPECT_EQ(Hints(), afterHint);
    EXPECT_FLOAT_EQ(scroll->CurrentZoom(), scroll->MinZoom());
    EXPECT_EQ(scroll->Content()->AnchoredPosition(), Vector2{});

    // Halfway through a breath the last regions stand out most.
    game->OnFindButtonClicked();
    platform->RunFor(RegionPulse::BreathSeconds / 2);
    ASSERT_TRUE(pulse->IsShowing());
    EXPECT_EQ(static_cast<int>(pulse->Regions().size()), game->findRegionsThreshold);
    EXPECT_GT(pulse->Breath(), 0.9f);
    player->Shot("find_pulse");
}

}  // namespace
}  // namespace tessera::testing
