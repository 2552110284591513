/*
 * Builds the works sub screen as two stacked groups: a sideways strip of the player's own pictures
 * on top and a grid of library pictures below. The vertical positions form a chain of constants,
 * strip height to grid title to grid top, so changing the strip's tile or title size moves
 * everything beneath it. The builders only create the objects and pass the tile templates,
 * containers and empty notes to MyPicturesStrip and MyWorksScreen. Gap and column count come from
 * LibraryScreenView, which keeps both tabs on the same grid.
 */
#include "app/views/MyWorksScreenView.h"

#include "app/kit/ButtonBuilder.h"
#include "app/kit/Icons.h"
#include "app/kit/ScreenBuilder.h"
#include "app/kit/ScrollViewBuilder.h"
#include "app/kit/Theme.h"
#include "app/kit/UiBuilder.h"
#include "app/views/LevelTileTemplate.h"
#include "app/views/LibraryScreenView.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/MyPicturesStrip.h"
#include "screens/MyWorksScreen.h"

namespace tessera {

namespace {
constexpr float kEmptyIcon = 160;
constexpr Vector2 kEmptySize{840, 480};
constexpr float kEmptyTitleHeight = 80;
constexpr float kStripTitleHeight = 88;
constexpr float kStripTile = 340;
// Heading, one row of tiles and a SpaceM margin above and below: 88 + 340 + 2 * SpaceM. The insets
// in BuildMyPictures rely on this sum.
constexpr float kStripHeight = kStripTitleHeight + kStripTile + 2 * Theme::SpaceM;
constexpr float kDeleteSize = 96;
// Each group under its own heading: the player's pictures in the strip, the library's in the grid.
constexpr float kGridTitleHeight = 88;
constexpr float kGridTitleTop = kStripHeight + Theme::SpaceS;
constexpr float kGridTop = kGridTitleTop + kGridTitleHeight;

// A round close button in the tile's top-left corner, clear of the progress marks.
Button* AddDeleteButton(GameObject& tile) {
    // A radius of 48 on a 96 square makes the button a circle.
    ButtonStyle style = Theme::IconButton();
    style.radius = kDeleteSize / 2;
    const Vector2 size{kDeleteSize, kDeleteSize};
    // Anchored to the top-left corner, with y pointing up, so the negative offset moves the button
    // down into the tile.
    ButtonParts parts = ButtonBuilder::IconOnly(
        &tile, "delete_picture", Placement::At({0, 1}, size, {Theme::SpaceS, -Theme::SpaceS}),
        Icons::Close(static_cast<int>(kDeleteSize / 2)), style);
    return parts.button;
}

// "My pictures": the pictures made in the Create tab, in a row above the works grid.
void BuildMyPictures(GameObject* screen) {
    GameObject* strip =
        UiBuilder::Element(screen, "my_pictures", Placement::Top(kStripHeight))->GetGameObject();
    const float gap = LibraryScreenView::Gap;
    // The bottom inset is what remains of the strip after the top margin and the heading, so the
    // label comes out exactly 88 high.
    UiBuilder::Label(strip, "title",
                     Placement::Fill({gap, gap, Theme::SpaceM,
                                      kStripHeight - Theme::SpaceM - kStripTitleHeight}),
                     "My pictures", Theme::Heading())
        ->SetAlignment(TextAnchor::MiddleLeft);
    // With 88 + SpaceM taken off the top and SpaceM off the bottom, 340 is left, which is just the
    // height of a tile.
    ScrollViewParts row = ScrollViewBuilder::HorizontalRow(
        strip, "tiles", Placement::Fill({0, 0, kStripTitleHeight + Theme::SpaceM, Theme::SpaceM}),
        gap, {gap, gap, 0, 0});
    auto* pictures = strip->AddComponent<MyPicturesStrip>();
    pictures->tileTemplate = LevelTileTemplate::Make(Vector2{kStripTile, kStripTile});
    pictures->scrollView = row.scroll;
    pictures->content = row.content;
    // The strip gets the function itself, not a button, so it can add one to a tile it has made
    // from the template.
    pictures->addDeleteButton = AddDeleteButton;
    // The note hangs in the viewport and not in the content, so it is neither laid out among the
    // tiles nor scrolled with them.
    Text* empty =
        UiBuilder::Label(row.viewport->GetGameObject(), "empty", Placement::Fill({gap, gap, 0, 0}),
                         "Pictures you make in Create show up here.", Theme::Body());
    empty->SetColor(Theme::InkMuted);
    empty->SetAlignment(TextAnchor::MiddleLeft);
    pictures->emptyText = empty->GetGameObject();
}

// Lined up with the "My pictures" heading above it.
void BuildGridTitle(GameObject* screen) {
    Placement place = Placement::Top(kGridTitleHeight, kGridTitleTop);
    // The placement stretches across the parent, so its width is a difference from the parent's:
    // -2 * 48 makes the heading 96 narrower, 48 on each side.
    place.size.x = -2 * LibraryScreenView::Gap;
    UiBuilder::Label(screen, "library_pictures_title", place, "Library pictures", Theme::Heading())
        ->SetAlignment(TextAnchor::MiddleLeft);
}

GameObject* BuildEmptyState(GameObject* screen) {
    // Centred in the grid's part of the screen, under its heading.
    GameObject* area =
        UiBuilder::Element(screen, "empty_area", Placement::Fill({0, 0, kGridTop, 0}))
            ->GetGameObject();
    GameObject* empty =
        UiBuilder::Element(area, "empty_state", Placement::Center(kEmptySize))->GetGameObject();
    UiBuilder::Icon(empty, "icon", Placement::At({0.5f, 1}, {kEmptyIcon, kEmptyIcon}),
                    Icons::Palette(static_cast<int>(kEmptyIcon)), Theme::Divider);
    // The parts are stacked from the top of the 480 high box: the icon takes 160, the title 80
    // after a SpaceL gap, and the hint gets whatever is left after SpaceS.
    const float titleTop = kEmptyIcon + Theme::SpaceL;
    UiBuilder::Label(empty, "title", Placement::Top(kEmptyTitleHeight, titleTop),
                     "No library pictures yet", Theme::Heading());
    Text* hint = UiBuilder::Label(
        empty, "hint", Placement::Fill({0, 0, titleTop + kEmptyTitleHeight + Theme::SpaceS, 0}),
        "Pictures from the library that you start colouring show up here.", Theme::Body());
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
    BuildMyPictures(object);
    BuildGridTitle(object);
    // The cell size is read from the same template that the screen receives for its items, so
    // cells and tiles cannot drift apart.
    ScrollViewParts grid = ScrollViewBuilder::VerticalGrid(
        object, "pictures", Placement::Fill({0, 0, kGridTop, 0}), LibraryScreenView::Columns,
        tile.Size(), {gap, gap}, {gap, gap, gap, gap});
    screen->listItemTemplate = tile;
    screen->listContainer = grid.grid;
    screen->listScrollView = grid.scroll;
    screen->growColumnsWithWidth = true;
    screen->emptyState = BuildEmptyState(object);
    return screen;
}

}  // namespace tessera
