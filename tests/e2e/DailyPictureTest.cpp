/*
 * Plays the picture of the day through the running game, then checks its date label alone. SetUp
 * starts the game and opens the library, where the fixture finds the card. The main test moves the
 * platform's clock and calls Settle after each change, so the card has caught up before it is
 * read.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "GameStart.h"
#include "Player.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Text.h"
#include "levels/DailyPicture.h"
#include "levels/GameManager.h"
#include "screens/DailyPictureCard.h"
#include "screens/LevelListItem.h"
#include "support/TempDir.h"

namespace tessera::testing {
namespace {

using namespace std::chrono;

// The day's picture as a player meets it: the card at the top of the library, its date, a locked
// picture that opens without coins, and the next day's picture once the clock passes midnight.
class DailyPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal assertion only leaves the function it is in; this wrapper ends SetUp as well,
        // before player is used.
        ASSERT_NO_FATAL_FAILURE(StartShippedGame(platform, player, data.Path(), shots));
        ASSERT_TRUE(player->ShowSubScreen("library"));
        card = platform->GetScene().FindObjectOfType<DailyPictureCard>();
        ASSERT_TRUE(card);
    }

    // The first day from the clock's on whose picture is locked.
    sys_days LockedDay() const {
        GameManager* game = GameManager::Instance();
        // Dropping the time of day makes today itself the first candidate. The search has no end
        // of its own: it relies on the levels giving a locked picture on some day.
        sys_days day = floor<days>(platform->Now());
        while (!DailyPicture::Choose(year_month_day{day}, game->AllLevels())->locked) {
            day += days{1};
        }
        return day;
    }

    TempDir data;
    const std::filesystem::path shots = std::filesystem::path(TESSERA_E2E_SHOTS_DIR) / "daily";
    std::unique_ptr<HeadlessPlatform> platform;
    std::unique_ptr<Player> player;
    DailyPictureCard* card = nullptr;
};

TEST_F(DailyPictureTest, TheCardOffersTodaysPictureFreeAndFollowsTheDate) {
    GameManager* game = GameManager::Instance();
    const sys_days day = LockedDay();
    platform->SetNow(day + hours{12});
    ASSERT_TRUE(player->Settle());
    LevelData* today = card->ShownLevel();
    ASSERT_TRUE(today);
    // The level itself stays locked; only the lock mark on the card's tile is hidden.
    EXPECT_TRUE(today->locked);
    EXPECT_GE(today->regionCount, DailyPicture::MinRegions);
    EXPECT_EQ(card->tile->LevelId(), today->Id());
    EXPECT_FALSE(card->tile->lockedIndicator->ActiveInHierarchy());
    EXPECT_EQ(card->dateText->GetText(), DailyPictureCard::DateLabel(year_month_day{day}));
    player->Shot("library_with_daily_picture");

    ASSERT_TRUE(player->Tap(card->content.Get()));
    EXPECT_EQ(player->TopPopupId(), "");
    EXPECT_EQ(player->CurrentScreenId(), "game");
    EXPECT_EQ(game->ActiveLevelData(), today);
    player->PressBack();
    ASSERT_TRUE(player->Settle());

    // Counted from midnight of the first day, 36 hours is noon of the next: 24 + 12.
    platform->SetNow(day + hours{36});
    ASSERT_TRUE(player->Settle());
    EXPECT_EQ(card->dateText->GetText(),
              DailyPictureCard::DateLabel(year_month_day{day + days{1}}));
    // The next picture may be locked or not, so it is only compared with the manager's choice.
    EXPECT_EQ(card->ShownLevel(), game->DailyLevel());
    EXPECT_EQ(card->tile->LevelId(), game->DailyLevel()->Id());
}

TEST(DailyPictureCardTest, DatesReadAsAPlayerSaysThem) {
    EXPECT_EQ(DailyPictureCard::DateLabel(2027y / 1 / 4), "Monday 4 January");
    EXPECT_EQ(DailyPictureCard::DateLabel(2028y / 2 / 29), "Tuesday 29 February");
    // A value-initialised date has month 0 and day 0, which is no real date, and its label is
    // empty.
    EXPECT_EQ(DailyPictureCard::DateLabel(year_month_day{}), "");
}

}  // namespace
}  // namespace tessera::testing
