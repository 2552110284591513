/*
 * Builds the library screen: a bar of category tabs on top, a scrolling grid of picture tiles
 * under it and a card for the day's picture. Build creates the screen component first, then hangs
 * the parts on its object and stores the templates, containers and scroll view in the component's
 * fields. The grid has to exist before the daily card, which is given the grid's rectangle and the
 * height to make room for.
 */
#include "app/views/LibraryScreenView.h"

#include "app/kit/ButtonBuilder.h"
#include "app/kit/ScreenBuilder.h"
#include "app/kit/ScrollViewBuilder.h"
#include "app/kit/Theme.h"
#include "app/kit/UiBuilder.h"
#include "app/views/CategoryTabTemplate.h"
#include "app/views/LevelTileTemplate.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/DailyPictureCard.h"
#include "screens/LevelListItem.h"
#include "screens/LibraryScreen.h"

namespace tessera {

namespace {
constexpr float kTabRowPadding = Theme::SpaceS;
constexpr float kDailyTile = 300;
constexpr float kDailyCardHeight = kDailyTile + 2 * Theme::SpaceM;
// Measured from the card's left edge: margin, tile, gap. BuildDailyCard places the tile at the
// same SpaceM, so the two must change together.
constexpr float kDailyTextLeft = Theme::SpaceM + kDailyTile + Theme::SpaceL;
constexpr float kDailyLineHeight = 72;
// The grid gives up the card and the gap above it; its own padding keeps the gap below.
constexpr float kDailyRoom = LibraryScreenView::Gap + kDailyCardHeight;

RectTransform* BuildTabs(GameObject* screen) {
    Image* bar =
        UiBuilder::Panel(screen, "tab_bar", Placement::Top(Theme::TabBarHeight), Theme::Surface);
    UiBuilder::Divider(bar->GetGameObject(), false);
    ScrollViewParts tabs =
        ScrollViewBuilder::HorizontalRow(bar->GetGameObject(), "category_tabs", Placement::Fill(),
                                         0, {kTabRowPadding, kTabRowPadding, 0, 0});
    // Each tab is as wide as its name.
    tabs.row->SetChildControlsSize(true, true);
    // Width is not forced to expand, so a few short tabs keep their own width instead of
    // stretching across the bar; height is.
    tabs.row->SetChildForceExpand(false, true);
    return tabs.content;
}

Text* DailyLine(GameObject* card, const std::string& name, int line, const std::string& text,
                const TextStyle& style) {
    const float lineTop = (kDailyCardHeight - 3 * kDailyLineHeight) / 2 + line * kDailyLineHeight;
    Placement place = Placement::Top(kDailyLineHeight, lineTop);
    // The negative size narrows the line by both insets together; the shift by half their
    // difference then leaves kDailyTextLeft free on the left and SpaceM on the right.
    place.position.x = (kDailyTextLeft - Theme::SpaceM) / 2;
    place.size.x = -(kDailyTextLeft + Theme::SpaceM);
    Text* label = UiBuilder::Label(card, name, place, text, style);
    label->SetAlignment(TextAnchor::MiddleLeft);
    return label;
}

// The day's picture on a soft accent card under the tabs: its tile, then what it is, the date
// and that it costs nothing today. The whole card takes the tap.
void BuildDailyCard(GameObject* screen, RectTransform* grid) {
    const float gap = LibraryScreenView::Gap;
    Placement place = Placement::Top(kDailyCardHeight, Theme::TabBarHeight + gap);
    place.size.x = -2 * gap;
    GameObject* host = UiBuilder::Element(screen, "daily_picture", place)->GetGameObject();
    auto* daily = host->AddComponent<DailyPictureCard>();
    Image* card =
        UiBuilder::Panel(host, "card", Placement::Fill(), Theme::AccentSoft, Theme::RadiusM);
    card->SetRaycastTarget(true);
    ButtonBuilder::Clickable(card->GetGameObject())->OnClick +=
        Delegate<void()>::Bind<&DailyPictureCard::Select>(daily);
    GameObject* tile =
        LevelTileTemplate::Make(Vector2{kDailyTile, kDailyTile}).Instantiate(screen->GetScene());
    tile->SetParent(card->GetGameObject());
    Placement::At({0, 0.5f}, {kDailyTile, kDailyTile}, {Theme::SpaceM, 0})
        .ApplyTo(*tile->GetComponent<RectTransform>());
    DailyLine(card->GetGameObject(), "title", 0, "Today's picture", Theme::Heading());
    // Left empty here and handed to the component, while the other two lines are fixed text.
    daily->dateText = DailyLine(card->GetGameObject(), "date", 1, "", Theme::Body());
    DailyLine(card->GetGameObject(), "free", 2, "Free today", Theme::Label())
        ->SetColor(Theme::Accent);
    // The content is the card, a child of the host that carries the component, so switching the
    // card off leaves the component's own object active.
    daily->content = card->GetGameObject();
    daily->tile = tile->GetComponent<LevelListItem>();
    daily->below = grid;
    daily->height = kDailyRoom;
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
    BuildDailyCard(object, grid.scroll->GetGameObject()->GetComponent<RectTransform>());
    return screen;
}

}  // namespace tessera
