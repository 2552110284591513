/*
 * Builds the screen of started pictures: a scrolling grid, plus a message for when there is
 * nothing to list. Build creates the screen component first and then stores the tile template, the
 * grid, the scroll view and the empty state on it; no tiles are made here. Gap and column count
 * are borrowed from LibraryScreenView, so a change there moves this grid too.
 */
#include "app/MyWorksScreenView.h"

#include "app/Icons.h"
#include "app/LevelTileTemplate.h"
#include "app/LibraryScreenView.h"
#include "app/ScreenBuilder.h"
#include "app/ScrollViewBuilder.h"
#include "app/Theme.h"
#include "app/UiBuilder.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/MyWorksScreen.h"

namespace tessera {

namespace {
constexpr float kEmptyIcon = 160;
constexpr Vector2 kEmptySize{840, 480};
constexpr float kEmptyTitleHeight = 80;

GameObject* BuildEmptyState(GameObject* screen) {
    GameObject* empty =
        UiBuilder::Element(screen, "empty_state", Placement::Center(kEmptySize))->GetGameObject();
    UiBuilder::Icon(empty, "icon", Placement::At({0.5f, 1}, {kEmptyIcon, kEmptyIcon}),
                    Icons::Palette(static_cast<int>(kEmptyIcon)), Theme::Divider);
    // The offsets add up from the top: the title starts one SpaceL below the 160 icon, and the
    // hint below clears the 80 title and one SpaceS more. Changing the icon or title height
    // therefore shifts what follows without further edits.
    const float titleTop = kEmptyIcon + Theme::SpaceL;
    UiBuilder::Label(empty, "title", Placement::Top(kEmptyTitleHeight, titleTop), "No pictures yet",
                     Theme::Heading());
    Text* hint = UiBuilder::Label(
        empty, "hint", Placement::Fill({0, 0, titleTop + kEmptyTitleHeight + Theme::SpaceS, 0}),
        "Pictures you start colouring show up here.", Theme::Body());
    hint->SetColor(Theme::InkMuted);
    hint->SetAlignment(TextAnchor::UpperCenter);
    return empty;
}
}  // namespace

MyWorksScreen* MyWorksScreenView::Build(GameObject* host) {
    auto* screen = ScreenBuilder::SubScreen<MyWorksScreen>(host, "works");
    GameObject* object = screen->GetGameObject();
    const float gap = LibraryScreenView::Gap;
    const ObjectTemplate tile = LevelTileTemplate::Make();
    ScrollViewParts grid = ScrollViewBuilder::VerticalGrid(object, "pictures", Placement::Fill(),
                                                           LibraryScreenView::Columns, tile.Size(),
                                                           {gap, gap}, {gap, gap, gap, gap});
    // This is the same template whose size set the grid cells above; handing over a different one
    // would leave tiles and cells out of step.
    screen->listItemTemplate = tile;
    screen->listContainer = grid.grid;
    screen->listScrollView = grid.scroll;
    screen->growColumnsWithWidth = true;
    screen->emptyState = BuildEmptyState(object);
    return screen;
}

}  // namespace tessera
