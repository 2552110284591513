/*
 * Drives one visit to a picture through the player's taps and checks after each stage that the
 * game followed. A visit runs Open, then one of the two colouring methods, then Leave; each
 * returns false to stop the rest, since later taps would land on the wrong screen. Game state is
 * read straight from the managers and the level's save data, but changed only by tapping. Failures
 * are reported through non-fatal gtest checks, so the caller must look at the returned value or at
 * the test's result.
 */
#include "ScriptedPlay.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "../e2e/Player.h"
#include "currency/CurrencyManager.h"
#include "engine/platform/HeadlessPlatform.h"
#include "levels/GameManager.h"
#include "levels/LevelData.h"
#include "levels/LevelFileData.h"
#include "levels/LevelSaveData.h"
#include "picture/PictureScrollArea.h"

namespace tessera::testing {

namespace {
// Levels are matched by address, not by id, so the argument must be the object the categories
// themselves hold. The first category listing it wins.
const std::string* CategoryOf(const LevelData& level) {
    for (const CategoryData& category : GameManager::Instance()->Categories()) {
        for (const auto& member : category.levels) {
            if (member.get() == &level) {
                return &category.displayName;
            }
        }
    }
    return nullptr;
}

int Coins() {
    return CurrencyManager::Instance()->GetAmount("coins");
}

// Regions with a negative colour index are left out, as they cannot be coloured by number. The
// pointers lead into the level's file data, which must be loaded before the call and stay loaded
// while they are used.
std::vector<const RegionData*> BlankRegions(LevelData& level) {
    std::vector<const RegionData*> blank;
    for (const RegionData& region : level.LevelFileData()->regions) {
        if (region.colorIndex >= 0 && !level.LevelSaveData().coloredRegions.contains(region.id)) {
            blank.push_back(&region);
        }
    }
    return blank;
}
}  // namespace

LevelData* ScriptedPlay::Picture(const std::string& id) {
    for (LevelData* level : GameManager::Instance()->AllLevels()) {
        if (level->Id() == id) {
            return level;
        }
    }
    ADD_FAILURE() << "no picture " << id << " in the library";
    return nullptr;
}

// Buying a picture sets the flag in its save data and leaves the level's own flag alone, so both
// have to be read.
bool ScriptedPlay::IsLocked(LevelData& level) {
    return level.locked && !level.LevelSaveData().isUnlocked;
}

std::vector<LevelData*> ScriptedPlay::OpenablePictures() {
    std::vector<LevelData*> openable;
    for (LevelData* level : GameManager::Instance()->AllLevels()) {
        // Each price is held against the whole purse, not a running total: with 100 coins, two
        // locked pictures at 80 are both listed though only one can be bought.
        if (!IsLocked(*level) || level->coinsToUnlock <= Coins()) {
            openable.push_back(level);
        }
    }
    return openable;
}

bool ScriptedPlay::Play(const Visit& visit) {
    SCOPED_TRACE("visiting " + visit.level->Id());
    if (!Open(visit)) {
        return false;
    }
    LevelData& level = *visit.level;
    // With no hints left, a hint visit falls back to ordinary colouring rather than failing.
    const bool coloured = visit.hint && CurrencyManager::Instance()->GetAmount("hints") > 0
                              ? ColourHinted(level)
                              : ColourLargest(level, visit.regions);
    return coloured && Leave(level);
}

bool ScriptedPlay::Open(const Visit& visit) {
    LevelData& level = *visit.level;
    const std::string* category = CategoryOf(level);
    if (!category) {
        ADD_FAILURE() << level.Id() << " is in no category";
        return false;
    }
    // Both are read before the first tap, because a purchase changes them and the coin check below
    // needs the earlier values.
    const bool locked = IsLocked(level);
    const int coins = Coins();
    if (!player_.ShowCategory(*category) || !player_.TapTile(level.Id())) {
        return false;
    }
    if (player_.TopPopupId() == GameManager::LevelSelectedPopupId) {
        // A completed picture has nothing to continue, so it is restarted even when the visit does
        // not ask for it.
        const bool restart = visit.restart || level.LevelSaveData().isCompleted;
        if (!player_.TapNamed(locked    ? "unlock_button"
                              : restart ? "restart_button"
                                        : "continue_button")) {
            return false;
        }
        // A restart is asked about first.
        if (player_.TopPopupId() == "restart_level" &&
            !player_.TapNamed("confirm_restart_button")) {
            return false;
        }
    }
    // Opening costs coins only for a locked picture: 120 coins and a price of 50 must leave 70.
    EXPECT_EQ(Coins(), locked ? coins - level.coinsToUnlock : coins);
    // The file data is part of the condition because the colouring steps dereference it without a
    // further check.
    const bool opened = player_.CurrentScreenId() == GameManager::GameScreenId &&
                        GameManager::Instance()->ActiveLevelData() == &level &&
                        level.LevelFileData();
    EXPECT_TRUE(opened) << level.Id() << " did not open; the screen is "
                        << player_.CurrentScreenId();
    return opened;
}

bool ScriptedPlay::ColourLargest(LevelData& level, int count) {
    std::vector<const RegionData*> blank = BlankRegions(level);
    // A stable sort keeps regions of equal size in file order, so the same picture state gives the
    // same taps.
    std::stable_sort(blank.begin(), blank.end(), [](const RegionData* a, const RegionData* b) {
        return a->numberSize > b->numberSize;
    });
    // Running out of blank regions is no failure: a count of 3 with 2 left colours both and
    // returns true.
    for (int i = 0; i < count && i < static_cast<int>(blank.size()); ++i) {
        if (!player_.ColourRegion(*blank[static_cast<std::size_t>(i)])) {
            return false;
        }
    }
    return true;
}

// The hint zooms onto the smallest blank region of the selected colour, so pick the colour of
// the smallest one left.
bool ScriptedPlay::ColourHinted(LevelData& level) {
    const std::vector<const RegionData*> blank = BlankRegions(level);
    if (blank.empty()) {
        // Nothing is left to colour, so the visit succeeds without spending a hint.
        return true;
    }
    const RegionData* smallest = *std::min_element(
        blank.begin(), blank.end(),
        [](const RegionData* a, const RegionData* b) { return a->numberSize < b->numberSize; });
    const int hints = CurrencyManager::Instance()->GetAmount("hints");
    if (!player_.SelectColour(smallest->colorIndex) || !player_.TapNamed("hint_button")) {
        return false;
    }
    EXPECT_EQ(CurrencyManager::Instance()->GetAmount("hints"), hints - 1);
    WaitForZoom();
    // The level is asked for the region instead of reusing the one picked above, as several
    // regions of the colour may tie for smallest. The result is an index into the file's regions,
    // negative when there is none.
    const int hinted = level.GetSmallestUncoloredRegion(smallest->colorIndex);
    if (hinted < 0) {
        ADD_FAILURE() << "the hint found no blank region of colour " << smallest->colorIndex;
        return false;
    }
    return player_.ColourRegion(level.LevelFileData()->regions[static_cast<std::size_t>(hinted)]);
}

void ScriptedPlay::WaitForZoom() {
    constexpr int kMostZoomFrames = 600;
    const auto* view = platform_.GetScene().FindObjectOfType<PictureScrollArea>();
    // A missing view fails the check before any frame is run. The failure does not stop the
    // caller, which goes on to tap.
    EXPECT_TRUE(view &&
                platform_.RunUntil([view] { return !view->IsAnimating(); }, kMostZoomFrames))
        << "the picture's zoom did not come to rest";
}

bool ScriptedPlay::Leave(LevelData& level) {
    // The colouring just done may have finished the picture, and a finished one is left by a
    // different button.
    const bool completed = level.LevelSaveData().isCompleted;
    if (!player_.TapNamed(completed ? "library_button" : "back_button")) {
        return false;
    }
    const bool home = player_.CurrentScreenId() == "main";
    EXPECT_TRUE(home) << "leaving " << level.Id() << " ended on " << player_.CurrentScreenId();
    return home;
}

}  // namespace tessera::testing
