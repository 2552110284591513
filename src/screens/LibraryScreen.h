#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "engine/runtime/Subscription.h"
#include "engine/runtime/WeakHandle.h"
#include "screens/GridColumnFit.h"
#include "ui/ObjectPool.h"
#include "ui/ObjectTemplate.h"
#include "ui/RecyclableListHandler.h"
#include "ui/Screen.h"

namespace tessera {

class CategoryListItem;
class GridLayoutGroup;
class LevelData;
class RectTransform;
class ScrollRect;

// Where the player browses the pictures: a row of category tabs ("All" first, then one per
// category) above a scrolling grid of picture tiles. A tap on a tile hands the picture to the
// game manager, which starts it or offers the choices of the picture choice popup.
class LibraryScreen : public Screen {
public:
    static inline const std::string AllCategoryName = "All";

    // Scene settings. The category tab template carries a CategoryListItem, the tile template a
    // LevelListItem; the tab container is a horizontal layout, the tile container a grid whose
    // cells are made square at start-up.
    ObjectTemplate categoryListItemTemplate;
    WeakHandle<RectTransform> categoryListContainer;
    ObjectTemplate levelListItemTemplate;
    WeakHandle<GridLayoutGroup> levelListContainer;
    WeakHandle<ScrollRect> levelListScrollView;
    // Off, the grid keeps its authored column count; on, a wider window gets more columns of
    // about the authored cell size (see GridColumnFit).
    bool growColumnsWithWidth = false;

    void Initialize() override;
    void OnShowing() override;

    // Makes the grid's cells square so that the constrained number of them, with the spacing
    // between them and the grid's padding, spans the grid's width (a fixed column count) or its
    // height (otherwise).
    static void FitGridCells(GridLayoutGroup& grid);

    int SelectedCategoryIndex() const { return selectedCategoryIndex_; }
    const std::vector<CategoryListItem*>& CategoryListItems() const { return categoryListItems_; }
    // Null until the first category is shown.
    RecyclableListHandler<LevelData*>* LevelListHandler() const { return levelListHandler_.get(); }

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void BuildCategoryTabs();
    void SetSelectedCategory(int index);
    void OnCategoryClicked(int index, const std::any& data);
    void ShowCategoryLevels();
    void OnLevelChanged(const std::string& eventId, const EventData& data);

    std::unique_ptr<ObjectPool> categoryItemPool_;
    std::vector<CategoryListItem*> categoryListItems_;
    int selectedCategoryIndex_ = 0;
    std::unique_ptr<RecyclableListHandler<LevelData*>> levelListHandler_;
    std::optional<GridColumnFit> gridFit_;
    std::vector<Subscription> levelEvents_;
};

}  // namespace tessera
