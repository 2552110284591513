#include "app/views/LibraryScreenView.h"

#include "app/kit/ScreenBuilder.h"
#include "app/kit/ScrollViewBuilder.h"
#include "app/kit/Theme.h"
#include "app/kit/UiBuilder.h"
#include "app/views/CategoryTabTemplate.h"
#include "app/views/LevelTileTemplate.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "screens/LibraryScreen.h"

namespace tessera {

namespace {
constexpr float kTabRowPadding = Theme::SpaceS;

RectTransform* BuildTabs(GameObject* screen) {
    Image* bar =
        UiBuilder::Panel(screen, "tab_bar", Placement::Top(Theme::TabBarHeight), Theme::Surface);
    UiBuilder::Divider(bar->GetGameObject(), false);
    ScrollViewParts tabs =
        ScrollViewBuilder::HorizontalRow(bar->GetGameObject(), "category_tabs", Placement::Fill(),
                                         0, {kTabRowPadding, kTabRowPadding, 0, 0});
    // Each tab is as wide as its name.
    tabs.row->SetChildControlsSize(true, true);
    tabs.row->SetChildForceExpand(false, true);
    return tabs.content;
}
}  // namespace

LibraryScreen* LibraryScreenView::Build(GameObject* host) {
    auto* screen = ScreenBuilder::SubScreen<LibraryScreen>(host, "library");
    GameObject* object = screen->GetGameObject();
    screen->categoryListItemTemplate = CategoryTabTemplate::Make();
    screen->categoryListContainer = BuildTabs(object);

    const ObjectTemplate tile = LevelTileTemplate::Make();
    ScrollViewParts grid = ScrollViewBuilder::VerticalGrid(
        object, "pictures", Placement::Fill({0, 0, Theme::TabBarHeight, 0}), Columns, tile.Size(),
        {Gap, Gap}, {Gap, Gap, Gap, Gap});
    screen->levelListItemTemplate = tile;
    screen->levelListContainer = grid.grid;
    screen->levelListScrollView = grid.scroll;
    screen->growColumnsWithWidth = true;
    return screen;
}

}  // namespace tessera
