/*
 * Keeps the card in step with the game manager by asking it each frame for the day's level and
 * date. Follow compares them with what is shown and does nothing while both are unchanged;
 * otherwise Show fills or empties the tile and moves the element below. Level events set up the
 * tile again, since progress can change while the level stays the same.
 */
#include "screens/DailyPictureCard.h"

#include <array>

#include "core/GameEventManager.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "levels/GameManager.h"
#include "screens/LevelListItem.h"

namespace tessera {

namespace {
constexpr std::array<const char*, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 12> kMonths = {"January",   "February", "March",    "April",
                                                 "May",       "June",     "July",     "August",
                                                 "September", "October",  "November", "December"};
}  // namespace

std::string DailyPictureCard::DateLabel(std::chrono::year_month_day date) {
    if (!date.ok()) {
        return {};
    }
    // c_encoding counts from Sunday as 0, so a Monday gives 1; months count from 1, so January
    // reads index 0.
    const std::chrono::weekday weekday{std::chrono::sys_days{date}};
    return std::string(kWeekdays[weekday.c_encoding()]) + " " +
           std::to_string(static_cast<unsigned>(date.day())) + " " +
           kMonths[static_cast<unsigned>(date.month()) - 1];
}

void DailyPictureCard::Select() {
    GameManager* game = GameManager::Instance();
    if (game && level_) {
        game->LevelSelected(level_);
    }
}

void DailyPictureCard::OnTileClicked(int /*index*/, const std::any& /*data*/) {
    Select();
}

void DailyPictureCard::OnStart() {
    if (const RectTransform* rect = below.Get()) {
        // Read once, before the first shift, and used as the base of each later one, so shifts do
        // not add up: from -100 with a height of 200 the edge goes to -300 and back to -100.
        belowTop_ = rect->OffsetMax().y;
    }
    if (LevelListItem* item = tile.Get()) {
        item->OnListItemClicked =
            Delegate<void(int, const std::any&)>::Bind<&DailyPictureCard::OnTileClicked>(this);
    }
    if (GameEventManager* events = GameEventManager::Instance()) {
        const EventHandler changed = EventHandler::Bind<&DailyPictureCard::OnLevelChanged>(this);
        levelEvents_ = events->Subscribe({{GameEventManager::LevelPlayedEvent, changed},
                                          {GameEventManager::LevelCompletedEvent, changed},
                                          {GameEventManager::LevelProgressDeletedEvent, changed},
                                          {GameEventManager::LevelUnlockedEvent, changed}});
    }
    // Forced, because with no picture the first comparison could find nothing new and the card
    // would keep the scene's state.
    Follow(true);
}

// Asked every frame the library shows, so that a day that ends while the player looks at it
// brings the next picture at once.
void DailyPictureCard::OnUpdate() {
    Follow(false);
}

void DailyPictureCard::Follow(bool always) {
    GameManager* game = GameManager::Instance();
    LevelData* level = game ? game->DailyLevel() : nullptr;
    // Without a game manager the date counts as unchanged, and only the loss of a level makes the
    // card update.
    const std::chrono::year_month_day date = game ? game->DailyDate() : shownDate_;
    if (!always && level == level_ && date == shownDate_) {
        return;
    }
    shownDate_ = date;
    Show(level);
    if (Text* text = dateText.Get()) {
        text->SetText(DateLabel(date));
    }
}

void DailyPictureCard::OnDestroy() {
    // Dropped first so that no level event reaches the card while it is taken down.
    levelEvents_.clear();
    UIComponent::OnDestroy();
}

void DailyPictureCard::Show(LevelData* level) {
    level_ = level;
    LevelListItem* item = tile.Get();
    if (item && level) {
        item->Setup(level);
    } else if (item) {
        item->Removed();
    }
    if (GameObject* shown = content.Get()) {
        shown->SetActive(level != nullptr);
    }
    SetBelowTop(level ? height : 0);
}

void DailyPictureCard::SetBelowTop(float shift) {
    if (RectTransform* rect = below.Get()) {
        rect->SetOffsetMax({rect->OffsetMax().x, belowTop_ - shift});
    }
}

void DailyPictureCard::OnLevelChanged(const std::string& /*eventId*/, const EventData& /*data*/) {
    if (LevelListItem* item = tile.Get(); item && level_) {
        item->Setup(level_);
    }
}

}  // namespace tessera
