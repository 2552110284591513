/*
 * Runs the game flow end to end on a headless platform: reading the library, choosing and starting
 * pictures, colouring regions, awards, unlocking, saving and the picture of the day. The fixture
 * writes settings and small level files, creates the managers the flow talks to and logs events
 * and screen switches in one list, so tests can check their order. Files must be in place before
 * StartGame creates the game manager. Destroying that manager, running a frame and calling
 * StartGame again plays the part of an app restart, with the save file carrying the state across.
 */
#include "levels/GameManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ads/MobileAdsManager.h"
#include "core/GameEventManager.h"
#include "core/SaveManager.h"
#include "currency/CurrencyManager.h"
#include "engine/runtime/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "levels/DailyPicture.h"
#include "levels/LevelFixture.h"
#include "levels/LoadManager.h"
#include "levels/PictureFingerprint.h"
#include "support/TimeZone.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"
#include "ui/Screen.h"
#include "ui/ScreenManager.h"

namespace tessera {
namespace {

namespace fs = std::filesystem;
using testing::LevelBytesWriter;

// Keeps what it was opened with so tests can look at it and then close it as the player would.
class RecordingPopup : public Popup {
public:
    // One entry for each showing, so its size tells how often the popup was opened.
    std::vector<PopupData> opened;

    void OnShowing(const std::optional<PopupData>& inData) override {
        // A showing without data is kept as an empty entry and so still counts.
        opened.push_back(inData.value_or(PopupData{}));
    }
};

// The same values as the manager's own defaults, so a test of reading has to write others.
const char* const kFlowSettings = R"({"awardHints": true, "numLevelsBetweenAds": 2})";

// Level 0 is listed again as level 5, in the second category.
const char* const kLibrary = R"({"categories": [
  {"displayName": "Shapes", "levels": [
    {"levelFile": "Pictures/two", "coinsToAward": 5},
    {"levelFile": "Pictures/masked", "coinsToAward": 0},
    {"levelFile": "Pictures/diagonal", "coinsToAward": 2},
    {"levelFile": "Pictures/locked", "coinsToAward": 1, "locked": true, "coinsToUnlock": 10},
    {"levelFile": "Pictures/nobytes"}]},
  {"displayName": "Again", "levels": [{"levelFile": "Pictures/two", "coinsToAward": 5}]}]})";

// Coins start at 0 and hints at 3; the balances expected in the tests build on these amounts.
const char* const kCurrencies = R"({"currencyInfos": [
  {"id": "coins", "startingAmount": 0, "settings": {
    "showNotEnoughCurrencyPopup": true, "notEnoughCurrencyPopupId": "not_enough_currency"}},
  {"id": "hints", "startingAmount": 3}]})";

// Positions in the flat list of all levels, so the order has to match the library above, counted
// across its categories.
enum Level { Two = 0, Masked = 1, Diagonal = 2, Locked = 3, NoBytes = 4, TwoAgain = 5 };

// The outcome of one tap. A default-constructed value means the tap did nothing at all, and the
// comparison below lets a test check the four flags at once.
struct TapResult {
    bool colored = false;
    bool completed = false;
    bool hints = false;
    bool coins = false;

    friend bool operator==(const TapResult&, const TapResult&) = default;
};

// A scene with every manager the game flow talks to, a library of small pictures, and the
// screens "main" and "game". The game manager is created by StartGame, after a test has put the
// files it wants in place.
class GameManagerTest : public testing::LevelFixture {
protected:
    GameManagerTest() {
        // Levels and settings come first, ahead of the components that may read them.
        WriteLevels();
        dir.Write("settings/GameManager.json", kFlowSettings);
        dir.Write("settings/Library.json", kLibrary);
        dir.Write("settings/CurrencyManager.json", kCurrencies);
        Scene& scene = platform.GetScene();
        saves = scene.CreateObject("saves")->AddComponent<SaveManager>();
        saves->saveInterval = 0;
        // The save file is then plain JSON, which tests compare as text and write by hand.
        saves->enableEncryption = false;
        events = scene.CreateObject("events")->AddComponent<GameEventManager>();
        loader = scene.CreateObject("loader")->AddComponent<LoadManager>();
        scene.CreateObject("ads")->AddComponent<MobileAdsManager>();
        currency = scene.CreateObject("currency")->AddComponent<CurrencyManager>();
        auto* canvas = scene.CreateObject("canvas");
        canvas->AddComponent<Canvas>();
        screens = scene.CreateObject("screens")->AddComponent<ScreenManager>();
        for (const char* id : {"main", "game"}) {
            auto* screen = canvas->CreateChild(id);
            screen->AddComponent<RectTransform>();
            screens->screens.push_back(screen->AddComponent<Screen>());
            screens->screens.back()->id = id;
        }
        popups = scene.CreateObject("popups")->AddComponent<PopupManager>();
        choicePopup = AddPopup(canvas, "level_selected");
        notEnoughPopup = AddPopup(canvas, "not_enough_currency");
        // Screen switches go into the same list as the game events, which makes their relative
        // order visible.
        screens->OnSwitchingScreens += [this](const std::string& from, const std::string& to) {
            happened.push_back("screen " + from + ">" + to);
        };
        // An event not named here is not recorded, so an empty list speaks only for these six and
        // for screen switches.
        for (const std::string& id :
             {GameEventManager::LevelLoadingEvent, GameEventManager::LevelLoadFinishedEvent,
              GameEventManager::LevelPlayedEvent, GameEventManager::LevelCompletedEvent,
              GameEventManager::LevelProgressDeletedEvent, GameEventManager::LevelUnlockedEvent}) {
            events->RegisterEventHandler(id,
                                         [this](const std::string& eventId, const EventData& data) {
                                             happened.push_back(Describe(eventId, data));
                                         });
        }
    }

    RecordingPopup* AddPopup(GameObject* canvas, const std::string& id) {
        auto* object = canvas->CreateChild(id);
        object->AddComponent<RectTransform>();
        auto* popup = object->AddComponent<RecordingPopup>();
        // Registers the popup under the id by which it is looked up.
        popups->popupInfos.push_back({id, popup});
        return popup;
    }

    // Turns an event into one line of text: the id alone, the id with true or false, or the id
    // with the level's id. A first argument of any other type makes the last cast throw.
    static std::string Describe(const std::string& eventId, const EventData& data) {
        if (data.empty()) {
            return eventId;
        }
        if (data[0].type() == typeid(bool)) {
            return eventId + " " + (std::any_cast<bool>(data[0]) ? "true" : "false");
        }
        return eventId + " " + std::any_cast<LevelData*>(data[0])->Id();
    }

    void WriteLevels() {
        const LevelBytesWriter two = TwoSquares();
        LevelBytesWriter masked;
        // A 12 x 4 picture with a single colour, split into three 4 x 4 squares.
        masked.Header(12, 4, {{255, 0, 0}});
        // Only the middle square has a colour; the outer two carry index -1. Colouring region 1
        // alone therefore completes the picture.
        masked.Regions({LevelBytesWriter::Square(-1, 0, 0, 4, 4),
                        LevelBytesWriter::Square(0, 4, 0, 4, 4),
                        LevelBytesWriter::Square(-1, 8, 0, 4, 4)});
        // Two triangles of one square, meeting on the diagonal from (0, 0) to (4, 4).
        LevelBytesWriter diagonal;
        diagonal.Header(5, 5, {{255, 0, 0}, {0, 0, 255}});
        // Both triangles hold the points of the diagonal, so a tap on it matches two regions with
        // different colours.
        diagonal.Regions({{0, 0, 0, 5, 5, 3, 1, 2, {0, 0, 4, 0, 4, 4}, {0, 1, 2}},
                          {1, 0, 0, 5, 5, 1, 3, 2, {0, 0, 4, 4, 0, 4}, {0, 1, 2}}});
        MakeLevel("two", &two);
        MakeLevel("masked", &masked);
        MakeLevel("diagonal", &diagonal);
        // The same picture as "two" under another id, which keeps its own progress.
        MakeLevel("locked", &two);
        // Without level bytes the library entry exists, but loading it fails.
        MakeLevel("nobytes", nullptr);
    }

    // Creates the manager, gives it a frame to start and forgets what happened until then, so a
    // test sees only the events it causes. After a restart the old manager must be destroyed
    // first.
    void StartGame() {
        game = platform.GetScene().CreateObject("game")->AddComponent<GameManager>();
        platform.RunFrame();
        happened.clear();
    }

    // Looked up anew on each call, because a restart replaces the level objects. An index past the
    // list throws.
    LevelData* At(Level level) { return game->AllLevels().at(level); }

    // Reads and parses run on other threads, so real time must pass between frames.
    bool RunUntil(const std::function<bool()>& condition) {
        return platform.RunUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                return condition();
            },
            20000);
    }

    // Starts the level and waits for its data.
    void Play(Level level) {
        game->StartLevel(At(level));
        // Having the data is not enough: the load must also have left the loader's active count. A
        // failure here ends only this helper, and the calling test goes on.
        ASSERT_TRUE(
            RunUntil([&] { return At(level)->LevelFileData() && !loader->ActiveLoadCount(); }));
        // One more frame for whatever the finished load still has to pass on.
        platform.RunFrame();
    }

    TapResult Tap(int x, int y, int colorIndex) {
        TapResult result;
        // Gathers the return value and the three output flags in one value.
        result.colored =
            game->TryColorRegion(x, y, colorIndex, result.completed, result.hints, result.coins);
        return result;
    }

    // The level's data has to be loaded, as the pointer is dereferenced without a check.
    std::string Fingerprint(Level level) { return PictureFingerprint(*At(level)->LevelFileData()); }

    // Saves at once instead of waiting for the save manager, then returns the file's whole text.
    // Comparing it fixes the names and the order of the keys too.
    std::string SavedText() {
        saves->Save(game);
        return data.Read("SaveFiles/game_manager.json");
    }

    SaveManager* saves = nullptr;
    GameEventManager* events = nullptr;
    LoadManager* loader = nullptr;
    CurrencyManager* currency = nullptr;
    ScreenManager* screens = nullptr;
    PopupManager* popups = nullptr;
    RecordingPopup* choicePopup = nullptr;
    RecordingPopup* notEnoughPopup = nullptr;
    GameManager* game = nullptr;
    std::vector<std::string> happened;
};

TEST_F(GameManagerTest, ReadsTheLibraryAndTheFlowSettings) {
    // Replaces the fixture's file with values that differ from the defaults, so the checks below
    // cannot pass on an unread file.
    dir.Write("settings/GameManager.json", R"({"awardHints": false, "numLevelsBetweenAds": 7})");
    StartGame();
    ASSERT_EQ(game->Categories().size(), 2u);
    EXPECT_EQ(game->Categories()[0].displayName, "Shapes");
    EXPECT_FALSE(game->awardHints);
    EXPECT_EQ(game->numLevelsBetweenAds, 7);
    std::vector<std::string> ids;
    for (LevelData* level : game->AllLevels()) {
        ids.push_back(level->Id());
    }
    // The categories are laid end to end, so "two" appears twice. The id is the file's name
    // without its folder.
    EXPECT_EQ(ids,
              (std::vector<std::string>{"two", "masked", "diagonal", "locked", "nobytes", "two"}));
    EXPECT_TRUE(At(Locked)->locked);
    EXPECT_EQ(At(Locked)->coinsToUnlock, 10);
    EXPECT_EQ(At(Diagonal)->coinsToAward, 2);
    EXPECT_TRUE(log.Messages(LogType::Warning).empty());
}

TEST_F(GameManagerTest, BrokenSettingsAreLoggedAndKeepTheirDefaults) {
    struct Case {
        // Null means that the file does not exist.
        const char* flow;
        const char* library;
        // Warnings and errors together, in any order.
        std::vector<std::string> lines;
        std::size_t levels;
    };
    const std::vector<Case> cases = {
        {nullptr,
         nullptr,
         {"[GameManager] No usable settings/GameManager; using the defaults",
          "[GameManager] No usable settings/Library; the library is empty"},
         0},
        {"{broken",
         R"({"levels": []})",
         {"The settings file settings/GameManager is not valid JSON; using defaults",
          "[GameManager] No usable settings/GameManager; using the defaults",
          "[GameManager] settings/Library lists no categories; the library is empty"},
         0},
        {R"({"awardHints": "yes", "numLevelsBetweenAds": 2.5})",
         R"({"categories": [7, {"displayName": "A", "levels": [
              {"coinsToAward": 3}, {"levelFile": "Pictures/two", "locked": 1}]}]})",
         {"The setting \"awardHints\" in settings/GameManager should be true or false; keeping "
          "its default",
          "The setting \"numLevelsBetweenAds\" in settings/GameManager should be a whole "
          "number; keeping its default",
          "[GameManager] settings/Library categories[0] is not a category; skipped",
          "[GameManager] settings/Library categories[1] levels[0] names no level file; skipped",
          "The setting \"locked\" in settings/Library categories[1] levels[1] should be true or "
          "false; keeping its default"},
         1},
    };
    for (const Case& c : cases) {
        // Removed before each case, so that a null entry does not find the file of the case
        // before.
        std::filesystem::remove(dir / "settings/GameManager.json");
        std::filesystem::remove(dir / "settings/Library.json");
        // Follows the change of files, so that the manager created below reads this case's
        // settings.
        Resources::Reset();
        if (c.flow) {
            dir.Write("settings/GameManager.json", c.flow);
        }
        if (c.library) {
            dir.Write("settings/Library.json", c.library);
        }
        log.Clear();
        // Created without StartGame, as the settings are read while the component is being added;
        // no frame has run when the log is checked.
        auto* manager = platform.GetScene().CreateObject("flow")->AddComponent<GameManager>();
        std::vector<std::string> lines = log.Messages(LogType::Warning);
        for (const std::string& line : log.Messages(LogType::Error)) {
            lines.push_back(line);
        }
        // The two kinds of message are fetched one after the other, which loses their true order;
        // sorting both sides makes the comparison independent of it.
        std::sort(lines.begin(), lines.end());
        std::vector<std::string> expected = c.lines;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(lines, expected) << (c.flow ? c.flow : "no files");
        // Wrong types such as "yes" and 2.5 leave the defaults alone instead of being converted.
        EXPECT_TRUE(manager->awardHints);
        EXPECT_EQ(manager->numLevelsBetweenAds, 2);
        // In the last case, the 7 is no category and the first level has no file; "two" still
        // counts, with only its bad lock setting ignored.
        EXPECT_EQ(manager->AllLevels().size(), c.levels);
        // The destruction takes effect with the frame, so the next case starts without this
        // manager.
        manager->GetGameObject()->Destroy();
        platform.RunFrame();
    }
}

TEST_F(GameManagerTest, ChoosingAPictureStartsItOrOffersTheChoices) {
    StartGame();
    Play(Two);
    // One of the two regions, which leaves the picture in progress.
    Tap(1, 1, 0);
    struct Case {
        Level level;
        bool startsAtOnce;
        bool locked;
    };
    // Unplayed and free; in progress; locked.
    for (const Case& c :
         {Case{Diagonal, true, false}, Case{Two, false, false}, Case{Locked, false, true}}) {
        // Going to the main screen also ends the active level, so a null active level below means
        // that the choice did not start one.
        screens->Show("main");
        choicePopup->opened.clear();
        game->LevelSelected(At(c.level));
        EXPECT_EQ(screens->CurrentScreenId(), c.startsAtOnce ? "game" : "main") << c.level;
        EXPECT_EQ(game->ActiveLevelData(), c.startsAtOnce ? At(c.level) : nullptr);
        if (c.startsAtOnce) {
            EXPECT_TRUE(choicePopup->opened.empty());
            continue;
        }
        // Asserted before the entry is read. The popup receives the level and whether it is
        // locked, in that order.
        ASSERT_EQ(choicePopup->opened.size(), 1u);
        const PopupData& inData = choicePopup->opened[0];
        ASSERT_EQ(inData.size(), 2u);
        EXPECT_EQ(std::any_cast<LevelData*>(inData[0]), At(c.level));
        EXPECT_EQ(std::any_cast<bool>(inData[1]), c.locked);
        choicePopup->Hide(true);
        // Lets the popup finish closing before the next case can open it.
        platform.RunFrames(2);
    }
}

TEST_F(GameManagerTest, CompletedPicturesAlsoOfferTheChoices) {
    StartGame();
    Play(Masked);
    // The one colourable region, so this tap completes the picture.
    Tap(5, 1, 0);
    screens->Show("main");
    game->LevelSelected(At(Masked));
    EXPECT_EQ(choicePopup->opened.size(), 1u);
    EXPECT_EQ(screens->CurrentScreenId(), "main");
}

TEST_F(GameManagerTest, ChoicePopupActions) {
    struct Case {
        const char* name;
        // The way the popup is closed is the only thing that differs between cases.
        std::function<void(RecordingPopup&)> close;
        bool started;
        bool progressKept;
        // What closing alone sets off. The picture is still in memory, so a start reports a
        // finished load at once, without "LevelLoading", and a restart deletes the progress before
        // that.
        std::vector<std::string> events;
    };
    // Only the three known words do something. A cancelled popup is ignored even when its data
    // says "continue", and data that is a number, an unknown word or absent changes nothing and
    // must not throw.
    const std::vector<Case> cases = {
        {"continue",
         [](RecordingPopup& p) { p.HideWithAction("continue"); },
         true,
         true,
         {"LevelLoadFinished true", "screen main>game"}},
        {"delete",
         [](RecordingPopup& p) { p.HideWithAction("delete"); },
         false,
         false,
         {"LevelProgressDeleted two"}},
        {"restart",
         [](RecordingPopup& p) { p.HideWithAction("restart"); },
         true,
         false,
         {"LevelProgressDeleted two", "LevelLoadFinished true", "screen main>game"}},
        {"cancelled",
         [](RecordingPopup& p) { p.Hide(true, PopupData{std::string("continue")}); },
         false,
         true,
         {}},
        {"another word", [](RecordingPopup& p) { p.HideWithAction("share"); }, false, true, {}},
        {"not a text", [](RecordingPopup& p) { p.Hide(false, PopupData{42}); }, false, true, {}},
        {"no data", [](RecordingPopup& p) { p.Hide(false); }, false, true, {}},
    };
    StartGame();
    for (const Case& c : cases) {
        // In progress, whatever the previous case left.
        Play(Two);
        Tap(1, 1, 0);
        screens->Show("main");
        game->LevelSelected(At(Two));
        // Drops the events from preparing the case, after the popup has opened.
        happened.clear();
        c.close(*choicePopup);
        EXPECT_EQ(happened, c.events) << c.name;
        EXPECT_EQ(screens->CurrentScreenId(), c.started ? "game" : "main") << c.name;
        EXPECT_EQ(game->IsLevelPlaying("two"), c.progressKept) << c.name;
        // Checks the record as well as the playing state, since deleting must empty the coloured
        // regions too.
        EXPECT_EQ(At(Two)->LevelSaveData().coloredRegions.contains(0), c.progressKept) << c.name;
        // Lets the popup finish closing before the next case opens it.
        platform.RunFrames(2);
    }
}

TEST_F(GameManagerTest, UnlockingSpendsCoinsOrLeavesTheLevelLocked) {
    StartGame();
    // One coin short of the price of 10.
    currency->Give("coins", 9);
    game->LevelSelected(At(Locked));
    choicePopup->HideWithAction("unlock");
    // A failed purchase takes nothing: the balance stays at 9, no event fires and the other popup
    // explains why.
    EXPECT_EQ(currency->GetAmount("coins"), 9);
    EXPECT_EQ(screens->CurrentScreenId(), "main");
    EXPECT_FALSE(At(Locked)->LevelSaveData().isUnlocked);
    EXPECT_EQ(notEnoughPopup->opened.size(), 1u);
    EXPECT_TRUE(happened.empty());
    platform.RunFrames(2);

    // The tenth coin makes the price exactly affordable and leaves 0.
    currency->Give("coins", 1);
    game->LevelSelected(At(Locked));
    choicePopup->HideWithAction("unlock");
    EXPECT_EQ(currency->GetAmount("coins"), 0);
    EXPECT_TRUE(At(Locked)->LevelSaveData().isUnlocked);
    EXPECT_EQ(game->ActiveLevelData(), At(Locked));
    // The unlock is announced before the start. The level's data is not in memory yet, so a
    // loading event follows and the screen switches without waiting for it.
    EXPECT_EQ(happened, (std::vector<std::string>{"LevelUnlocked locked", "LevelLoading",
                                                  "screen main>game"}));
    // Unlocked and unplayed, it now starts at once.
    screens->Show("main");
    choicePopup->opened.clear();
    game->LevelSelected(At(Locked));
    EXPECT_TRUE(choicePopup->opened.empty());
    EXPECT_EQ(screens->CurrentScreenId(), "game");
}

TEST_F(GameManagerTest, StartingLoadsTheLevelAndAnnouncesIt) {
    StartGame();
    game->StartLevel(At(Two));
    // The game screen appears while the load is still running.
    EXPECT_EQ(happened, (std::vector<std::string>{"LevelLoading", "screen main>game"}));
    // The third entry is the end of the load, which arrives in a later frame.
    ASSERT_TRUE(RunUntil([&] { return happened.size() == 3; }));
    EXPECT_EQ(happened.back(), "LevelLoadFinished true");

    // Already loaded: finished at once, before the screen switch.
    screens->Show("main");
    happened.clear();
    game->StartLevel(At(Two));
    EXPECT_EQ(happened, (std::vector<std::string>{"LevelLoadFinished true", "screen main>game"}));
}

TEST_F(GameManagerTest, AFailedLoadIsAnnouncedAndKeepsTheLevelActive) {
    StartGame();
    game->StartLevel(At(NoBytes));
    // A failure ends the load like a success does, only with false as its result.
    ASSERT_TRUE(RunUntil([&] { return happened.size() == 3; }));
    EXPECT_EQ(happened.back(), "LevelLoadFinished false");
    EXPECT_EQ(game->ActiveLevelData(), At(NoBytes));
    // Set to true beforehand to show that the call clears them even when it colours nothing.
    bool completed = true, hints = true, coins = true;
    EXPECT_FALSE(game->TryColorRegion(0, 0, 0, completed, hints, coins));
    EXPECT_FALSE(completed || hints || coins);
}

TEST_F(GameManagerTest, PendingLoadsAreCancelledByAnotherStartOrByLeaving) {
    StartGame();
    game->StartLevel(At(Two));
    game->StartLevel(At(Diagonal));
    // The second start has dropped the first level's load; one remains, whether waiting or
    // running.
    EXPECT_EQ(loader->ActiveLoadCount() + loader->PendingLoadCount(), 1u);
    ASSERT_TRUE(RunUntil([&] { return At(Diagonal)->LevelFileData(); }));
    platform.RunFrames(3);
    // Both starts announce loading, but only the second finishes. The screen switches once, as the
    // game screen is already showing at the second start.
    EXPECT_EQ(happened, (std::vector<std::string>{"LevelLoading", "screen main>game",
                                                  "LevelLoading", "LevelLoadFinished true"}));
    // A cancelled load must not deliver its data later either.
    EXPECT_EQ(At(Two)->LevelFileData(), nullptr);

    screens->Show("main");
    game->StartLevel(At(Masked));
    screens->Show("main");
    // Leaving the game screen ends the level and cancels its load, even though it had only just
    // begun.
    EXPECT_EQ(game->ActiveLevelData(), nullptr);
    EXPECT_EQ(loader->ActiveLoadCount() + loader->PendingLoadCount(), 0u);
    happened.clear();
    // Time for a late result to turn up, which must not happen.
    platform.RunFrames(5);
    EXPECT_TRUE(happened.empty());
}

TEST_F(GameManagerTest, ColouringPlaysCompletesAndAwardsOnce) {
    StartGame();
    Play(Two);
    happened.clear();
    EXPECT_EQ(Tap(1, 1, 1), TapResult{}) << "wrong colour";
    EXPECT_EQ(Tap(20, 1, 0), TapResult{}) << "outside every region";
    EXPECT_EQ(Tap(1, 1, 0), (TapResult{.colored = true}));
    EXPECT_EQ(Tap(2, 2, 0), TapResult{}) << "already coloured";
    // Sent with the first region coloured; the refused taps before and after it send nothing.
    EXPECT_EQ(happened, std::vector<std::string>{"LevelPlayed two"});
    EXPECT_TRUE(game->IsLevelPlaying("two"));
    EXPECT_FALSE(At(Two)->LevelSaveData().isCompleted);

    // The last region sets all four flags: coloured, completed, hints and coins.
    EXPECT_EQ(Tap(5, 1, 1), (TapResult{true, true, true, true}));
    EXPECT_EQ(happened, (std::vector<std::string>{"LevelPlayed two", "LevelCompleted two"}));
    EXPECT_TRUE(At(Two)->LevelSaveData().isCompleted);
    // The first completion adds 3 hints to the starting 3 and the level's 5 coins to none.
    EXPECT_EQ(currency->GetAmount("hints"), 6);
    EXPECT_EQ(currency->GetAmount("coins"), 5);

    screens->Show("main");
    game->LevelSelected(At(Two));
    choicePopup->HideWithAction("restart");
    // The list holds two events from playing and one switch back to the main screen. The restart
    // adds the deletion as the fourth, so more than four means that its load has finished.
    ASSERT_TRUE(RunUntil([&] { return game->ActiveLevelData() && happened.size() > 4; }));
    happened.clear();
    EXPECT_EQ(Tap(1, 1, 0), (TapResult{.colored = true}));
    // The completion event comes again, but the flags for hints and coins stay false and the
    // balances below do not change.
    EXPECT_EQ(Tap(5, 1, 1), (TapResult{.colored = true, .completed = true}));
    EXPECT_EQ(happened, (std::vector<std::string>{"LevelPlayed two", "LevelCompleted two"}));
    EXPECT_EQ(currency->GetAmount("hints"), 6);
    EXPECT_EQ(currency->GetAmount("coins"), 5);
}

// The player's own pictures: finishing one, however often, grants nothing.
TEST_F(GameManagerTest, APictureThatEarnsNoAwardsGrantsNothingWhenFinished) {
    StartGame();
    // Set on the level before it is finished; the completion itself is still reported and stored.
    At(Two)->earnsAwards = false;
    Play(Two);
    EXPECT_EQ(Tap(1, 1, 0), (TapResult{.colored = true}));
    EXPECT_EQ(Tap(5, 1, 1), (TapResult{.colored = true, .completed = true}));
    EXPECT_TRUE(At(Two)->LevelSaveData().isCompleted);
    EXPECT_EQ(currency->GetAmount("hints"), 3);
    EXPECT_EQ(currency->GetAmount("coins"), 0);
}

TEST_F(GameManagerTest, NeverColouredRegionsCountForNothing) {
    // With hints off and a level worth 0 coins, the completion has nothing to hand out.
    dir.Write("settings/GameManager.json", R"({"awardHints": false})");
    StartGame();
    Play(Masked);
    // A negative index is never a colour the player can have selected.
    EXPECT_EQ(Tap(1, 1, -1), TapResult{});
    // The left square has the colour index -1, so a plain comparison of indexes would have
    // accepted the tap with -1.
    EXPECT_TRUE(At(Masked)->LevelSaveData().coloredRegions.empty());
    EXPECT_EQ(Tap(1, 1, 0), TapResult{});
    // No hints and no coins to give, yet the first completion is still recorded.
    EXPECT_EQ(Tap(5, 1, 0), (TapResult{.colored = true, .completed = true}));
    EXPECT_EQ(currency->GetAmount("hints"), 3);
    // The id has to be stored all the same, otherwise this picture would count as never completed.
    EXPECT_NE(SavedText().find(R"("awarded":"masked")"), std::string::npos);
}

TEST_F(GameManagerTest, ATapOnASharedEdgeBelongsToTheFirstRegion) {
    StartGame();
    Play(Diagonal);
    // On the diagonal both triangles contain the point, and the first in the picture's order wins.
    const RegionData* region = game->GetRegionAt(2, 2);
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->id, 0);
    // Above the diagonal, inside the second triangle only.
    EXPECT_EQ(game->GetRegionAt(1, 3)->id, 1);
    // The corner vertex and the far edge are inside; the pixel past the bounds is not.
    EXPECT_EQ(game->GetRegionAt(4, 0)->id, 0);
    EXPECT_EQ(game->GetRegionAt(0, 4)->id, 1);
    EXPECT_EQ(game->GetRegionAt(5, 2), nullptr);
    // The second triangle touches this point and has this colour, yet the tap fails: only the
    // first region found is compared.
    EXPECT_EQ(Tap(2, 2, 1), TapResult{});
    EXPECT_EQ(Tap(2, 2, 0), (TapResult{.colored = true}));
}

TEST_F(GameManagerTest, TapsWithoutLoadedDataColourNothing) {
    StartGame();
    EXPECT_EQ(Tap(1, 1, 0), TapResult{}) << "no active level";
    game->StartLevel(At(Two));
    EXPECT_EQ(Tap(1, 1, 0), TapResult{}) << "still loading";
    EXPECT_EQ(game->GetRegionAt(1, 1), nullptr);
    ASSERT_TRUE(RunUntil([&] { return At(Two)->LevelFileData(); }));
    // Takes the data away while the level stays active, so colouring has to check for it on each
    // tap.
    At(Two)->SetLevelFileData(nullptr);
    EXPECT_EQ(Tap(1, 1, 0), TapResult{}) << "evicted";
    EXPECT_TRUE(At(Two)->LevelSaveData().coloredRegions.empty());
    // Tapping too early is an ordinary event and must not be logged as an error.
    EXPECT_TRUE(log.Messages(LogType::Error).empty());
}

TEST_F(GameManagerTest, ALevelListedTwiceSharesOneRecord) {
    StartGame();
    ASSERT_NE(At(Two), At(TwoAgain));
    // Compares addresses: the two entries are separate levels, but progress is kept by id and
    // exists once.
    EXPECT_EQ(&At(Two)->LevelSaveData(), &At(TwoAgain)->LevelSaveData());
    Play(TwoAgain);
    Tap(1, 1, 0);
    EXPECT_TRUE(At(Two)->LevelSaveData().coloredRegions.contains(0));
    std::vector<LevelData*> works;
    game->GetMyWorksLevelDatas(works);
    // Both entries are listed, as the list goes by library entry and not by id.
    EXPECT_EQ(works, (std::vector<LevelData*>{At(Two), At(TwoAgain)}));
}

TEST_F(GameManagerTest, WorksListCompletedFirstThenInProgressInLibraryOrder) {
    StartGame();
    Play(Two);
    Tap(1, 1, 0);
    Play(Masked);
    Tap(5, 1, 0);
    Play(Diagonal);
    Tap(2, 2, 0);
    Tap(1, 3, 1);
    // Starts with an unrelated level to show that the call replaces the contents instead of adding
    // to them.
    std::vector<LevelData*> works{At(Locked)};
    game->GetMyWorksLevelDatas(works);
    // Masked and Diagonal are finished. Two comes after them although it is first in the library,
    // followed by its second entry, which shares the progress.
    EXPECT_EQ(works, (std::vector<LevelData*>{At(Masked), At(Diagonal), At(Two), At(TwoAgain)}));
}

TEST_F(GameManagerTest, AFreshGameSavesEmptyContainers) {
    StartGame();
    // With nothing played the list is empty but present, and so are both id texts.
    EXPECT_EQ(SavedText(), R"({"levels":[],"awarded":"","unlocked":""})");
}

TEST_F(GameManagerTest, ProgressUnlocksAndAwardsSurviveARestart) {
    StartGame();
    // Exactly the price of the locked picture.
    currency->Give("coins", 10);
    game->LevelSelected(At(Locked));
    choicePopup->HideWithAction("unlock");
    Play(Locked);
    Tap(1, 1, 0);
    Play(Masked);
    Tap(5, 1, 0);
    // Each entry carries the fingerprint of the picture it was made on, by which a later load can
    // tell whether the id still means the same picture. The unlocked id and the awarded id are
    // stored apart from the progress.
    EXPECT_EQ(SavedText(),
              R"({"levels":[{"key":"locked","data":{"colored_regions":"0","is_completed":false,)"
              R"("picture":")" +
                  Fingerprint(Locked) +
                  R"("}},)"
                  R"({"key":"masked","data":{"colored_regions":"1","is_completed":true,)"
                  R"("picture":")" +
                  Fingerprint(Masked) +
                  R"("}}],)"
                  R"("awarded":"masked","unlocked":"locked"})");

    // Ends the first manager with its state in the file; the one created next has only that file
    // to go by.
    game->GetGameObject()->Destroy();
    platform.RunFrame();
    StartGame();
    EXPECT_TRUE(game->IsLevelPlaying("locked"));
    EXPECT_TRUE(At(Locked)->LevelSaveData().isUnlocked);
    EXPECT_EQ(At(Locked)->LevelSaveData().coloredRegions, std::set<int>{0});
    EXPECT_TRUE(At(Masked)->LevelSaveData().isCompleted);
    EXPECT_FALSE(game->IsLevelPlaying("two"));
    // Awards were granted already: completing again gives nothing.
    game->LevelSelected(At(Masked));
    choicePopup->HideWithAction("restart");
    // The new manager has loaded no picture yet, so the restart has to read it before a tap can
    // count.
    ASSERT_TRUE(RunUntil([&] { return At(Masked)->LevelFileData(); }));
    EXPECT_EQ(Tap(5, 1, 0), (TapResult{.colored = true, .completed = true}));
}

// An id list saved after a restart began with an empty id (";masked").
TEST_F(GameManagerTest, IdListsSavedAfterARestartHoldNoEmptyId) {
    // Written before the manager exists, so it is the state found at the start.
    data.Write("SaveFiles/game_manager.json",
               R"({"levels":[],"awarded":"","unlocked":";locked;"})");
    StartGame();
    // The empty pieces around the separators are skipped and the id between them still counts.
    EXPECT_TRUE(At(Locked)->LevelSaveData().isUnlocked);
    Play(Masked);
    Tap(5, 1, 0);
    // The next save writes the unlocked list without the stray separators, and the newly awarded
    // id has none in front.
    EXPECT_EQ(SavedText(),
              R"({"levels":[{"key":"masked","data":{"colored_regions":"1","is_completed":true,)"
              R"("picture":")" +
                  Fingerprint(Masked) +
                  R"("}}],)"
                  R"("awarded":"masked","unlocked":"locked"})");
}

// What is skipped would be gone after the next save, so the file is kept beside it first;
// an absent value loses nothing.
TEST_F(GameManagerTest, DamagedSaveEntriesAreSkippedAndTheRestLoads) {
    // Put next to each damaged entry, to show that one bad entry does not take the others with it.
    const std::string good = R"({"key":"two","data":{"colored_regions":"0","is_completed":false}})";
    struct Case {
        std::string save;
        std::vector<std::string> warnings;
        bool twoRestored;
        bool lockedUnlocked;
        // Whether a copy of the original save is expected; only the case with the absent value
        // sets it to false.
        bool kept = true;
    };
    const std::string entry =
        "[GameManager] LoadSaveData | Entry 0 of \"levels\" needs a text "
        "\"key\" and an object \"data\"; skipped";
    const std::string awarded =
        "[GameManager] LoadSaveData | \"awarded\" is missing or not a text; skipped";
    const std::string unlocked =
        "[GameManager] LoadSaveData | \"unlocked\" is missing or not a text; skipped";
    // Entries fail for lacking a key, for a key or data of the wrong type, or for not being
    // objects. A repeated id is no failure, but the later entry wins and the earlier one is lost,
    // so a copy is kept as well. When "levels" is not a list, all progress is gone, while the
    // unlocked ids are still read.
    const std::vector<Case> cases = {
        {R"({"levels":[{"data":{}},)" + good + R"(],"awarded":"","unlocked":"locked"})",
         {entry},
         true,
         true},
        {R"({"levels":[{"key":3,"data":{}},)" + good + R"(],"awarded":"","unlocked":"locked"})",
         {entry},
         true,
         true},
        {R"({"levels":[{"key":"masked","data":"0"},)" + good +
             R"(],"awarded":"","unlocked":"locked"})",
         {entry},
         true,
         true},
        {R"({"levels":["masked",)" + good + R"(],"awarded":"","unlocked":"locked"})",
         {entry},
         true,
         true},
        {R"({"levels":[)" + good + R"(],"awarded":7,"unlocked":"locked"})", {awarded}, true, true},
        {R"({"levels":[)" + good + R"(],"awarded":""})", {unlocked}, true, false, false},
        {R"({"levels":[)" + good +
             R"(,{"key":"two","data":{"colored_regions":"1"}}],)"
             R"("awarded":"","unlocked":"locked"})",
         {"[GameManager] LoadSaveData | Entry 1 of \"levels\" repeats the progress of \"two\"; "
          "it replaces the earlier one"},
         true,
         true},
        {R"({"levels":[{"key":"masked","data":{"colored_regions":"x;1"}},)" + good +
             R"(],"awarded":"","unlocked":"locked"})",
         {"[GameManager] LoadSaveData | The progress of \"masked\" holds values that are not "
          "region ids or not true or false; they were skipped"},
         true,
         true},
        {R"({"levels":{},"awarded":"","unlocked":"locked"})",
         {"[GameManager] LoadSaveData | \"levels\" is missing or not a list; no level progress "
          "restored"},
         false,
         true},
    };
    for (const Case& c : cases) {
        data.Write("SaveFiles/game_manager.json", c.save);
        log.Clear();
        StartGame();
        // Exactly these messages in this order, so a single defect must not be reported twice.
        EXPECT_EQ(log.Messages(LogType::Warning), c.warnings) << c.save;
        EXPECT_EQ(game->IsLevelPlaying("two"), c.twoRestored) << c.save;
        EXPECT_EQ(At(Locked)->LevelSaveData().isUnlocked, c.lockedUnlocked) << c.save;
        game->GetGameObject()->Destroy();
        platform.RunFrame();
        const fs::path copy = data / "SaveFiles/game_manager.json.corrupt";
        // The copy is looked for after the manager is gone, next to the save file.
        EXPECT_EQ(fs::exists(copy), c.kept) << c.save;
        if (c.kept) {
            EXPECT_EQ(data.Read("SaveFiles/game_manager.json.corrupt"), c.save);
            // Otherwise the next case would find this copy and could not tell whether it made one
            // itself.
            fs::remove(copy);
        }
    }
}

// The library can give an id to a new picture; what was coloured on the old one must neither
// show on it nor be lost.
TEST_F(GameManagerTest, ProgressMadeOnAnotherPictureUnderTheIdIsKeptAsideAndNotApplied) {
    struct Case {
        const char* name;
        std::string entry;
        bool applied;
    };
    // The picture has the regions 0 and 1. A stored fingerprint decides when there is one. Without
    // it, the progress has to fit: region 7 does not exist, and a finished picture cannot have
    // region 1 blank. Only the last entry passes both tests.
    const Case cases[] = {
        {"another fingerprint", R"({"colored_regions":"0;1","is_completed":true,"picture":"1"})",
         false},
        {"older build, region outside", R"({"colored_regions":"0;7","is_completed":true})", false},
        {"older build, finished with a region blank",
         R"({"colored_regions":"0","is_completed":true})", false},
        {"older build, regions inside", R"({"colored_regions":"0;1","is_completed":true})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string save =
            R"({"levels":[{"key":"two","data":)" + c.entry + R"(}],"awarded":"","unlocked":""})";
        data.Write("SaveFiles/game_manager.json", save);
        log.Clear();
        StartGame();
        // The checks wait for the loaded picture, since fingerprint and regions can only be
        // compared with its data.
        Play(Two);
        EXPECT_EQ(At(Two)->LevelSaveData().isCompleted, c.applied);
        EXPECT_EQ(At(Two)->LevelSaveData().coloredRegions,
                  (c.applied ? std::set<int>{0, 1} : std::set<int>{}));
        std::vector<LevelData*> works;
        game->GetMyWorksLevelDatas(works);
        // Progress that was set aside must not list the picture among the player's works.
        EXPECT_EQ(works.empty(), !c.applied);
        EXPECT_EQ(log.Messages(LogType::Warning).size(), c.applied ? 0u : 1u);
        const std::string saved = SavedText();
        // Nor may the next save write it back under the id.
        EXPECT_EQ(saved.find("\"key\":\"two\"") != std::string::npos, c.applied) << saved;
        const fs::path copy = data / "SaveFiles/game_manager.json.corrupt";
        EXPECT_EQ(fs::exists(copy), !c.applied);
        if (!c.applied) {
            // The copy is the original text, byte for byte, so the old progress can still be found
            // there.
            EXPECT_EQ(data.Read("SaveFiles/game_manager.json.corrupt"), save);
            // Removed so that the next case is judged by its own copy.
            fs::remove(copy);
            // Colouring the new picture plays it again.
            EXPECT_TRUE(Tap(1, 1, 0).colored);
            EXPECT_TRUE(game->IsLevelPlaying("two"));
        }
        game->GetGameObject()->Destroy();
        platform.RunFrame();
    }
}

TEST_F(GameManagerTest, ServesProgressRecordsOnlyWhileItExists) {
    StartGame();
    Play(Two);
    Tap(1, 1, 0);
    // While the manager exists, the provider hands out the manager's own record, not a copy with
    // equal contents.
    EXPECT_EQ(LevelSaveDataProvider::Current().GetLevelSaveData("two"),
              game->GetLevelSaveData("two"));
    game->GetGameObject()->Destroy();
    platform.RunFrame();
    // With the manager gone, the provider still answers, now with an empty record, so callers can
    // go on dereferencing the result.
    EXPECT_TRUE(LevelSaveDataProvider::Current().GetLevelSaveData("two")->coloredRegions.empty());
}

// Reads a settings file from the assets folder fixed at build time. A file that cannot be opened
// gives an empty text rather than an error.
std::string ShippedSettings(const std::string& name) {
    std::ifstream shipped(std::string(TESSERA_ASSETS_DIR) + "/settings/" + name);
    std::stringstream text;
    text << shipped.rdbuf();
    return text.str();
}

TEST_F(GameManagerTest, TheShippedSettingsRead) {
    dir.Write("settings/GameManager.json", ShippedSettings("GameManager.json"));
    // The library is generated from the picture manifest when the game is built.
    const std::string library = ShippedSettings("Library.json");
    // When there is no generated library, the fixture's own stays in place and the checks below
    // run on that.
    if (!library.empty()) {
        dir.Write("settings/Library.json", library);
    }
    StartGame();
    EXPECT_TRUE(game->awardHints);
    EXPECT_EQ(game->numLevelsBetweenAds, 2);
    // Stricter than the values above: a misspelt type or a bad entry would show up as a message
    // even if the defaults hid it.
    EXPECT_TRUE(log.Messages(LogType::Warning).empty());
    EXPECT_TRUE(log.Messages(LogType::Error).empty());
    EXPECT_FALSE(game->AllLevels().empty());
}

// Only the locked picture and the diagonal one have regions enough to be a day's picture.
const char* const kDailyLibrary = R"({"categories": [
  {"displayName": "Shapes", "levels": [
    {"levelFile": "Pictures/two", "regions": 2},
    {"levelFile": "Pictures/masked", "regions": 3},
    {"levelFile": "Pictures/diagonal", "regions": 35},
    {"levelFile": "Pictures/locked", "locked": true, "coinsToUnlock": 10, "regions": 40},
    {"levelFile": "Pictures/nobytes"}]}]})";

// The clock runs in a zone chosen by each test; the day found is one whose picture is the locked
// one while the next day's is the diagonal one.
class DailyLevelTest : public GameManagerTest {
protected:
    // Runs after the base constructor and replaces its library; the game is started later, in
    // SetUp, and so reads this one.
    DailyLevelTest() { dir.Write("settings/Library.json", kDailyLibrary); }

    void SetUp() override {
        StartGame();
        // Searches day by day instead of naming a date, so the tests do not depend on which
        // picture a given day gets. The pair must be adjacent: the locked picture first, the
        // diagonal one the day after.
        for (lockedDay = std::chrono::sys_days{std::chrono::year{2027} / 1 / 1};
             !IsDaily(lockedDay, Locked) || !IsDaily(lockedDay + std::chrono::days{1}, Diagonal);
             lockedDay += std::chrono::days{1}) {
            // Ends the search after one year instead of looping for ever; a fatal failure in SetUp
            // also skips the test's body.
            ASSERT_LT(lockedDay, std::chrono::sys_days{std::chrono::year{2028} / 1 / 1});
        }
    }

    // Asks the chooser directly, without the manager's clock or its remembered date.
    bool IsDaily(std::chrono::sys_days day, Level level) {
        return DailyPicture::Choose(std::chrono::year_month_day{day}, game->AllLevels()) ==
               At(level);
    }

    // The choice popup was last opened for a locked picture.
    bool OfferedLocked() const {
        // Looks at the latest showing only; its second value is the locked flag.
        return !choicePopup->opened.empty() &&
               std::any_cast<bool>(choicePopup->opened.back().at(1));
    }

    // Each test starts in UTC, where hours added to a day's start are the local time.
    testing::TimeZone zone{"UTC0"};
    std::chrono::sys_days lockedDay;
};

TEST_F(DailyLevelTest, TodaysPictureIsFreeAndLocksAgainTomorrowUnlessColoured) {
    using std::chrono::hours;
    platform.SetNow(lockedDay + hours{12});
    // Asking for the daily level also settles the date that DailyDate returns, so it is asked
    // first.
    EXPECT_EQ(game->DailyLevel(), At(Locked));
    EXPECT_EQ(game->DailyDate(), std::chrono::year_month_day{lockedDay});
    game->LevelSelected(At(Locked));
    // The library lists the picture as locked, yet on its day it starts without any question.
    EXPECT_TRUE(choicePopup->opened.empty());
    EXPECT_EQ(game->ActiveLevelData(), At(Locked));

    screens->Show("main");
    // Noon on the following day.
    platform.SetNow(lockedDay + hours{36});
    game->LevelSelected(At(Locked));
    EXPECT_TRUE(OfferedLocked());
    EXPECT_EQ(game->DailyLevel(), At(Diagonal));
    // Opening it on its day left no lasting unlock, because nothing was coloured.
    EXPECT_FALSE(At(Locked)->LevelSaveData().isUnlocked);
}

TEST_F(DailyLevelTest, AColouredDailyPictureStaysInTheWorksAfterItsDayAndARestart) {
    using std::chrono::hours;
    platform.SetNow(lockedDay + hours{23});
    game->LevelSelected(At(Locked));
    Play(Locked);
    // Coloured after midnight, on a picture opened the day before.
    platform.SetNow(lockedDay + hours{25});
    // At 01:00 the picture is no longer the daily one, but the level that was opened stays
    // playable, and this first region is what unlocks it for good.
    EXPECT_TRUE(Tap(1, 1, 0).colored);
    screens->Show("main");
    EXPECT_EQ(game->DailyLevel(), At(Diagonal));
    EXPECT_TRUE(At(Locked)->LevelSaveData().isUnlocked);
    // The stored date is that of the new day, next to the lasting unlock from the old one.
    EXPECT_NE(SavedText().find(R"("unlocked":"locked","daily":")" +
                               DailyPicture::DateText(lockedDay + std::chrono::days{1}) + "\""),
              std::string::npos);

    game->GetGameObject()->Destroy();
    platform.RunFrame();
    StartGame();
    EXPECT_TRUE(game->IsLevelPlaying("locked"));
    EXPECT_TRUE(At(Locked)->LevelSaveData().isUnlocked);
    game->LevelSelected(At(Locked));
    // The popup may open, as the picture is in progress, but not with the locked flag.
    EXPECT_FALSE(OfferedLocked());
}

// Moving to a zone where it is still yesterday, or setting the clock back, even across a
// restart, neither brings yesterday's picture back nor takes today's away.
TEST_F(DailyLevelTest, AZoneOrClockSetBackOffersNoSecondPicture) {
    using std::chrono::hours;
    using std::chrono::minutes;
    testing::TimeZone::Set("UTC-14");
    // 00:30 UTC is 14:30 local time here, well into the second day.
    platform.SetNow(lockedDay + hours{24} + minutes{30});
    EXPECT_EQ(game->DailyLevel(), At(Diagonal));

    testing::TimeZone::Set("UTC+12");
    // The same instant is now 12:30 on the first day, but the later date already reached is kept.
    EXPECT_EQ(game->DailyLevel(), At(Diagonal));
    EXPECT_FALSE(At(Locked)->LevelSaveData().isUnlocked);
    // Today's picture still counts as unlocked although nothing on it has been coloured.
    EXPECT_TRUE(At(Diagonal)->LevelSaveData().isUnlocked);
    EXPECT_EQ(game->DailyDate(), std::chrono::year_month_day{lockedDay + std::chrono::days{1}});

    // Called for the file it writes, which holds the date reached; the text is not needed.
    SavedText();
    game->GetGameObject()->Destroy();
    platform.RunFrame();
    testing::TimeZone::Set("UTC0");
    // The clock now reads 02:00 on the first day, so only the saved date can keep the second day's
    // picture.
    platform.SetNow(lockedDay + hours{2});
    StartGame();
    EXPECT_EQ(game->DailyLevel(), At(Diagonal));
    game->LevelSelected(At(Locked));
    EXPECT_TRUE(OfferedLocked());

    // The first moment of the third day, later than the saved date, so the date moves on again.
    platform.SetNow(lockedDay + hours{48});
    // The call brings the date up to the clock; its result does not matter here.
    game->DailyLevel();
    EXPECT_EQ(game->DailyDate(), std::chrono::year_month_day{lockedDay + std::chrono::days{2}});
}

// A library that counts no regions cannot tell a worthy picture from a trivial one.
TEST_F(GameManagerTest, ALibraryWithoutRegionCountsOffersNoDailyPicture) {
    StartGame();
    // The fixture's standard library gives no region counts, so no day gets a picture and null
    // comes back.
    EXPECT_EQ(game->DailyLevel(), nullptr);
    // Without a daily picture the save has no "daily" entry at all.
    EXPECT_EQ(SavedText(), R"({"levels":[],"awarded":"","unlocked":""})");
}

}  // namespace
}  // namespace tessera
