/*
 * Fills the library with category tabs and a recycled grid of picture tiles. The selected tab
 * index drives both: it decides which levels are gathered, and the list handler, created on the
 * first showing of a category, is handed a new set on later switches. Level events and each return
 * to the screen refresh the tiles without changing the set. Every frame the grid may be refitted
 * to its width before the list is asked to fill the view.
 */
#include "screens/LibraryScreen.h"

#include "core/GameEventManager.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "levels/GameManager.h"
#include "screens/CategoryListItem.h"

namespace tessera {

namespace {
// Collects plain pointers; the category keeps ownership, so they are good only as long as its
// levels live.
std::vector<LevelData*> LevelsOf(const CategoryData& category) {
    std::vector<LevelData*> levels;
    levels.reserve(category.levels.size());
    for (const auto& level : category.levels) {
        levels.push_back(level.get());
    }
    return levels;
}
}  // namespace

void LibraryScreen::Initialize() {
    Screen::Initialize();
    categoryListItems_.clear();
    RectTransform* tabs = categoryListContainer.Get();
    categoryItemPool_ = std::make_unique<ObjectPool>(categoryListItemTemplate, 1,
                                                     tabs ? tabs->GetGameObject() : nullptr,
                                                     PoolBehaviour::Deactivate);
    // The cells get their size before ShowCategoryLevels builds the list on this grid. Only the
    // growing variant keeps a GridColumnFit, so an empty gridFit_ later tells OnUpdate to leave
    // the grid alone.
    if (GridLayoutGroup* grid = levelListContainer.Get()) {
        if (growColumnsWithWidth) {
            gridFit_.emplace(*grid);
        } else {
            FitGridCells(*grid);
        }
    }
    // Tabs come first because building them settles the selected index that ShowCategoryLevels
    // reads.
    BuildCategoryTabs();
    ShowCategoryLevels();
    // Any change of a picture's progress, completion or lock redraws the tiles in view.
    if (GameEventManager* events = GameEventManager::Instance()) {
        const EventHandler changed = EventHandler::Bind<&LibraryScreen::OnLevelChanged>(this);
        levelEvents_ = events->Subscribe({{GameEventManager::LevelPlayedEvent, changed},
                                          {GameEventManager::LevelCompletedEvent, changed},
                                          {GameEventManager::LevelProgressDeletedEvent, changed},
                                          {GameEventManager::LevelUnlockedEvent, changed}});
    }
}

void LibraryScreen::OnShowing() {
    if (levelListHandler_) {
        levelListHandler_->Refresh();
    }
}

void LibraryScreen::OnUpdate() {
    GridLayoutGroup* grid = levelListContainer.Get();
    // Refitting goes before KeepViewFilled, so the list fills the view using this frame's columns
    // and cell size.
    if (gridFit_ && grid) {
        gridFit_->Update(*grid);
    }
    if (levelListHandler_) {
        levelListHandler_->KeepViewFilled();
    }
}

void LibraryScreen::OnDestroy() {
    levelListHandler_.reset();
    Screen::OnDestroy();
}

void LibraryScreen::FitGridCells(GridLayoutGroup& grid) {
    const int count = grid.ConstraintCount();
    const RectTransform* rect = grid.GetGameObject()->GetComponent<RectTransform>();
    // A count below 1 would make the division below meaningless, so the authored cell size is
    // kept.
    if (count < 1 || !rect) {
        return;
    }
    const bool columns = grid.GetConstraint() == GridLayoutGroup::Constraint::FixedColumnCount;
    const float extent = columns ? rect->Size().x : rect->Size().y;
    const RectOffset& padding = grid.Padding();
    const float margins = columns ? padding.Horizontal() : padding.Vertical();
    const float spacing = columns ? grid.Spacing().x : grid.Spacing().y;
    // Three columns in a width of 980, with spacing 20 and 40 of padding in total, leave 980 - (40
    // + 40) = 900, so each cell is 300 wide and 300 high.
    const float cell =
        (extent - (spacing * static_cast<float>(count - 1) + margins)) / static_cast<float>(count);
    grid.SetCellSize({cell, cell});
}

void LibraryScreen::BuildCategoryTabs() {
    // Tabs go back to the pool before the list of pointers to them is cleared; the loop then sets
    // up every tab it takes afresh, as it may have served another category.
    categoryItemPool_->ReturnAllObjectsToPool();
    categoryListItems_.clear();
    GameManager* game = GameManager::Instance();
    const int categories = game ? static_cast<int>(game->Categories().size()) : 0;
    RectTransform* tabs = categoryListContainer.Get();
    // Runs one past the category count because tab 0 stands for all pictures: with 4 categories
    // the indices are 0 to 4, and tab i shows category i - 1.
    for (int i = 0; i <= categories; ++i) {
        bool created = false;
        auto* tab = categoryItemPool_->GetObject<CategoryListItem>(
            tabs ? tabs->GetGameObject() : nullptr, created);
        if (!tab) {
            continue;
        }
        categoryListItems_.push_back(tab);
        tab->Setup(i == 0 ? AllCategoryName : game->Categories()[i - 1].displayName);
        tab->SetSelected(false);
        tab->Index = i;
        tab->OnListItemClicked =
            Delegate<void(int, const std::any&)>::Bind<&LibraryScreen::OnCategoryClicked>(this);
    }
    SetSelectedCategory(0);
}

void LibraryScreen::SetSelectedCategory(int index) {
    const int count = static_cast<int>(categoryListItems_.size());
    // The remembered index may not fit the present tabs, so it is checked before the old tab is
    // unmarked.
    if (selectedCategoryIndex_ >= 0 && selectedCategoryIndex_ < count) {
        categoryListItems_[selectedCategoryIndex_]->SetSelected(false);
    }
    if (index < 0 || index >= count) {
        return;
    }
    categoryListItems_[index]->SetSelected(true);
    selectedCategoryIndex_ = index;
}

void LibraryScreen::OnCategoryClicked(int index, const std::any& /*data*/) {
    // A tap on the tab already selected does nothing, which leaves the list as it is.
    if (index != selectedCategoryIndex_) {
        SetSelectedCategory(index);
        ShowCategoryLevels();
    }
}

void LibraryScreen::ShowCategoryLevels() {
    GameManager* game = GameManager::Instance();
    // An index equal to the category count is valid, being the last category after the shift by
    // one.
    if (!game || selectedCategoryIndex_ > static_cast<int>(game->Categories().size())) {
        return;
    }
    std::vector<LevelData*> levels = selectedCategoryIndex_ == 0
                                         ? game->AllLevels()
                                         : LevelsOf(game->Categories()[selectedCategoryIndex_ - 1]);
    // Once the handler exists it is kept and only its data is swapped; the template, container and
    // click callback stay as first set.
    if (levelListHandler_) {
        levelListHandler_->UpdateDataObjects(std::move(levels));
        return;
    }
    GridLayoutGroup* grid = levelListContainer.Get();
    if (!grid) {
        return;
    }
    levelListHandler_ = std::make_unique<RecyclableListHandler<LevelData*>>(
        std::move(levels), levelListItemTemplate,
        grid->GetGameObject()->GetComponent<RectTransform>(), levelListScrollView.Get());
    // Looks the manager up at the moment of the tap and captures nothing, so the callback holds no
    // reference to this screen.
    levelListHandler_->OnItemClicked = [](LevelData* const& level) {
        if (GameManager* manager = GameManager::Instance()) {
            manager->LevelSelected(level);
        }
    };
    levelListHandler_->Init();
}

void LibraryScreen::OnLevelChanged(const std::string& /*eventId*/, const EventData& /*data*/) {
    if (levelListHandler_) {
        levelListHandler_->Refresh();
    }
}

}  // namespace tessera
