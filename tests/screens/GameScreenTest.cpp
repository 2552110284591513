/*
 * Drives the colouring screen through whole plays: a fixture builds a GameScreen over a real
 * scroll area, picture area and palette, and each test starts a level, acts on it and then reads
 * balances, sounds, visibility and zoom. The parts have to be wired before Initialize runs, and a
 * level has to be started before taps or keys can colour it. GameScreenTest calls the handlers
 * directly, while GameScreenInputTest builds on it and sends pointer and key events through the
 * platform, using a fixed mapping from picture pixels to screen points. Tests step the platform's
 * frames themselves, so fades, zooms and timers are checked at chosen moments.
 */
#include "screens/GameScreen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "GameScreenFixture.h"
#include "engine/native/NativeClasses.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Cursor.h"
#include "engine/ui/RectTransformUtility.h"
#include "picture/PictureArea.h"
#include "picture/PictureCreator.h"
#include "picture/PictureScrollArea.h"
#include "picture/RegionPulse.h"
#include "screens/HintButton.h"
#include "share/ScreenshotManager.h"
#include "share/ShareManager.h"

namespace tessera::testing {
namespace {

// Names handed to Played, whose count runs over the whole test; a test that loops over cases has
// to compare it with a count taken beforehand.
const std::string kRegionColored = "region-colored";
const std::string kLevelCompleted = "level-completed";
const std::string kHintUsed = "hint-used";

// Checks each axis on its own, so a failure tells which one is off; the tolerance absorbs rounding
// in the transform maths.
void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// The colouring screen with a real picture area and palette; the rest of its parts are plain
// elements whose state the tests read.
class GameScreenTest : public GameScreenFixture {
protected:
    // Every part is assigned before Initialize, so that it runs with all of them in place. One
    // frame then passes before the test body begins.
    GameScreenTest() {
        GameObject* screenObject = canvasObject->CreateChild("game");
        screenObject->AddComponent<RectTransform>()->StretchToParent();
        game = screenObject->AddComponent<GameScreen>();
        game->pictureArea = BuildPicture(screenObject);
        game->colorList = MakeColorList();
        game->levelLoadingIndicator = Part(screenObject, "loading");
        game->gameplayUI = Part(screenObject, "gameplay")->AddComponent<CanvasGroup>();
        GameObject* complete = Part(screenObject, "level_complete");
        game->levelCompleteUI = complete->AddComponent<CanvasGroup>();
        game->awardedHintTextContainer = Part(complete, "hints_award");
        game->awardedCoinsTextContainer = Part(complete, "coins_award");
        game->awardedCoinsAmountText = Part(complete, "coins_amount")->AddComponent<Text>();
        game->shareButtonsContainer = Part(complete, "share_buttons");
        GameObject* notification = Part(screenObject, "notification");
        game->notificationContainer = notification->AddComponent<CanvasGroup>();
        // Starts transparent, so that an alpha above 0 later proves a message was shown.
        game->notificationContainer->SetAlpha(0);
        game->notificationText = Part(notification, "message")->AddComponent<Text>();
        game->findButton = Part(screenObject, "find_button");
        game->Initialize();
        platform.RunFrame();
    }

    // The view has a fixed size of 1000 x 1000, which makes the fit scale predictable: a picture
    // 2000 wide is shown at 0.5. The content stretches to the view and is what the scroll area
    // moves and zooms, while the scroll and picture areas sit on the view itself.
    PictureArea* BuildPicture(GameObject* screen) {
        GameObject* view = screen->CreateChild("picture_view");
        view->AddComponent<RectTransform>()->SetSizeDelta({1000, 1000});
        view->AddComponent<Image>();
        auto* content = view->CreateChild("content")->AddComponent<RectTransform>();
        content->StretchToParent();
        scroll = view->AddComponent<PictureScrollArea>();
        scroll->SetContent(content);
        auto* area = view->AddComponent<PictureArea>();
        area->pictureScrollArea = scroll;
        return area;
    }

    static GameObject* Part(GameObject* parent, const std::string& name) {
        GameObject* part = parent->CreateChild(name);
        part->AddComponent<RectTransform>();
        return part;
    }

    // A tap on the picture as the picture area reports it.
    void Tap(int x, int y) { game->pictureArea->OnPixelClicked(x, y); }

    // Colours every blank region of every colour, the last one through the screen.
    void Complete(LevelData* level) {
        // The level needs at least one region, since back() is undefined on an empty list. With
        // exactly one, the loop does nothing and the tap below does all the work.
        const auto& regions = level->LevelFileData()->regions;
        for (std::size_t i = 0; i + 1 < regions.size(); ++i) {
            Colour(level, {regions[i].id});
        }
        const RegionData& last = regions.back();
        // A tap colours a region only while its colour is selected, so the palette is switched
        // first.
        Select(last.colorIndex);
        // The minimum corner of the bounds stands for the region; a shape that leaves that corner
        // out would be missed.
        Tap(last.bounds.minX, last.bounds.minY);
    }

    // Goes through the item's click handler instead of writing SelectedColorIndex, so whatever
    // listens to the palette hears of the change. A colour already selected is not clicked again.
    void Select(int colorIndex) {
        ColorList& list = *game->colorList.Get();
        if (colorIndex != list.SelectedColorIndex) {
            list.Item(colorIndex)->OnListItemClicked(colorIndex, {});
        }
    }

    // Reads the object's own flag, whatever its parents do. A part of the level-complete view can
    // therefore count as shown before that view has faded in.
    static bool Shown(const WeakHandle<GameObject>& object) { return object->ActiveSelf(); }

    // Checks which view takes input, not how opaque it is: these flags switch at once, while alpha
    // needs the length of a fade.
    static void ExpectVisible(const CanvasGroup& group, bool visible) {
        EXPECT_EQ(group.Interactable(), visible);
        EXPECT_EQ(group.BlocksRaycasts(), visible);
    }

    GameScreen* game = nullptr;
    PictureScrollArea* scroll = nullptr;
};

TEST_F(GameScreenTest, OnlyATapThatColoursARegionPlaysASound) {
    // Colours 0, 1, 0 side by side, and a strip of no region at the right.
    LevelData* level = MakeLevel("row", 40, 10, 2, Row({0, 1, 0}));
    Start(level);

    struct Miss {
        const char* what;
        int x;
    };
    // Regions in a row are 10 pixels wide and colour 0 is selected at the start. So x = 15 falls
    // on region 1 of colour 1, and x = 35 lies past the third region, which ends at 30.
    for (const Miss& miss : {Miss{"another colour", 15}, Miss{"no region", 35}}) {
        SCOPED_TRACE(miss.what);
        Tap(miss.x, 5);
        EXPECT_TRUE(level->LevelSaveData().coloredRegions.empty());
    }
    Tap(5, 5);
    // Already coloured.
    Tap(5, 5);

    EXPECT_EQ(level->LevelSaveData().coloredRegions, std::set<int>{0});
    // Four taps but one sound, as the two misses and the repeat are silent. Region 2 is still
    // blank, so the completion is not heard either.
    EXPECT_EQ(Played(kRegionColored), 1u);
    EXPECT_EQ(Played(kLevelCompleted), 0u);
}

TEST_F(GameScreenTest, TheLastRegionPlaysOnlyTheCompletionAndShowsTheAwards) {
    LevelData* level = MakeLevel("pair", 20, 10, 1, Row({0, 0}), 25);
    Start(level);

    Tap(5, 5);
    Tap(15, 5);

    // The second tap plays the completion in place of the region sound, so this count stays at 1
    // although two regions were coloured.
    EXPECT_EQ(Played(kRegionColored), 1u);
    EXPECT_EQ(Played(kLevelCompleted), 1u);
    EXPECT_TRUE(game->colorList->Item(0)->IsCompleted());
    EXPECT_TRUE(Shown(game->awardedHintTextContainer));
    EXPECT_TRUE(Shown(game->awardedCoinsTextContainer));
    EXPECT_EQ(game->awardedCoinsAmountText->GetText(), "25");
    // Input moves to the level-complete view at once; the views cross-fade.
    ExpectVisible(*game->gameplayUI.Get(), false);
    ExpectVisible(*game->levelCompleteUI.Get(), true);
    EXPECT_TRUE(scroll->DisableTouch());
    // The extra frame carries the fade past its end, which is why both alphas can be compared
    // exactly.
    platform.RunFor(GameScreen::LevelCompleteFadeDuration + kFrame);
    EXPECT_EQ(game->gameplayUI->Alpha(), 0);
    EXPECT_EQ(game->levelCompleteUI->Alpha(), 1);
}

TEST_F(GameScreenTest, TheAwardTextsShowOnlyWhatWasGranted) {
    struct Case {
        const char* name;
        bool awardHints;
        int coins;
        bool replay;
        bool hintsShown;
        bool coinsShown;
    };
    // Hints and coins are granted independently of each other. The last case has both on offer and
    // still shows neither, because a level pays out only on its first completion.
    const Case cases[] = {
        {"hints and coins", true, 25, false, true, true},
        {"hints only", true, 0, false, true, false},
        {"nothing to award", false, 0, false, false, false},
        {"completed before", true, 25, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gameManager->awardHints = c.awardHints;
        // A separate level for each case, so that one case's completion cannot turn the next into
        // a replay.
        LevelData* level =
            MakeLevel(std::string("level_") + c.name, 20, 10, 2, Row({0, 1}), c.coins);
        if (c.replay) {
            Start(level);
            Complete(level);
            // Blanks the regions so the level can be finished again; the earlier completion is
            // still remembered, and the second finish awards nothing.
            level->LevelSaveData().ClearProgress();
        }
        Start(level);
        // Region 0 is coloured directly, then colour 1 is selected and the tap at x = 10 finishes
        // the level, which is when the award texts are decided.
        Complete(level);
        EXPECT_TRUE(level->LevelSaveData().isCompleted);
        EXPECT_EQ(Shown(game->awardedHintTextContainer), c.hintsShown);
        EXPECT_EQ(Shown(game->awardedCoinsTextContainer), c.coinsShown);
    }
}

TEST_F(GameScreenTest, ANewLevelShowsPlayAtOnceEvenWhileTheCompletionStillFades) {
    LevelData* level = MakeLevel("single", 10, 10, 1, Row({0}));
    Start(level);
    Tap(5, 5);
    // One frame lets the cross-fade get under way, so the next level really does interrupt it.
    platform.RunFrame();

    Start(MakeLevel("next", 10, 10, 1, Row({0})));
    // Long enough for the old fade to have run out. Had it kept going, it would have left the
    // gameplay view at 0 and the level-complete view at 1.
    platform.RunFor(GameScreen::LevelCompleteFadeDuration + kFrame);

    EXPECT_EQ(game->gameplayUI->Alpha(), 1);
    EXPECT_EQ(game->levelCompleteUI->Alpha(), 0);
    ExpectVisible(*game->gameplayUI.Get(), true);
    ExpectVisible(*game->levelCompleteUI.Get(), false);
    EXPECT_FALSE(scroll->DisableTouch());
}

TEST_F(GameScreenTest, AHintSpendsOneAndZoomsOnlyWhenItCanShowSomething) {
    // Colour 0 is finished; colour 1 has a region left.
    LevelData* level = MakeLevel("hinted", 30, 10, 2, Row({0, 1, 1}));
    Colour(level, {0, 1});
    Start(level);

    struct Case {
        const char* name;
        int colorIndex;
        int hints;
        bool zooms;
    };
    // The case that zooms comes last: its animation would still be running in a following case and
    // make IsAnimating true there.
    const Case cases[] = {
        {"finished colour", 0, 3, false},
        {"no hints left", 1, 0, false},
        {"a blank region and a hint", 1, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives the difference to the wanted balance, which may be negative: from 3 hints to 0 it
        // gives -3, and from 0 back to 3 it gives 3.
        currency->Give("hints", c.hints - currency->GetAmount("hints"));
        Select(c.colorIndex);
        const std::size_t hintSounds = Played(kHintUsed);

        game->OnHintButtonClicked();

        EXPECT_EQ(currency->GetAmount("hints"), c.zooms ? c.hints - 1 : c.hints);
        EXPECT_EQ(Played(kHintUsed) - hintSounds, c.zooms ? 1u : 0u);
        EXPECT_EQ(scroll->IsAnimating(), c.zooms);
    }
    platform.RunFor(PictureScrollArea::ZoomDuration + kFrame);
    EXPECT_EQ(scroll->CurrentZoom(), scroll->MaxZoom());
    // The same two regions as before the hints: a hint points at a region but does not colour it.
    EXPECT_TRUE(level->LevelSaveData().coloredRegions == std::set<int>({0, 1}));
}

// The hinted region is marked until it is tapped or the view moves; a hint still marking one is
// not paid for again.
TEST_F(GameScreenTest, AHintMarksItsRegionUntilTappedOrTheViewMovesAndAgainCostsNothing) {
    LevelData* level = MakeLevel("marked", 40, 10, 2, Row({0, 1, 0, 1}));
    Start(level);
    Select(1);
    RegionPulse& pulse = *game->pictureArea->Pulse();
    // The player begins with three hints and the paid requests below take them to 2, 1 and 0.
    // Regions 1 and 3 both have colour 1 and equal sizes, and the first of them is chosen.
    game->OnHintButtonClicked();
    EXPECT_EQ(currency->GetAmount("hints"), 2);
    EXPECT_EQ(pulse.OnlyRegion(), 1);
    EXPECT_EQ(pulse.Regions(), std::vector<int>{1});
    platform.RunFor(10);
    EXPECT_EQ(pulse.OnlyRegion(), 1) << "it waits for the player";

    // Region 1 is still marked, so this request neither costs a hint nor plays the sound again.
    game->OnHintButtonClicked();
    EXPECT_EQ(currency->GetAmount("hints"), 2);
    EXPECT_EQ(Played(kHintUsed), 1u);

    // Moving the view ends the mark, which makes the next request a new hint with its own price.
    scroll->PanBy({40, 0});
    platform.RunFrame();
    EXPECT_FALSE(pulse.IsShowing());
    game->OnHintButtonClicked();
    EXPECT_EQ(currency->GetAmount("hints"), 1);
    // The hint's own zoom moves the view as well, and must not clear the mark it has just set.
    platform.RunFor(PictureScrollArea::ZoomDuration + kFrame);
    EXPECT_EQ(pulse.OnlyRegion(), 1);

    // Another colour's hint is a hint of its own.
    Select(0);
    game->OnHintButtonClicked();
    EXPECT_EQ(currency->GetAmount("hints"), 0);
    EXPECT_EQ(pulse.OnlyRegion(), 0);
    platform.RunFor(PictureScrollArea::ZoomDuration + kFrame);
    Tap(5, 5);
    EXPECT_FALSE(pulse.IsShowing());
}

struct HintChoiceCase {
    const char* name;
    // Blank regions of the selected colour: their number box sizes, in picture pixels.
    std::vector<int> numberSizes;
    // Position in numberSizes, which is also the region's id because the test writes the regions
    // in that order.
    int hinted;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it when it prints a
// parameter; without it the struct would be shown as raw bytes.
void PrintTo(const HintChoiceCase& c, std::ostream* out) {
    *out << c.name;
}

// GoogleTest builds a new fixture for each parameter, so no earlier hint, mark or zoom can sway
// the choice.
class GameScreenHintChoiceTest : public GameScreenTest,
                                 public ::testing::WithParamInterface<HintChoiceCase> {};

// At the hint's zoom of 2 a number box of 24 picture pixels spans 48 on the screen: the hint
// goes to the smallest region at least that large, or the largest when none is.
TEST_P(GameScreenHintChoiceTest, TheHintGoesToTheSmallestRegionThePlayerCanSee) {
    const HintChoiceCase& c = GetParam();
    std::vector<LevelBytesWriter::Region> regions;
    for (std::size_t i = 0; i < c.numberSizes.size(); ++i) {
        // The squares are alike in colour and size, 100 pixels each from left to right, so that
        // the number box alone can decide between them.
        regions.push_back(
            LevelBytesWriter::Square(0, static_cast<int>(i) * 100, 0, 100, 100, c.numberSizes[i]));
    }
    Start(MakeLevel("choice", static_cast<int>(regions.size()) * 100, 100, 1, regions));
    // The limit of 24 picture pixels rests on this zoom, so a different one stops the test here
    // before its choice is judged.
    ASSERT_FLOAT_EQ(scroll->MaxZoom(), 2);
    game->OnHintButtonClicked();
    EXPECT_EQ(game->pictureArea->Pulse()->OnlyRegion(), c.hinted);
}

// In {90, 2, 30, 24} the 24 spans exactly 48 and still counts, so region 3 wins over 30 and 90. In
// {3, 2, 7, 5} the largest spans only 14, so the choice falls back to it, region 2. Of two equal
// boxes the earlier region wins.
INSTANTIATE_TEST_SUITE_P(Regions, GameScreenHintChoiceTest,
                         ::testing::Values(HintChoiceCase{"ABigRegionOverASliver", {90, 2}, 0},
                                           HintChoiceCase{
                                               "TheSmallestOfThoseInSight", {90, 2, 30, 24}, 3},
                                           HintChoiceCase{"OnlySliversTheLargest", {3, 2, 7, 5}, 2},
                                           HintChoiceCase{"TheFirstOfEqualOnes", {40, 30, 30}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameScreenTest, TheFindControlIsOfferedOnceFewRegionsAreLeft) {
    // With a limit of 2, three blank regions keep the button hidden, two or one show it, and none
    // hides it again.
    game->findRegionsThreshold = 2;
    // Loaded half done with three blank regions, all of colour 1.
    LevelData* level = MakeLevel("few", 60, 10, 2, Row({0, 0, 0, 1, 1, 1}));
    Colour(level, {0, 1, 2});
    Start(level);
    EXPECT_FALSE(Shown(game->findButton));

    Select(1);
    // Regions 3, 4 and 5 are blank and start at x = 30, 40 and 50; this tap colours region 3 and
    // leaves two.
    Tap(35, 5);
    EXPECT_TRUE(Shown(game->findButton)) << "two left";
    Tap(45, 5);
    EXPECT_TRUE(Shown(game->findButton));

    // The next picture starts without it, and the last region takes it away.
    Start(MakeLevel("two", 20, 10, 1, Row({0, 0})));
    EXPECT_TRUE(Shown(game->findButton)) << "a picture with two regions";
    Tap(5, 5);
    Tap(15, 5);
    EXPECT_FALSE(Shown(game->findButton));
}

TEST_F(GameScreenTest, HoldingTheHintButtonFindsTheBlankRegionsWithoutSpendingAHint) {
    LevelData* level = MakeLevel("find", 80, 10, 2, Row({0, 0, 0, 0, 1, 1, 1, 1}));
    // One region of each colour is done, leaving 1, 2, 3 and 5, 6, 7. Six are too many for the
    // button to be offered by count, so later only the long press can explain it.
    Colour(level, {0, 4});
    Start(level);
    // An ordinary hint first, so that the view is zoomed in and the long press has something to
    // zoom out of.
    game->OnHintButtonClicked();
    platform.RunFor(PictureScrollArea::ZoomDuration + kFrame);
    ASSERT_GT(scroll->CurrentZoom(), scroll->MinZoom());
    EXPECT_FALSE(Shown(game->findButton));
    // Taken after the paid hint, so that the long press and the find button are measured on their
    // own.
    const int hints = currency->GetAmount("hints");
    const std::size_t hintSounds = Played(kHintUsed);

    game->OnHintButtonLongPressed();

    EXPECT_TRUE(Shown(game->findButton));
    EXPECT_EQ(currency->GetAmount("hints"), hints);
    EXPECT_EQ(Played(kHintUsed), hintSounds);
    RegionPulse* pulse = game->pictureArea->Pulse();
    // Blank regions of both colours pulse, whichever is selected, unlike a hint, which marks one
    // region of the selected colour.
    EXPECT_EQ(pulse->Regions(), (std::vector<int>{1, 2, 3, 5, 6, 7}));
    platform.RunFor(PictureScrollArea::ZoomDuration + kFrame);
    EXPECT_EQ(scroll->CurrentZoom(), scroll->MinZoom());
    EXPECT_EQ(scroll->Content()->AnchoredPosition(), Vector2{});
    // It lies over the picture, outside it.
    const auto over = pulse->GetRectTransform()->WorldCorners();
    const auto picture = game->pictureArea->PictureContainer()->WorldCorners();
    for (std::size_t i = 0; i < over.size(); ++i) {
        EXPECT_NEAR(over[i].x, picture[i].x, 0.01f);
        EXPECT_NEAR(over[i].y, picture[i].y, 0.01f);
    }
    // As it is not under the scrolled content, it does not inherit that content's movement and
    // zoom; the matching corners come from following the picture.
    EXPECT_FALSE(pulse->GetGameObject()->IsChildOf(scroll->Content()->GetGameObject()));

    // A region coloured while it pulses drops out of the pulse; the pulse ends on its own.
    Tap(15, 5);
    EXPECT_EQ(pulse->Regions(), (std::vector<int>{2, 3, 5, 6, 7}));
    // The zoom's duration has already passed since the pulse began, so this run takes it beyond
    // its full length.
    platform.RunFor(game->findPulseSeconds);
    EXPECT_FALSE(pulse->IsShowing());
    EXPECT_TRUE(Shown(game->findButton)) << "asked for, it stays for the picture";

    game->OnFindButtonClicked();
    EXPECT_TRUE(pulse->IsShowing());
    EXPECT_EQ(currency->GetAmount("hints"), hints);
    // Starting a level ends a pulse in progress and forgets that the button was asked for; eight
    // blank regions are too many to offer it by count.
    Start(MakeLevel("fresh", 80, 10, 1, Row({0, 0, 0, 0, 0, 0, 0, 0})));
    EXPECT_FALSE(pulse->IsShowing());
    EXPECT_FALSE(Shown(game->findButton));
}

TEST_F(GameScreenTest, ThePictureFollowsThePaletteMovingOnToTheNextColour) {
    // Colour 0 has a single region, so one tap finishes it. The palette goes on to colour 1, the
    // next by number, although the neighbouring region has colour 2.
    LevelData* level = MakeLevel("moves", 30, 10, 3, Row({0, 2, 1}));
    Start(level);

    Tap(5, 5);

    EXPECT_EQ(game->colorList->SelectedColorIndex, 1);
    EXPECT_EQ(game->pictureArea->Creator()->SelectedColor(), 1);
    EXPECT_EQ(Played(kRegionColored), 1u);
}

TEST_F(GameScreenTest, AnEarlierNotificationsTimerHidesALaterMessage) {
    game->ShowNotification("Picture saved to device!");
    // The second message comes at 2 seconds and is still opaque at 2.5. The first message's timer
    // ends at 3, whereas three seconds counted from the second would last until 5.
    platform.RunFor(2);
    game->ShowNotification("Twitter is not installed");
    EXPECT_EQ(game->notificationText->GetText(), "Twitter is not installed");
    platform.RunFor(0.5f);
    EXPECT_EQ(game->notificationContainer->Alpha(), 1);

    // Three seconds after the first message its timer fades the second one out.
    platform.RunFor(0.5f + GameScreen::NotificationFadeDuration + kFrame);
    EXPECT_EQ(game->notificationContainer->Alpha(), 0);
}

TEST_F(GameScreenTest, TheLoadingIndicatorFollowsTheLoad) {
    LevelData* level = MakeLevel("loaded", 20, 10, 2, Row({0, 1}));
    Start(level);
    // Makes sure the palette is filled, so that the zero after the loading event proves it was
    // emptied.
    ASSERT_EQ(game->colorList->ItemCount(), 2);
    GameEventManager& events = *GameEventManager::Instance();

    // The events are sent by hand, which lets the loading state be looked at before any result
    // arrives.
    events.SendEvent(GameEventManager::LevelLoadingEvent, {});
    EXPECT_TRUE(Shown(game->levelLoadingIndicator));
    EXPECT_EQ(game->colorList->ItemCount(), 0);
    EXPECT_EQ(game->pictureArea->ShownLevel(), nullptr);
    ExpectVisible(*game->gameplayUI.Get(), true);

    // The flag says whether the load succeeded. On false the indicator goes away but palette and
    // picture stay empty.
    events.SendEvent(GameEventManager::LevelLoadFinishedEvent, {false});
    EXPECT_FALSE(Shown(game->levelLoadingIndicator));
    EXPECT_EQ(game->colorList->ItemCount(), 0);
    EXPECT_EQ(game->pictureArea->ShownLevel(), nullptr);

    // The level started above is still the current one, so success shows it again without another
    // Start.
    events.SendEvent(GameEventManager::LevelLoadFinishedEvent, {true});
    EXPECT_EQ(game->colorList->ItemCount(), 2);
    EXPECT_EQ(game->pictureArea->ShownLevel(), level);
}

// The desktop plug-in switched off before the screen is made, as a phone without it would be.
struct SharePluginSwitchedOff {
    // The final 1 lets the setting replace a value already present in the environment.
    SharePluginSwitchedOff() { ::setenv(NativeClasses::DisableVariable, "1", 1); }
    ~SharePluginSwitchedOff() { ::unsetenv(NativeClasses::DisableVariable); }
};

// Bases are constructed in the order listed, so the variable is set before GameScreenTest builds
// and initialises the screen, and is removed only after that fixture is destroyed. With the bases
// swapped, the screen would be initialised before the plug-in was switched off.
class GameScreenWithoutPluginTest : private SharePluginSwitchedOff, public GameScreenTest {};

TEST_F(GameScreenWithoutPluginTest, TheShareButtonsStayHidden) {
    EXPECT_FALSE(Shown(game->shareButtonsContainer));
    LevelData* level = MakeLevel("shared", 10, 10, 1, Row({0}));
    Start(level);
    // Completing the level brings up the view that holds the buttons, and must not bring them up
    // with it.
    Tap(5, 5);
    platform.RunFor(1);
    EXPECT_FALSE(Shown(game->shareButtonsContainer));
}

TEST_F(GameScreenTest, WithTheSharePluginTheShareButtonsShow) {
    EXPECT_TRUE(Shown(game->shareButtonsContainer));
}

// The permission is there but no image could be made (nothing renders here): the player is
// told, and not sent to the settings.
TEST_F(GameScreenTest, ASaveThatFailsWithThePermissionGrantedIsReported) {
    // A temporary folder takes the place of the player's pictures folder, so the attempt to save
    // stays out of it.
    TempDir pictures;
    ::setenv("XDG_PICTURES_DIR", pictures.Path().c_str(), 1);
    GameObject* managers = platform.GetScene().CreateObject("share_managers");
    managers->AddComponent<ShareManager>();
    managers->AddComponent<ScreenshotManager>();
    LevelData* level = MakeLevel("saved", 10, 10, 1, Row({0}));
    Start(level);
    Tap(5, 5);
    game->OnSaveToDevice();
    // Gives the failure time to be reported, yet stays well inside the three seconds a message is
    // shown, so both its text and its alpha can still be read.
    platform.RunFor(1);
    EXPECT_EQ(game->notificationText->GetText(), GameScreen::NotSavedMessage);
    EXPECT_GT(game->notificationContainer->Alpha(), 0.0f);
    ::unsetenv("XDG_PICTURES_DIR");
}

TEST_F(GameScreenTest, TheHintCounterFollowsEveryChangeOfABalance) {
    GameObject* button = Part(canvasObject, "hint_button");
    auto* counter = button->AddComponent<HintButton>();
    counter->hintAmountText = Part(button, "count")->AddComponent<Text>();
    platform.RunFrame();
    EXPECT_EQ(counter->hintAmountText->GetText(), "3");

    // No frame runs between the spending and the check, so the counter has to be updated within
    // the call itself.
    currency->TrySpend("hints", 1);
    EXPECT_EQ(counter->hintAmountText->GetText(), "2");
    // A change of coins refreshes too; the count is simply read again.
    counter->hintAmountText->SetText("");
    // The hint balance has not changed, so only the blanked text can show that a refresh took
    // place.
    currency->Give("coins", 5);
    EXPECT_EQ(counter->hintAmountText->GetText(), "2");
}

// A 400 x 100 picture of four 100-pixel squares, coloured 0, 1, 0, 0, shown at one screen pixel
// per picture pixel in the middle of the 1000 x 1000 view: picture pixel (x, y) is screen point
// (340 + x, 910 + y).
class GameScreenInputTest : public GameScreenTest {
protected:
    GameScreenInputTest() {
        // Three colours are declared but the squares use only 0 and 1. The third gives the palette
        // an entry for the key tests without adding a region.
        level = MakeLevel("squares", 400, 100, 3,
                          {LevelBytesWriter::Square(0, 0, 0, 100, 100),
                           LevelBytesWriter::Square(1, 100, 0, 100, 100),
                           LevelBytesWriter::Square(0, 200, 0, 100, 100),
                           LevelBytesWriter::Square(0, 300, 0, 100, 100)});
        Start(level);
        platform.RunFrame();
    }

    // Picture pixel (50, 50) becomes screen point (390, 960). This holds only at zoom 1 with the
    // picture unmoved; after a zoom the result is merely some point on the screen.
    static Vector2 ScreenOf(Vector2 pixel) { return Vector2{340, 910} + pixel; }

    // The key takes effect in the frame that follows, so the result can be read as soon as this
    // returns.
    void Press(KeyCode key) {
        platform.PressKey(key);
        platform.RunFrame();
    }

    // The picture pixel in the middle of the view.
    Vector2 PixelInTheMiddle() const {
        // Takes the centre of the view to world space and from there into the container, which
        // undoes zoom and pan. Local points count from the container's middle, so half its size is
        // added: with the 400 x 100 picture at rest, local (0, 0) becomes pixel (200, 50).
        const RectTransform& container = *game->pictureArea->PictureContainer();
        const RectTransform& view = *scroll->RectT();
        const Vector2 middle = view.LocalToWorld().Apply(view.GetRect().Center());
        return *RectTransformUtility::ScreenPointToLocalPointInRectangle(container, middle,
                                                                         nullptr) +
               container.Size() / 2;
    }

    std::set<int> Colored() const { return level->LevelSaveData().coloredRegions; }

    LevelData* level = nullptr;
};

struct PaintCase {
    const char* name;
    // The cases use 0 for the mouse and 1 for a finger.
    int pointerId;
    // Paint mode by Space, or a touch's long press before the drag.
    bool paintMode;
};

void PrintTo(const PaintCase& c, std::ostream* out) {
    *out << c.name;
}

class PaintTest : public GameScreenInputTest, public ::testing::WithParamInterface<PaintCase> {};

TEST_P(PaintTest, ADragColoursEachRegionOfTheSelectedColourItCrossesOnce) {
    const PaintCase c = GetParam();
    if (c.paintMode) {
        Press(KeyCode::Space);
        ASSERT_TRUE(game->pictureArea->PaintMode());
        EXPECT_EQ(game->notificationText->GetText(), GameScreen::PaintModeOnMessage);
    }
    platform.PointerDown(c.pointerId, ScreenOf({50, 50}));
    platform.RunFrame();
    if (!c.paintMode) {
        EXPECT_TRUE(Colored().empty()) << "a press alone is no long press yet";
        // Holding still for this long turns the touch into painting, and the region under the
        // finger is coloured without any movement.
        platform.RunFor(scroll->DelayTillDrag());
    }
    EXPECT_EQ(Colored(), std::set<int>{0});
    // Across the other colour's square and on to the end, one long step per frame, and back
    // over a square already coloured.
    for (const float x : {160.0f, 390.0f, 250.0f}) {
        // The step from 160 to 390 jumps over square 2, which spans 200 to 300, with neither end
        // inside it. It is coloured only if the whole stretch is followed and not just the points
        // reported in each frame.
        platform.PointerMove(c.pointerId, ScreenOf({x, 50}));
        platform.RunFrame();
    }
    platform.PointerUp(c.pointerId, ScreenOf({250, 50}));
    platform.RunFrame();

    EXPECT_EQ(Colored(), (std::set<int>{0, 2, 3}));
    // One sound each for regions 0, 2 and 3; passing over square 2 again on the way back adds
    // none. Square 1 stays blank, so the level is not complete.
    EXPECT_EQ(Played(kRegionColored), 3u);
    EXPECT_EQ(Played(kLevelCompleted), 0u);
    EXPECT_EQ(gameManager->GetLevelSaveData(level->Id())->coloredRegions, Colored());
    // The stroke has painted instead of panning, so the content has not moved.
    ExpectNear(scroll->Content()->AnchoredPosition(), {0, 0});
}

INSTANTIATE_TEST_SUITE_P(Strokes, PaintTest,
                         ::testing::Values(PaintCase{"PaintModeWithTheMouse", 0, true},
                                           PaintCase{"LongPressWithAFinger", 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameScreenInputTest, SpaceTogglesPaintModeOffAgainAndThenADragPans) {
    // At zoom 1 the content is just as large as the view and has no room to move; zooming in makes
    // a pan possible.
    scroll->SetCurrentZoom(2);
    Press(KeyCode::Space);
    Press(KeyCode::Space);
    EXPECT_FALSE(game->pictureArea->PaintMode());
    EXPECT_EQ(game->notificationText->GetText(), GameScreen::PaintModeOffMessage);
    platform.Drag(ScreenOf({50, 50}), ScreenOf({250, 50}), 4);
    EXPECT_TRUE(Colored().empty());
    EXPECT_GT(scroll->Content()->AnchoredPosition().x, 0);
}

TEST_F(GameScreenInputTest, KeysZoomAboutTheMiddleAndPan) {
    const Vector2 middle = PixelInTheMiddle();
    Press(KeyCode::Plus);
    EXPECT_FLOAT_EQ(scroll->CurrentZoom(), GameScreen::KeyZoomFactor);
    // The pixel in the middle stays where it was, so the zoom is centred on the view and not on a
    // corner.
    ExpectNear(PixelInTheMiddle(), middle);
    Press(KeyCode::Minus);
    EXPECT_FLOAT_EQ(scroll->CurrentZoom(), 1);
    // Close to the largest zoom, so that two frames of panning stay inside the picture.
    for (int i = 0; i < 3; ++i) {
        Press(KeyCode::Plus);
    }

    // Right shows more of the right: the picture moves left, for as long as the key is held.
    platform.HoldKey(KeyCode::Right);
    platform.RunFrame();
    const float afterOne = PixelInTheMiddle().x;
    platform.RunFrame();
    platform.ReleaseKey(KeyCode::Right);
    // The key is up by now, and these frames let the last movement finish before the resting
    // position is read.
    platform.RunFrames(2);
    EXPECT_GT(afterOne, middle.x);
    EXPECT_GT(PixelInTheMiddle().x, afterOne);
    const float stopped = PixelInTheMiddle().x;
    platform.RunFrame();
    EXPECT_FLOAT_EQ(PixelInTheMiddle().x, stopped);

    platform.HoldKey(KeyCode::Down);
    platform.RunFrame();
    platform.ReleaseKey(KeyCode::Down);
    platform.RunFrame();
    // Picture y grows upwards on the screen, so looking further down gives the middle a smaller y.
    EXPECT_LT(PixelInTheMiddle().y, middle.y);
}

TEST_F(GameScreenInputTest, BracketsAndDigitsChooseTheColourWithinThePalette) {
    ColorList& colors = *game->colorList.Get();
    std::vector<int> chosen;
    // Assigning replaces any callback set before, so this test judges the palette alone and not
    // what the picture makes of it.
    colors.OnColorSelected = [&chosen](int index) { chosen.push_back(index); };
    // Digits count from 1 and indexes from 0. The brackets stop at both ends, and 9 lies beyond
    // the three colours and changes nothing. Three of the eight presses therefore leave the
    // selection as it was.
    const std::vector<std::pair<KeyCode, int>> presses = {
        {KeyCode::RightBracket, 1}, {KeyCode::RightBracket, 2}, {KeyCode::RightBracket, 2},
        {KeyCode::Alpha1, 0},       {KeyCode::LeftBracket, 0},  {KeyCode::Alpha3, 2},
        {KeyCode::Alpha9, 2},       {KeyCode::Alpha2, 1},
    };
    for (const auto& [key, selected] : presses) {
        Press(key);
        EXPECT_EQ(colors.SelectedColorIndex, selected);
        EXPECT_TRUE(colors.Item(selected)->selectedObj->ActiveSelf());
    }
    // Only real changes are announced, as with clicks on the swatches.
    EXPECT_EQ(chosen, (std::vector<int>{1, 2, 0, 2, 1}));
}

TEST_F(GameScreenInputTest, HIsTheHintButton) {
    Press(KeyCode::H);
    EXPECT_EQ(currency->GetAmount("hints"), 2);
    EXPECT_TRUE(scroll->IsAnimating());
    EXPECT_EQ(Played(kHintUsed), 1u);
}

TEST_F(GameScreenInputTest, KeysDoNothingOnceThePictureIsComplete) {
    Complete(level);
    // Lets a zoom that may be running come to an end, so that the value read below is a settled
    // one.
    platform.RunFor(PictureScrollArea::ZoomDuration + kFrame);
    const int hints = currency->GetAmount("hints");
    // During play each of these would leave a trace: a spent hint, a larger zoom, paint mode on,
    // or colour index 1 selected.
    for (KeyCode key : {KeyCode::H, KeyCode::Plus, KeyCode::Space, KeyCode::Alpha2}) {
        Press(key);
    }
    EXPECT_EQ(currency->GetAmount("hints"), hints);
    EXPECT_FLOAT_EQ(scroll->CurrentZoom(), 1);
    EXPECT_FALSE(game->pictureArea->PaintMode());
    // Complete finishes with square 3, so its colour 0 stays selected; had the digit 2 been
    // heeded, it would be 1.
    EXPECT_EQ(game->colorList->SelectedColorIndex,
              level->LevelFileData()->regions.back().colorIndex);
}

TEST_F(GameScreenInputTest, TheCursorIsAHandOnlyOverABlankRegionOfTheSelectedColour) {
    struct Hover {
        const char* what;
        Vector2 pixel;
        CursorShape shape;
    };
    // Off the middle of the screen, where this fixture's palette lies over the picture.
    auto check = [this](const std::vector<Hover>& hovers) {
        for (const Hover& hover : hovers) {
            SCOPED_TRACE(hover.what);
            platform.MouseMove(ScreenOf(hover.pixel));
            platform.RunFrame();
            EXPECT_EQ(Cursor::Shape(), hover.shape);
        }
    };
    // The expected shape changes at every step, so a cursor that is not updated fails. Pixel y =
    // 300 is above the picture, which is only 100 high.
    check({{"blank, selected colour", {50, 50}, CursorShape::Hand},
           {"another colour", {150, 50}, CursorShape::Arrow},
           {"blank, selected colour again", {270, 50}, CursorShape::Hand},
           {"off the picture", {270, 300}, CursorShape::Arrow}});

    // Coloured under a still cursor: the hand goes at once.
    platform.MouseMove(ScreenOf({270, 50}));
    platform.RunFrame();
    platform.Tap(ScreenOf({270, 50}));
    EXPECT_EQ(Cursor::Shape(), CursorShape::Arrow);

    Select(1);
    platform.RunFrame();
    // Square 0 at (50, 50) is still blank; it loses the hand only because its colour is no longer
    // selected.
    check({{"the newly selected colour", {120, 50}, CursorShape::Hand},
           {"the old colour", {50, 50}, CursorShape::Arrow}});
}

TEST_F(GameScreenInputTest, AResizedViewRefitsThePictureAndKeepsWhatIsInTheMiddle) {
    level = MakeLevel("wide", 2000, 500, 1, {LevelBytesWriter::Square(0, 0, 0, 2000, 500)});
    Start(level);
    platform.RunFrame();
    RectTransform& container = *game->pictureArea->PictureContainer();
    // The width decides the fit: 1000 / 2000 is 0.5, while the height alone would allow 1000 /
    // 500.
    ASSERT_FLOAT_EQ(container.LocalScale().x, 0.5f);
    Press(KeyCode::Plus);
    scroll->PanBy({-100, 20});
    const Vector2 middle = PixelInTheMiddle();
    // The middle has to be clearly away from the picture's own centre at x = 1000; otherwise a
    // resize that simply recentred the picture would pass as well.
    ASSERT_GT(middle.x, 1100);

    scroll->RectT()->SetSizeDelta({500, 500});
    // The new size is picked up while frames run, so the picture is read only after they have
    // passed.
    platform.RunFrames(2);

    EXPECT_FLOAT_EQ(container.LocalScale().x, 0.25f);
    EXPECT_FLOAT_EQ(scroll->CurrentZoom(), GameScreen::KeyZoomFactor);
    // The largest zoom is relative to the fit scale and must be worked out anew: 1 / 0.25 gives 4,
    // where the old scale of 0.5 gave 2, with maxScale added in both cases.
    EXPECT_FLOAT_EQ(scroll->MaxZoom(), 1 / 0.25f + game->pictureArea->settings.maxScale);
    ExpectNear(PixelInTheMiddle(), middle, 0.05f);
}

}  // namespace
}  // namespace tessera::testing
