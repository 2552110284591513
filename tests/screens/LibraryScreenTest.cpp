/*
 * Builds a real library screen by hand over the fixture's managers and checks what its category
 * tabs and picture tiles show. A test starts the managers, builds the screen, then scrolls,
 * clicks, resizes or sends an event and runs a frame so that the list reacts before its tiles are
 * read. Pictures load on worker threads, so tests that need them shown drain the loader first. Two
 * suites at the end use neither the fixture nor its managers: they give a bare grid a size and
 * check the cells and columns worked out for it.
 */
#include "screens/LibraryScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "screens/GridColumnFit.h"
#include "screens/LibraryFixture.h"

namespace tessera::testing {
namespace {

// StartManagers has to run before MakeLibrary, which hangs the screen under the canvas object
// created there. List, Content, ScrollTo and ClickTab in turn use the pointers that MakeLibrary
// stores, so they come after it.
class LibraryScreenTest : public LibraryFixture {
protected:
    static ObjectTemplate TabTemplate() {
        return ObjectTemplate("tab", {200, 100}, [](GameObject& root) {
            root.AddComponent<Image>();
            root.AddComponent<Button>();
            auto* tab = root.AddComponent<CategoryListItem>();
            // The two colours differ, so the text colour alone tells a test whether a tab is
            // selected.
            tab->normalColor = kNormal;
            tab->selectedColor = kSelected;
            GameObject* text = root.CreateChild("text");
            text->AddComponent<RectTransform>();
            tab->categoryText = text->AddComponent<Text>();
            GameObject* underline = root.CreateChild("underline");
            underline->AddComponent<RectTransform>();
            tab->underlineObject = underline->AddComponent<Image>();
        });
    }

    // The first frame lets the scroll view take its starting position; loads may finish in it.
    LibraryScreen* MakeLibrary(bool runFirstFrame = true) {
        GameObject* object = canvasObject->CreateChild("library");
        object->AddComponent<RectTransform>()->StretchToParent();
        auto* tabs = object->CreateChild("tabs")->AddComponent<RectTransform>();
        tabs->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
        parts = Grid(object);
        // The templates, containers and scroll view are assigned before Initialize, because that
        // call creates the tabs and attaches the first tiles from them.
        library = object->AddComponent<LibraryScreen>();
        library->categoryListItemTemplate = TabTemplate();
        library->categoryListContainer = tabs;
        library->levelListItemTemplate = TileTemplate();
        library->levelListContainer = parts.grid;
        library->levelListScrollView = parts.scroll;
        library->Initialize();
        // Tiles exist even when this frame is skipped. Tests skip it to look at them before any
        // load has been delivered, when a tile whose picture was not preloaded is still loading.
        if (runFirstFrame) {
            platform.RunFrame();
        }
        return library;
    }

    RecyclableListHandler<LevelData*>& List() { return *library->LevelListHandler(); }
    RectTransform* Content() const { return parts.scroll->Content(); }

    // Moves the content directly instead of dragging. The content hangs from the top edge, so a
    // positive offset moves it up and shows later rows. Movement is unrestricted, so an offset
    // past the end of the content is kept, and the frame lets the list swap its tiles.
    void ScrollTo(float offset) {
        Content()->SetAnchoredPosition({0, offset});
        platform.RunFrame();
    }

    // Calls the tab's click handler with the tab's own index and data, without going through the
    // pointer. Index 0 is the "All" tab, so the categories start at 1.
    void ClickTab(int index) {
        CategoryListItem* tab = library->CategoryListItems()[index];
        tab->OnListItemClicked(tab->Index, tab->Data);
        platform.RunFrame();
    }

    // Puts a picture in memory before any tile asks for it. The callback does nothing because
    // FinishLoads does the waiting. The managers must be running, since LevelById searches the
    // game manager's levels.
    void Preload(const std::string& id) {
        loader->LoadLevel(*LevelById(id), [](LevelData*, bool) {});
        FinishLoads();
    }

    // The level travels as the event's one argument, and the frame afterwards gives the tiles time
    // to react.
    void Send(const std::string& eventId, LevelData* level) {
        events->SendEvent(eventId, {level});
        platform.RunFrame();
    }

    static constexpr Color kNormal = Color::FromBytes(120, 120, 120);
    static constexpr Color kSelected = Color::FromBytes(90, 120, 250);

    GridParts parts;
    LibraryScreen* library = nullptr;
};

TEST_F(LibraryScreenTest, TabsAreAllThenOneForEachCategoryAndAllListsEveryPictureInOrder) {
    StartManagers();
    MakeLibrary();
    std::vector<std::string> names;
    for (const CategoryListItem* tab : library->CategoryListItems()) {
        names.push_back(tab->categoryText->GetText());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"All", "Animals", "Food", "Travel"}));
    EXPECT_EQ(library->SelectedCategoryIndex(), 0);
    // All 25 pictures (10 + 10 + 5) have an active placeholder, while tiles are attached just to
    // the 12 in view: four rows of three, which is animal0 to animal9 and then food0 and food1.
    int activePlaceholders = 0;
    for (const auto& placeholder : List().Placeholders()) {
        activePlaceholders += placeholder->GetGameObject()->ActiveSelf();
    }
    EXPECT_EQ(activePlaceholders, 25);
    std::vector<std::string> inView = Ids("animal", 10);
    inView.insert(inView.end(), {"food0", "food1"});
    EXPECT_EQ(TileIds(List()), inView);
}

TEST_F(LibraryScreenTest, TheSelectedTabKeepsTheScrollAndAnotherTabScrollsToTheTop) {
    StartManagers();
    MakeLibrary();
    // Rows are 290 apart (260 cell + 30 gap) after 30 of padding, so row 1 ends at 580, above the
    // view, and row 2 starts at 610. The first tile left is therefore index 6.
    ScrollTo(600);
    ClickTab(0);
    EXPECT_EQ(Content()->AnchoredPosition().y, 600);
    EXPECT_EQ(TileIds(List()).front(), "animal6");

    // Tab 2 is "Food". Its ten pictures fill four rows, the last starting at 900, inside the 1000
    // high view, so every one of them has a tile once the scroll is back at the top.
    ClickTab(2);
    EXPECT_EQ(Content()->AnchoredPosition().y, 0);
    EXPECT_EQ(library->SelectedCategoryIndex(), 2);
    EXPECT_EQ(TileIds(List()), Ids("food", 10));
    const auto& tabs = library->CategoryListItems();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tabs[i]->underlineObject->GetGameObject()->ActiveSelf(), i == 2);
        EXPECT_EQ(tabs[i]->categoryText->GetColor(), i == 2 ? kSelected : kNormal);
    }
}

// A window resized: the rows that come into view get their tiles at once, without a scroll, and
// those that leave it give theirs back.
TEST_F(LibraryScreenTest, AResizedViewFillsEveryRowInViewWithoutAScroll) {
    // Row r starts at 30 + 290 * r. At a height of 2000 row 6 (1770) is in view and row 7 (2060)
    // is not, which gives 21 tiles. At 400 row 1 (320) is in view and row 2 (610) is not, which
    // gives 6.
    StartManagers();
    MakeLibrary();
    ASSERT_EQ(TileIds(List()).size(), 12u);
    // Seven rows of three.
    std::vector<std::string> inView = Ids("animal", 10);
    const std::vector<std::string> food = Ids("food", 10);
    inView.insert(inView.end(), food.begin(), food.end());
    inView.push_back("travel0");

    parts.viewport->SetSizeDelta({kViewWidth, 2000});
    platform.RunFrame();
    EXPECT_EQ(TileIds(List()), inView);

    parts.viewport->SetSizeDelta({kViewWidth, 400});
    platform.RunFrame();
    EXPECT_EQ(TileIds(List()), (std::vector<std::string>(inView.begin(), inView.begin() + 6)));
}

TEST_F(LibraryScreenTest, AnUnlockedPictureLosesItsLockAndPriceOnTheEvent) {
    StartManagers(Library({{"Animals", Ids("animal", 4), {"animal2"}}}));
    MakeLibrary();
    // The same tile is kept and checked again after the event, so the change has to happen in
    // place and not through a rebuilt list.
    LevelListItem* tile = Tiles(List())[2];
    EXPECT_TRUE(Shown(tile->lockedIndicator));
    EXPECT_TRUE(Shown(tile->coinCostContainer));
    EXPECT_EQ(tile->coinCostText->GetText(), "30");
    EXPECT_FALSE(Shown(Tiles(List())[1]->lockedIndicator));

    LevelData* level = LevelById("animal2");
    // The save data is changed before the event is sent, so the tile finds the picture unlocked
    // when it refreshes.
    level->LevelSaveData().isUnlocked = true;
    Send(GameEventManager::LevelUnlockedEvent, level);
    EXPECT_FALSE(Shown(tile->lockedIndicator));
    EXPECT_FALSE(Shown(tile->coinCostContainer));
}

TEST_F(LibraryScreenTest, EachTileShowsOnlyTheMarkOfItsPicturesDifficulty) {
    StartManagers(Library({{"Animals", Ids("animal", 4)}}));
    MakeLibrary();
    const std::vector<LevelListItem*> tiles = Tiles(List());
    ASSERT_EQ(tiles.size(), 4u);
    // The settings cycle through easy, hard and none, so tiles 0 and 3 show "easy", tile 1 shows
    // "hard" and tile 2 shows neither mark.
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        for (const auto& [difficulty, mark] : tiles[i]->difficultyMarks) {
            EXPECT_EQ(Shown(mark), difficulty == DifficultyOf(i))
                << "tile " << i << " " << difficulty;
        }
    }
}

TEST_F(LibraryScreenTest, APictureAlreadyInMemoryShowsAtOnceWithoutTheLoadingMark) {
    StartManagers();
    Preload("animal0");
    // No frame runs between building the screen and the checks, so tile 0 can show its picture
    // only if it took it from memory during setup.
    MakeLibrary(false);
    const std::vector<LevelListItem*> tiles = Tiles(List());
    EXPECT_EQ(tiles[0]->PendingLoadId(), 0);
    EXPECT_FALSE(tiles[0]->IsLoading());
    EXPECT_FALSE(Shown(tiles[0]->loadingIndicator));
    EXPECT_EQ(ShownLevel(*tiles[0]), LevelById("animal0"));

    // Tile 1 was not preloaded and serves as the contrast: its mark is on and its creator shows no
    // level until the loads are finished.
    EXPECT_TRUE(tiles[1]->IsLoading());
    EXPECT_TRUE(Shown(tiles[1]->loadingIndicator));
    EXPECT_EQ(ShownLevel(*tiles[1]), nullptr);
    FinishLoads();
    for (const LevelListItem* tile : tiles) {
        EXPECT_FALSE(Shown(tile->loadingIndicator)) << tile->LevelId();
        EXPECT_EQ(ShownLevel(*tile), LevelById(tile->LevelId()));
    }
}

// Loads finish on worker threads, so which tiles still load at the scroll is read, not assumed.
TEST_F(LibraryScreenTest, ATileScrolledOutWhileLoadingCancelsItsLoadAndScrollingBackLoadsAgain) {
    StartManagers();
    MakeLibrary();
    std::vector<std::string> wereLoading;
    for (const LevelListItem* tile : Tiles(List())) {
        if (tile->IsLoading()) {
            wereLoading.push_back(tile->LevelId());
        }
    }
    ASSERT_FALSE(wereLoading.empty());
    // At offset 2000 the view covers rows 6 to 8, which hold food8, food9 and the five travel
    // pictures. None of the first twelve is among them, so every tile that was loading has been
    // given back.
    ScrollTo(2000);
    int loading = 0;
    for (const LevelListItem* tile : Tiles(List())) {
        loading += tile->IsLoading();
    }
    // Equal counts mean that no load is left over for a tile that went out of view; what the
    // loader still holds belongs to the tiles now showing.
    EXPECT_EQ(loader->PendingLoadCount() + loader->ActiveLoadCount(),
              static_cast<std::size_t>(loading));
    FinishLoads();
    // At most one load finishes a frame, so most of those that were waiting were cancelled.
    std::vector<std::string> cancelled;
    for (const std::string& id : wereLoading) {
        // Once the loader is idle, a picture without file data is one whose load was dropped
        // before it finished.
        if (!LevelById(id)->LevelFileData()) {
            cancelled.push_back(id);
        }
    }
    EXPECT_GE(cancelled.size(), wereLoading.size() / 2);

    ScrollTo(0);
    for (const LevelListItem* tile : Tiles(List())) {
        // Pictures that did finish are expected to come straight from memory, so a tile loads
        // again only if its picture is in the cancelled list.
        const bool unloaded =
            std::find(cancelled.begin(), cancelled.end(), tile->LevelId()) != cancelled.end();
        EXPECT_EQ(tile->IsLoading(), unloaded) << tile->LevelId();
    }
    FinishLoads();
    for (const LevelListItem* tile : Tiles(List())) {
        EXPECT_EQ(ShownLevel(*tile), LevelById(tile->LevelId())) << tile->LevelId();
    }
}

TEST_F(LibraryScreenTest, ATileSetUpForAnotherPictureNeverShowsTheLateLoadOfThePreviousOne) {
    StartManagers();
    Preload("travel4");
    MakeLibrary(false);
    // Tile 0 is still waiting for animal0 when it is set up for travel4, which is in memory. If
    // the old request stayed alive, its result would arrive during FinishLoads and could replace
    // travel4.
    LevelListItem* tile = Tiles(List())[0];
    ASSERT_TRUE(tile->IsLoading());
    tile->Setup(LevelById("travel4"));
    FinishLoads();
    EXPECT_EQ(tile->LevelId(), "travel4");
    EXPECT_EQ(ShownLevel(*tile), LevelById("travel4"));
    // The missing file data shows that the first load was cancelled, not merely ignored when it
    // arrived.
    EXPECT_EQ(LevelById("animal0")->LevelFileData(), nullptr);
}

TEST_F(LibraryScreenTest, TheLoadBoundStaysAboveTheTilesInViewSoNoneIsUnloaded) {
    StartManagers();
    // Three is far below the twelve tiles in view. With that bound kept, loading later pictures
    // would unload ones still on screen, so the library has to raise it to at least one more than
    // the attached tiles.
    loader->maxLoadedLevels = 3;
    MakeLibrary();
    FinishLoads();
    const int needed = LevelListItem::AttachedTiles() + 1;
    EXPECT_GE(loader->maxLoadedLevels, needed);
    for (const LevelListItem* tile : Tiles(List())) {
        EXPECT_NE(LevelById(tile->LevelId())->LevelFileData(), nullptr) << tile->LevelId();
        EXPECT_EQ(ShownLevel(*tile), LevelById(tile->LevelId()));
    }

    // The same guarantee has to hold after a low-memory signal once the screen is shown again: the
    // bound covers the tiles and every tile ends up with its picture.
    platform.LowMemory();
    library->OnShowing();
    FinishLoads();
    EXPECT_GE(loader->maxLoadedLevels, needed);
    for (const LevelListItem* tile : Tiles(List())) {
        EXPECT_EQ(ShownLevel(*tile), LevelById(tile->LevelId())) << tile->LevelId();
    }
}

TEST_F(LibraryScreenTest, TappingATileHandsItsPictureToTheGameManager) {
    StartManagers();
    MakeLibrary();
    FinishLoads();
    const RectTransform* tile = RectTransform::Of(Tiles(List())[4]->GetGameObject());
    // This tap goes through the platform's input at the tile's position, so it also covers the
    // button and the event system, unlike ClickTab.
    platform.Tap(tile->WorldPosition());
    platform.RunFrame();
    EXPECT_EQ(game->ActiveLevelData(), LevelById("animal4"));
    EXPECT_EQ(screens->CurrentScreenId(), "game");
}

// The frame is the 260 cell less 10 on each side: 240 x 240.
struct FitCase {
    int width;
    int height;
    float scale;
};

// The scale is the smaller of 240 / width and 240 / height, capped at 1. For 480 x 240 that is
// min(0.5, 1) = 0.5, and for 100 x 50 it is min(2.4, 4.8), capped to 1. A picture with a zero side
// keeps scale 1.
TEST_F(LibraryScreenTest, PicturesShrinkToFitTheirFrameAndAreNeverEnlarged) {
    const std::vector<FitCase> cases = {
        {480, 240, 0.5f}, {240, 960, 0.25f}, {240, 240, 1.0f},
        {100, 50, 1.0f},  {0, 20, 1.0f},     {40, 0, 1.0f},
    };
    // Library writes every picture as 40 x 20, so the sizes under test have to be written after
    // this call or they would be overwritten.
    const std::string library = Library({{"Sizes", Ids("size", static_cast<int>(cases.size()))}});
    for (std::size_t i = 0; i < cases.size(); ++i) {
        WritePicture("size" + std::to_string(i), cases[i].width, cases[i].height);
    }
    StartManagers(library);
    // The loading manager refuses pictures without a size; one given to a tile all the same
    // must not divide by zero.
    for (const char* id : {"size4", "size5"}) {
        auto file = std::make_unique<LevelFileData>();
        // The character at index 4 is the digit after "size", which gives the index of the case.
        file->width = cases[id[4] - '0'].width;
        file->height = cases[id[4] - '0'].height;
        LevelById(id)->SetLevelFileData(std::move(file));
    }
    MakeLibrary();
    FinishLoads();
    const std::vector<LevelListItem*> tiles = Tiles(List());
    ASSERT_EQ(tiles.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const RectTransform* picture = tiles[i]->pictureCreator->RectT();
        // The rect keeps the size in picture pixels; the fit shows up in the local scale alone,
        // equal on both axes so that proportions are kept.
        EXPECT_EQ(picture->Size(), (Vector2{static_cast<float>(cases[i].width),
                                            static_cast<float>(cases[i].height)}));
        EXPECT_FLOAT_EQ(picture->LocalScale().x, cases[i].scale);
        EXPECT_FLOAT_EQ(picture->LocalScale().y, cases[i].scale);
    }
    EXPECT_TRUE(
        log.Contains(LogType::Warning, "[LevelListItem] The picture size4 has no size (0 x 20)."));
}

struct GridCase {
    GridLayoutGroup::Constraint constraint;
    int count;
    Vector2 size;
    float cell;
};

TEST(FitGridCellsTest, CellsAreSquareAndSpanTheConstrainedAxis) {
    HeadlessPlatform platform({});
    GameObject* object = platform.GetScene().CreateObject("grid");
    auto* rect = object->AddComponent<RectTransform>();
    auto* grid = object->AddComponent<GridLayoutGroup>();
    grid->SetSpacing({20, 10});
    // The sides are uneven, but each pair adds up to 40 (15 + 25 and 5 + 35). Doubling one side
    // instead of adding both would give a wrong cell. The flexible case expects the height less
    // its padding, 300 - 40 = 260.
    grid->SetPadding({15, 25, 5, 35});
    using Constraint = GridLayoutGroup::Constraint;
    const std::vector<GridCase> cases = {
        // (1000 - (20 * 2 + 40)) / 3
        {Constraint::FixedColumnCount, 3, {1000, 300}, 920.0f / 3},
        // (300 - (10 * 1 + 40)) / 2
        {Constraint::FixedRowCount, 2, {1000, 300}, 125},
        {Constraint::Flexible, 1, {1000, 300}, 260},
    };
    for (const GridCase& c : cases) {
        rect->SetSizeDelta(c.size);
        grid->SetConstraint(c.constraint, c.count);
        LibraryScreen::FitGridCells(*grid);
        EXPECT_FLOAT_EQ(grid->CellSize().x, c.cell);
        EXPECT_FLOAT_EQ(grid->CellSize().y, c.cell);
    }
}

// A grid authored with two columns of 460 wide cells, 40 apart with 40 of padding each side.
TEST(GridColumnFitTest, AWiderGridGetsMoreCellsOfAboutTheAuthoredSizeAndNeverFewerColumns) {
    HeadlessPlatform platform({});
    GameObject* object = platform.GetScene().CreateObject("grid");
    auto* rect = object->AddComponent<RectTransform>();
    auto* grid = object->AddComponent<GridLayoutGroup>();
    grid->SetSpacing({40, 40});
    grid->SetPadding({40, 40, 40, 40});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 2);
    grid->SetCellSize({460, 460});
    rect->SetSizeDelta({1080, 1920});
    // Creating the fit already adjusts the grid: two columns of 460 leave 40 of the 1080 width
    // over, so the cells grow to (1080 - 80 - 40) / 2 = 480.
    GridColumnFit fit(*grid);
    EXPECT_EQ(grid->ConstraintCount(), 2);
    EXPECT_FLOAT_EQ(grid->CellSize().x, 480);

    struct WidthCase {
        float width;
        int columns;
    };
    const std::vector<WidthCase> cases = {
        {2460, 5},  // a full-screen landscape window: room for nearly five authored cells
        {1580, 3},
        {600, 2},   // narrower than two authored cells: two smaller ones
        {1080, 2},  // and back to the authored layout
    };
    // One fit object goes through all the widths, so the authored layout has to be remembered.
    // After the 600 case the cells are 240 wide; choosing columns from that size at 1080 would
    // give (1080 - 80 + 40) / 280, about 3.7, instead of the authored two.
    for (const WidthCase& c : cases) {
        rect->SetSizeDelta({c.width, 1000});
        fit.Update(*grid);
        EXPECT_EQ(grid->ConstraintCount(), c.columns) << c.width;
        // Five columns at 2460 give (2460 - 80 - 160) / 5 = 444, a little under the authored 460.
        const float cell = (c.width - 80 - 40.0f * (c.columns - 1)) / c.columns;
        EXPECT_FLOAT_EQ(grid->CellSize().x, cell) << c.width;
    }
}

}  // namespace
}  // namespace tessera::testing
