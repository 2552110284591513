/*
 * Holds the ordered list of works in worksLevels_ and mirrors it in a recycled grid. Initialize
 * prepares the grid's cells, builds the list from GameManager, then subscribes to three level
 * events. Their handlers edit worksLevels_ and finish with ListChanged, which updates the grid and
 * the empty state together. Played levels join at the end and completed ones at the front, while
 * both handlers turn away the player's own pictures.
 */
#include "screens/MyWorksScreen.h"

#include <algorithm>
#include <utility>

#include "core/GameEventManager.h"
#include "create/OwnPictures.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "levels/GameManager.h"
#include "screens/LibraryScreen.h"

namespace tessera {

namespace {
// Null when the event carries no data or its first value is not a LevelData pointer; the handlers
// then leave the list alone.
LevelData* LevelOf(const EventData& data) {
    if (data.empty() || data[0].type() != typeid(LevelData*)) {
        return nullptr;
    }
    return std::any_cast<LevelData*>(data[0]);
}

// The player's own pictures are listed under "My pictures", not among the library's works.
bool IsOwnPicture(const LevelData* level) {
    return OwnPictures::Exists() && OwnPictures::Instance()->EntryFor(level) != nullptr;
}

using Handler = EventHandler;
}  // namespace

void MyWorksScreen::Initialize() {
    Screen::Initialize();
    if (GridLayoutGroup* grid = listContainer.Get()) {
        // gridFit_ is set only in this mode, so only then does OnUpdate go on fitting the columns;
        // otherwise the cells are fitted this once.
        if (growColumnsWithWidth) {
            gridFit_.emplace(*grid);
        } else {
            LibraryScreen::FitGridCells(*grid);
        }
    }
    BuildList();
    if (GameEventManager* events = GameEventManager::Instance()) {
        levelEvents_ = events->Subscribe({
            {GameEventManager::LevelPlayedEvent,
             Handler::Bind<&MyWorksScreen::OnLevelPlayed>(this)},
            {GameEventManager::LevelCompletedEvent,
             Handler::Bind<&MyWorksScreen::OnLevelCompleted>(this)},
            {GameEventManager::LevelProgressDeletedEvent,
             Handler::Bind<&MyWorksScreen::OnLevelProgressDeleted>(this)},
        });
    }
}

void MyWorksScreen::OnUpdate() {
    GridLayoutGroup* grid = listContainer.Get();
    // Columns are fitted before the list fills the view, so the fill follows this frame's grid.
    if (gridFit_ && grid) {
        gridFit_->Update(*grid);
    }
    if (worksListHandler_) {
        worksListHandler_->KeepViewFilled();
    }
}

void MyWorksScreen::OnShowing() {
    if (worksListHandler_) {
        worksListHandler_->Refresh();
    }
}

void MyWorksScreen::OnDestroy() {
    // The list goes before the base class tears down the screen.
    worksListHandler_.reset();
    Screen::OnDestroy();
}

void MyWorksScreen::BuildList() {
    worksLevels_.clear();
    if (GameManager* game = GameManager::Instance()) {
        game->GetMyWorksLevelDatas(worksLevels_);
    }
    // A list that already exists only takes the new levels; its click handler stays as set.
    if (worksListHandler_) {
        ListChanged();
        return;
    }
    if (GridLayoutGroup* grid = listContainer.Get()) {
        worksListHandler_ = std::make_unique<RecyclableListHandler<LevelData*>>(
            worksLevels_, listItemTemplate, grid->GetGameObject()->GetComponent<RectTransform>(),
            listScrollView.Get());
        worksListHandler_->OnItemClicked = [](LevelData* const& level) {
            if (GameManager* manager = GameManager::Instance()) {
                manager->LevelSelected(level);
            }
        };
        worksListHandler_->Init();
    }
    // Reached without a grid too: the levels are then known and the empty state is right, but
    // there is no list handler.
    ShowEmptyState();
}

void MyWorksScreen::OnLevelPlayed(const std::string& /*eventId*/, const EventData& data) {
    LevelData* level = LevelOf(data);
    // A picture is started once per deletion, so it is new to the list; listing it a second
    // time would only repeat the tile.
    if (!level || IsOwnPicture(level) ||
        std::find(worksLevels_.begin(), worksLevels_.end(), level) != worksLevels_.end()) {
        return;
    }
    worksLevels_.push_back(level);
    ListChanged();
}

void MyWorksScreen::OnLevelCompleted(const std::string& /*eventId*/, const EventData& data) {
    LevelData* level = LevelOf(data);
    if (!level || IsOwnPicture(level)) {
        return;
    }
    // Removing first moves a listed level instead of repeating it: with A, B, C listed, completing
    // B gives B, A, C. A level not yet listed is simply put in front.
    Remove(level);
    worksLevels_.insert(worksLevels_.begin(), level);
    ListChanged();
}

void MyWorksScreen::OnLevelProgressDeleted(const std::string& /*eventId*/, const EventData& data) {
    if (LevelData* level = LevelOf(data)) {
        Remove(level);
        ListChanged();
    }
}

// Every listing goes: a picture of two categories is listed twice at start-up, as two levels of
// one id, and one record of progress stands behind both.
void MyWorksScreen::Remove(LevelData* level) {
    const std::string id = level->Id();
    std::erase_if(worksLevels_, [&id](LevelData* listed) { return listed->Id() == id; });
}

bool MyWorksScreen::Contains(LevelData* level) const {
    const std::string& id = level->Id();
    return std::any_of(worksLevels_.begin(), worksLevels_.end(),
                       [&id](LevelData* listed) { return listed->Id() == id; });
}

void MyWorksScreen::ListChanged() {
    // There is no handler when the grid was missing at start-up; the empty state still follows the
    // levels.
    if (worksListHandler_) {
        worksListHandler_->UpdateDataObjects(worksLevels_);
    }
    ShowEmptyState();
}

void MyWorksScreen::ShowEmptyState() {
    if (GameObject* empty = emptyState.Get()) {
        empty->SetActive(worksLevels_.empty());
    }
}

}  // namespace tessera
