/*
 * Checks the palette of colour swatches: building it from the active level, selecting by click,
 * marking finished colours, reusing swatches between pictures and scrolling. A level has to be
 * started before Setup, which reads the active level and takes the index to select. Clicks go
 * straight to a swatch's handler, and the chosen index comes back through OnColorSelected into a
 * list the tests compare. A second fixture puts the same palette in a narrow scroll view to test
 * positions.
 */
#include "screens/ColorList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameScreenFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "screens/ColorListItem.h"

namespace tessera::testing {
namespace {

class ColorListTest : public GameScreenFixture {
protected:
    ColorListTest() {
        list = MakeColorList();
        list->OnColorSelected = [this](int index) { selections.push_back(index); };
    }

    // Calls the handler directly with the swatch's own index, so no pointer event or layout is
    // needed.
    void Click(int index) { list->Item(index)->OnListItemClicked(index, {}); }

    // Asks each swatch for its own state, so two selected swatches, or none, would show even when
    // SelectedColorIndex is right.
    std::vector<int> Selected() const {
        std::vector<int> selected;
        for (int i = 0; i < list->ItemCount(); ++i) {
            if (list->Item(i)->IsSelected()) {
                selected.push_back(i);
            }
        }
        return selected;
    }

    ColorList* list = nullptr;
    std::vector<int> selections;
};

TEST_F(ColorListTest, ShowsOneNumberedSwatchPerColourWithTheFirstSelected) {
    LevelData* level =
        MakeLevel("twelve", 120, 10, 12, Row({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    Start(level);
    list->Setup(0);

    ASSERT_EQ(list->ItemCount(), 12);
    for (int i = 0; i < 12; ++i) {
        const ColorListItem* item = list->Item(i);
        // Players see numbers from 1 while indices start at 0: swatch 0 shows "1" and swatch 11
        // shows "12".
        EXPECT_EQ(Number(item), std::to_string(i + 1));
        EXPECT_EQ(item->Index, i);
        EXPECT_EQ(item->colorImage->GetColor(), level->LevelFileData()->colors[i]);
        EXPECT_FALSE(item->IsCompleted());
    }
    EXPECT_EQ(Selected(), std::vector<int>{0});
    EXPECT_EQ(list->SelectedColorIndex, 0);
}

TEST_F(ColorListTest, AClickMovesTheSelectionAndTheSelectedSwatchRaisesNothing) {
    Start(MakeLevel("three", 30, 10, 3, Row({0, 1, 2})));
    list->Setup(0);

    Click(0);
    // This also shows that Setup selected colour 0 without raising the callback.
    EXPECT_TRUE(selections.empty());
    Click(2);
    EXPECT_EQ(selections, std::vector<int>{2});
    EXPECT_EQ(Selected(), std::vector<int>{2});
    EXPECT_EQ(list->SelectedColorIndex, 2);
}

TEST_F(ColorListTest, ClicksAndChecksOutsideTheSwatchesDoNothing) {
    Start(MakeLevel("two", 20, 10, 2, Row({0, 1})));
    list->Setup(0);
    LogCapture log;

    // One index below the range, the first one past two swatches, and one far beyond.
    for (int index : {-1, 2, 7}) {
        list->Item(1)->OnListItemClicked(index, {});
        list->CheckCompleted(index);
    }
    EXPECT_TRUE(selections.empty());
    EXPECT_EQ(Selected(), std::vector<int>{0});
    EXPECT_EQ(list->SelectedColorIndex, 0);
    EXPECT_FALSE(list->Item(0)->IsCompleted() || list->Item(1)->IsCompleted());
    // The capture began after Setup, so this covers the clicks and checks alone: stray indices are
    // ignored without a log line.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ColorListTest, ColoursFinishedBeforeTheLevelOpensStartCompleted) {
    LevelData* level = MakeLevel("continued", 40, 10, 3, Row({0, 1, 1, 2}));
    // Regions 1 and 2 are all of colour 1 and region 3 is all of colour 2; region 0 stays blank,
    // so colour 0 is open.
    Colour(level, {1, 2, 3});
    Start(level);
    list->Setup(0);

    EXPECT_FALSE(list->Item(0)->IsCompleted());
    for (int index : {1, 2}) {
        EXPECT_TRUE(list->Item(index)->IsCompleted());
        // A finished swatch no longer shows its number.
        EXPECT_FALSE(list->Item(index)->numberText->Enabled());
    }
    // A finished colour can still be chosen.
    Click(1);
    EXPECT_EQ(selections, std::vector<int>{1});
}

TEST_F(ColorListTest, TheLastRegionOfAColourMarksItsSwatchAtOnce) {
    LevelData* level = MakeLevel("pair", 20, 10, 2, Row({0, 0}));
    Start(level);
    list->Setup(0);

    Colour(level, {0});
    // One of the colour's two regions is still blank, so the check must leave the swatch unmarked.
    list->CheckCompleted(0);
    EXPECT_FALSE(list->Item(0)->IsCompleted());
    Colour(level, {1});
    list->CheckCompleted(0);
    EXPECT_TRUE(list->Item(0)->IsCompleted());
}

TEST_F(ColorListTest, AColourBeyondTheRegionCountIsLoggedAndLeftUnmarked) {
    // Must start before Setup, since that is when the swatches are checked and the error is
    // logged.
    LogCapture log;
    Start(MakeLevel("sparse", 10, 10, 3, Row({0})));
    list->Setup(0);

    // The bound is the number of regions, not of colours: index 2 is a valid colour of three but
    // lies outside a region list of size 1.
    EXPECT_FALSE(list->Item(2)->IsCompleted());
    EXPECT_TRUE(log.Contains(LogType::Error,
                             "[LevelData] IsColorComplete | Given colorIndex (2) is out of bounds "
                             "for the regions list of size 1."));
}

TEST_F(ColorListTest, SwatchesAreReusedInColourOrderAcrossPictures) {
    Start(MakeLevel("four", 40, 10, 4, Row({0, 1, 2, 3})));
    list->Setup(0);
    std::vector<ColorListItem*> first;
    for (int i = 0; i < 4; ++i) {
        first.push_back(list->Item(i));
    }

    Start(MakeLevel("two", 20, 10, 2, Row({0, 1})));
    list->Setup(0);
    ASSERT_EQ(list->ItemCount(), 2);
    // Comparing pointers shows that the same objects serve the second picture and are not merely
    // equal ones.
    EXPECT_EQ(list->Item(0), first[0]);
    EXPECT_EQ(list->Item(1), first[1]);
    // A spare swatch is switched off and kept, so the container still has four children below.
    EXPECT_FALSE(first[2]->GetGameObject()->ActiveSelf());

    const auto& siblings = list->colorListContainer->GetGameObject()->Children();
    ASSERT_EQ(siblings.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        // The order of the children is the order in which a layout group places them, so reuse
        // must not shuffle it.
        EXPECT_EQ(siblings[i].get(), first[i]->GetGameObject());
    }
}

TEST_F(ColorListTest, WithoutAnActiveLevelThePaletteIsEmpty) {
    list->Setup(3);
    EXPECT_EQ(list->ItemCount(), 0);
    // The index asked for is kept even though there is no swatch to select.
    EXPECT_EQ(list->SelectedColorIndex, 3);
}

// Ten swatches of 100 side by side in a view 250 wide at the left of the screen.
class ScrollingColorListTest : public ColorListTest {
protected:
    // Ten swatches of 100 make a row of 1000 in a view of 250, so the content's x runs from 0 at
    // the start to -(1000 - 250) = -750 at the end.
    ScrollingColorListTest() {
        GameObject* viewportObject = canvasObject->CreateChild("palette_view");
        auto* viewport = viewportObject->AddComponent<RectTransform>();
        viewport->SetAnchors({0, 0}, {0, 0});
        viewport->SetPivot({0, 0});
        viewport->SetSizeDelta({250, 100});
        RectTransform* content = list->colorListContainer.Get();
        content->GetGameObject()->SetParent(viewportObject);
        // Anchor and pivot both sit at the left edge, so the content's x is simply minus the
        // distance scrolled.
        content->SetAnchors({0, 0}, {0, 1});
        content->SetPivot({0, 0.5f});
        content->SetSizeDelta({0, 0});
        content->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
        // The row's width follows from its swatches; without the fitter it would keep the zero
        // width set above and there would be nothing to scroll.
        content->GetGameObject()->AddComponent<ContentSizeFitter>()->SetHorizontalFit(
            ContentSizeFitter::FitMode::PreferredSize);
        auto* scroll = viewportObject->AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scroll->SetVertical(false);
        scroll->SetMovementType(ScrollRect::MovementType::Clamped);
        list->colorListScrollView = scroll;
        Start(MakeLevel("ten", 100, 10, 10, Row({0, 1, 2, 3, 4, 5, 6, 7, 8, 9})));
    }

    float ContentX() const { return list->colorListContainer->AnchoredPosition().x; }
};

TEST_F(ScrollingColorListTest, ANewPaletteScrollsBackToTheSelectedSwatch) {
    list->Setup(0);
    // Moves the row to its far end, where swatch 0 is out of view, so the second Setup has
    // something to undo.
    list->colorListContainer->SetAnchoredPosition({-750, 0});
    list->Setup(0);
    EXPECT_EQ(ContentX(), 0);
}

TEST_F(ScrollingColorListTest, ASwatchHalfInViewIsScrolledFullyIntoIt) {
    list->Setup(0);
    // Swatch 2 covers 200 to 300 while the view shows 0 to 250. Scrolling by 50 is just enough to
    // bring its right edge in.
    Click(2);
    EXPECT_EQ(ContentX(), -50);
    // Already in view: nothing moves.
    Click(1);
    EXPECT_EQ(ContentX(), -50);
    // Never past the end of the row.
    list->colorListContainer->SetAnchoredPosition({-700, 0});
    // The view shows 700 to 950 and swatch 9 covers 900 to 1000, so 50 more is needed, which lands
    // exactly on the end of the row.
    Click(9);
    EXPECT_EQ(ContentX(), -750);
}

TEST_F(ScrollingColorListTest, ScrollingThePaletteTakesTheRegionsLeftBubbleAway) {
    GameObject* bubble = canvasObject->CreateChild("bubble");
    list->regionsLeftBubble = bubble->AddComponent<RectTransform>();
    // Again, as the screen does once the scroll view is known.
    list->Initialize();
    list->Setup(0);
    platform.RunFrame();
    list->Item(1)->BeginPeek();
    // A frame without any scrolling must leave the bubble up, so that its loss below can be put
    // down to the movement.
    platform.RunFrame();
    ASSERT_TRUE(bubble->ActiveSelf());

    // The row is moved directly and not by a drag; the frame that follows has to notice the new
    // position and hide the bubble.
    list->colorListContainer->SetAnchoredPosition({-300, 0});
    platform.RunFrame();

    EXPECT_FALSE(bubble->ActiveSelf());
}

}  // namespace
}  // namespace tessera::testing
