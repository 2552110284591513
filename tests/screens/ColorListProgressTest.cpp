/*
 * Checks the counting of blank regions per colour, first on the bare counter and then through the
 * palette that shows it. The counter is filled once from a level's regions and the set of coloured
 * ids, then kept current one region at a time. The palette turns those counts into ring fills, the
 * choice of the next colour and the text of the regions left bubble. Its tests colour a region in
 * the save data first and tell the palette afterwards, as the palette judges completion from that
 * data.
 */
#include "screens/ColorListProgress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameScreenFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/ColorList.h"
#include "screens/ColorListItem.h"

namespace tessera::testing {
namespace {

// The remaining fields keep their defaults, so these tests rest on the id and the colour alone.
RegionData Region(int id, int colorIndex) {
    RegionData region;
    region.id = id;
    region.colorIndex = colorIndex;
    return region;
}

TEST(ColorListProgressTest, CountsBlankRegionsPerColourAndForThePicture) {
    LevelFileData file;
    file.colors.resize(3);
    // Colour 2 has no regions; -1 is never coloured; 7 is a colour the palette lacks, which the
    // picture still needs for completion.
    for (const auto& [id, color] :
         std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 1}, {3, -1}, {4, 7}, {5, 0}}) {
        file.regions.push_back(Region(id, color));
    }
    ColorListProgress progress;
    // Region 1 is one of colour 0's three, which leaves 2. Region 4 has colour 7 and lowers only
    // the picture's count. Id 42 belongs to no region and changes nothing. For the picture, five
    // regions can be coloured and two are, so 3 are left.
    progress.Count(file, {1, 4, 42});

    EXPECT_EQ(progress.ColorCount(), 3);
    EXPECT_EQ(progress.Total(0), 3);
    EXPECT_EQ(progress.Left(0), 2);
    EXPECT_EQ(progress.Left(1), 1);
    EXPECT_EQ(progress.Total(2), 0);
    EXPECT_FLOAT_EQ(progress.Done(0), 1.0f / 3);
    // A colour without regions counts as done, which also avoids dividing zero by zero.
    EXPECT_FLOAT_EQ(progress.Done(2), 1.0f);
    EXPECT_EQ(progress.RegionsLeft(), 3);

    // The argument is a colour index, not a region id.
    progress.MarkColored(1);
    progress.MarkColored(1);
    EXPECT_EQ(progress.Left(1), 0) << "never below zero";
    EXPECT_EQ(progress.RegionsLeft(), 1);
    // Both -1 and 3, the first index past a palette of three, answer 0 instead of reading outside
    // the counts.
    EXPECT_EQ(progress.Left(-1), 0);
    EXPECT_EQ(progress.Left(3), 0);
}

TEST(ColorListProgressTest, TheNextUnfinishedColourWrapsRoundAndSkipsFinishedOnes) {
    LevelFileData file;
    file.colors.resize(4);
    for (int color : {0, 1, 3}) {
        file.regions.push_back(Region(static_cast<int>(file.regions.size()), color));
    }
    ColorListProgress progress;
    // Region 1 is the only one of colour 1, and colour 2 has none, so only 0 and 3 are unfinished.
    progress.Count(file, {1});

    struct Case {
        int from;
        int next;
    };
    // The search starts after the given colour: from 0 it passes 1 and 2 and stops at 3, and from
    // 3 it wraps round to 0. Starting at -1 makes colour 0 the first one tried.
    for (const Case c : {Case{0, 3}, Case{3, 0}, Case{1, 3}, Case{2, 3}, Case{-1, 0}}) {
        EXPECT_EQ(progress.NextUnfinished(c.from), c.next) << "from " << c.from;
    }
    progress.MarkColored(0);
    progress.MarkColored(3);
    // With every colour finished the search must end with -1 and not go round for ever.
    EXPECT_EQ(progress.NextUnfinished(3), -1);
}

class ColorListProgressShownTest : public GameScreenFixture {
protected:
    ColorListProgressShownTest() {
        list = MakeColorList();
        list->OnColorSelected = [this](int index) { selections.push_back(index); };
        GameObject* bubble = canvasObject->CreateChild("bubble");
        list->regionsLeftBubble = bubble->AddComponent<RectTransform>();
        list->regionsLeftText = bubble->AddComponent<Text>();
        // Hidden from the start, so a visible bubble in a test means that a peek has shown it.
        bubble->SetActive(false);
    }

    float Ring(int colorIndex) const { return list->Item(colorIndex)->progressRing->FillAmount(); }

    // Colours the region as the game screen does after a successful tap.
    void ColourThroughScreen(LevelData* level, int regionId) {
        // The progress must be in the save data before CheckCompleted, which would otherwise still
        // find the colour unfinished.
        Colour(level, {regionId});
        // Uses the region id as an index, which fits levels built with Row, where ids follow the
        // list order.
        const int color = level->LevelFileData()->regions[regionId].colorIndex;
        list->CheckCompleted(color);
        list->NotifyRegionColored(color);
    }

    bool BubbleShown() const { return list->regionsLeftBubble->GetGameObject()->ActiveSelf(); }
    std::string BubbleText() const { return list->regionsLeftText->GetText(); }

    ColorList* list = nullptr;
    std::vector<int> selections;
};

TEST_F(ColorListProgressShownTest, AHalfDonePictureOpensWithItsRingsPartlyFilled) {
    LevelData* level = MakeLevel("half", 60, 10, 3, Row({0, 0, 1, 1, 1, 2}));
    // Colour 0 owns regions 0 and 1, colour 1 owns 2 to 4 and colour 2 owns 5. One region of each
    // is coloured, giving fills of 1/2, 1/3 and 1, with 1 + 2 + 0 = 3 regions left.
    Colour(level, {0, 2, 5});
    Start(level);
    list->Setup(0);

    EXPECT_FLOAT_EQ(Ring(0), 0.5f);
    EXPECT_FLOAT_EQ(Ring(1), 1.0f / 3);
    EXPECT_FLOAT_EQ(Ring(2), 1.0f);
    EXPECT_EQ(list->Item(1)->RegionsLeft(), 2);
    EXPECT_EQ(list->RegionsLeft(), 3);

    // Restarting clears the progress; the palette is set up again and counts afresh.
    level->LevelSaveData().ClearProgress();
    list->Setup(0);
    EXPECT_FLOAT_EQ(Ring(2), 0.0f);
    EXPECT_EQ(list->RegionsLeft(), 6);
}

TEST_F(ColorListProgressShownTest, FinishingTheSelectedColourSelectsTheNextUnfinishedOne) {
    struct Case {
        const char* name;
        bool autoSelect;
        int expectedSelection;
    };
    for (const Case c : {Case{"on", true, 2}, Case{"off", false, 0}}) {
        SCOPED_TRACE(c.name);
        // Colour 1 is finished already, so the palette skips it.
        LevelData* level = MakeLevel(std::string("next_") + c.name, 40, 10, 3, Row({0, 1, 2, 0}));
        Colour(level, {1});
        Start(level);
        list->autoSelectNextColor = c.autoSelect;
        list->Setup(0);
        // The list is shared by both rounds, so the 2 recorded in the first would spoil the empty
        // result expected in the second.
        selections.clear();

        ColourThroughScreen(level, 0);
        EXPECT_EQ(list->SelectedColorIndex, 0) << "colour 0 has a region left";
        EXPECT_FLOAT_EQ(Ring(0), 0.5f);
        // Region 3 is the last of colour 0. With automatic selection on, the palette passes the
        // finished colour 1 and reaches 2; with it off, it stays on 0.
        ColourThroughScreen(level, 3);

        EXPECT_FLOAT_EQ(Ring(0), 1.0f);
        EXPECT_TRUE(list->Item(0)->IsCompleted());
        EXPECT_EQ(list->SelectedColorIndex, c.expectedSelection);
        EXPECT_EQ(list->Item(c.expectedSelection)->IsSelected(), true);
        EXPECT_EQ(selections, c.autoSelect ? std::vector<int>{2} : std::vector<int>{});
    }
}

TEST_F(ColorListProgressShownTest, OnlyTheSelectedColourFinishingMovesTheSelection) {
    LevelData* level = MakeLevel("other", 30, 10, 3, Row({0, 1, 2}));
    Start(level);
    list->Setup(0);

    // Finished while another colour is selected (the selection was changed since).
    ColourThroughScreen(level, 1);
    EXPECT_EQ(list->SelectedColorIndex, 0);
    ColourThroughScreen(level, 0);
    // Colour 1 comes next in order but was finished above, so the selection goes from 0 to 2.
    EXPECT_EQ(list->SelectedColorIndex, 2);
    // The last colour finished: nothing is left to move to.
    ColourThroughScreen(level, 2);
    EXPECT_EQ(list->SelectedColorIndex, 2);
}

TEST_F(ColorListProgressShownTest, TheBubbleTellsTheRegionsLeftOfTheSwatchAskedAbout) {
    LevelData* level = MakeLevel("peek", 40, 10, 2, Row({0, 1, 1, 1}));
    Start(level);
    list->Setup(0);

    list->Item(1)->BeginPeek();
    EXPECT_TRUE(BubbleShown());
    // Regions 1, 2 and 3 have colour 1 and all are blank.
    EXPECT_EQ(BubbleText(), "3 left");
    // Kept current while shown.
    ColourThroughScreen(level, 1);
    EXPECT_EQ(BubbleText(), "2 left");
    // Another swatch's end of a peek leaves this one's bubble.
    list->Item(0)->EndPeek();
    EXPECT_TRUE(BubbleShown());
    list->Item(1)->EndPeek();
    EXPECT_FALSE(BubbleShown());

    ColourThroughScreen(level, 0);
    list->Item(0)->BeginPeek();
    EXPECT_EQ(BubbleText(), "All done");
    // Clearing the palette takes the bubble away even though the peek on swatch 0 has not ended.
    list->Clear();
    EXPECT_FALSE(BubbleShown());
}

}  // namespace
}  // namespace tessera::testing
