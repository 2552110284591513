/*
 * Runs the recorder inside a small headless game to check when a picture's colouring order is
 * kept, written, dropped or refused. StartRun builds the scene, Play loads the one level, Colour
 * taps a region through the game manager, and the tests compare what the recorder answers with the
 * file in the data folder. That folder outlives each run, so calling StartRun again shows what a
 * later program start would read. Tests that need older progress write the save files before their
 * first StartRun.
 */
#include "replay/ReplayRecorder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "core/GameEventManager.h"
#include "core/SaveManager.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "levels/GameManager.h"
#include "levels/LevelData.h"
#include "levels/LoadManager.h"
#include "replay/ReplayFile.h"
#include "support/LevelBytesWriter.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"

namespace tessera {
namespace {

using testing::LevelBytesWriter;

// Two squares with a column of background between them: region 0 red at x 0..3, region 1
// green at x 5..8.
const char* const kLibrary = R"({"categories": [
  {"displayName": "Shapes", "levels": [{"levelFile": "Pictures/two"}]}]})";

// Adds nothing to Popup: the tests close it themselves with the action word that a button would
// send.
class ChoicePopup : public Popup {};

// Each run is a program start on the same data folder: a fresh platform and scene with the
// managers the recorder works with, torn down (which saves) when the next run starts.
class ReplayRecorderTest : public ::testing::Test {
protected:
    ReplayRecorderTest() {
        LevelBytesWriter two;
        two.Header(9, 4, {{255, 0, 0}, {0, 255, 0}});
        two.Regions(
            {LevelBytesWriter::Square(0, 0, 0, 4, 4), LevelBytesWriter::Square(1, 5, 0, 4, 4)});
        // The first line, "two", is the level's id, which the save entries and the replay file
        // name use.
        resources.Write("Pictures/two.txt", "two\nPictures/two");
        resources.Write("Pictures/two_bytes.bytes", two.String());
        resources.Write("settings/Library.json", kLibrary);
        resources.Write("settings/GameManager.json", R"({"awardHints": false})");
    }

    void StartRun() {
        // The old platform must go before the new one is made. Plain assignment would build the
        // new run first, and it could read the folder before the old run's teardown had saved.
        platform.reset();
        platform = std::make_unique<HeadlessPlatform>(HeadlessPlatform::Options{
            .resourcesRoot = resources.Path(), .persistentDataPath = data.Path()});
        Scene& scene = platform->GetScene();
        saves = scene.CreateObject("saves")->AddComponent<SaveManager>();
        saves->saveInterval = 0;
        // The tests seed and read the save files as plain JSON.
        saves->enableEncryption = false;
        scene.CreateObject("events")->AddComponent<GameEventManager>();
        loader = scene.CreateObject("loader")->AddComponent<LoadManager>();
        auto* canvas = scene.CreateObject("canvas");
        canvas->AddComponent<Canvas>();
        auto* popups = scene.CreateObject("popups")->AddComponent<PopupManager>();
        auto* object = canvas->CreateChild("level_selected");
        object->AddComponent<RectTransform>();
        choice = object->AddComponent<ChoicePopup>();
        // Registers the popup under the id the game manager uses, so that LevelSelected can reach
        // it in Restart.
        popups->popupInfos.push_back({GameManager::LevelSelectedPopupId, choice});
        game = scene.CreateObject("game")->AddComponent<GameManager>();
        recorder = scene.CreateObject("recorder")->AddComponent<ReplayRecorder>();
        platform->RunFrame();
    }

    LevelData& Two() { return *game->AllLevels().at(0); }

    // Returns void because ASSERT_TRUE returns from the function it stands in. The short real
    // sleep at each poll gives the load time to finish, as headless frames alone may pass too
    // quickly. Both conditions must hold: the level has its data and no load is still active.
    void Play() {
        game->StartLevel(&Two());
        ASSERT_TRUE(platform->RunUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                return Two().LevelFileData() && !loader->ActiveLoadCount();
            },
            20000));
    }

    // The points (1, 1) and (6, 1) lie inside region 0 (x 0..3) and region 1 (x 5..8). The three
    // flags are only there to receive results; the tests look at the recorder and the save data
    // instead.
    void Colour(int region) {
        bool completed = false;
        bool hints = false;
        bool coins = false;
        ASSERT_TRUE(game->TryColorRegion(region == 0 ? 1 : 6, 1, region, completed, hints, coins));
    }

    // The picture choice popup closed with the restart word, as its button does.
    void Restart() {
        game->LevelSelected(&Two());
        choice->HideWithAction("restart");
        platform->RunFrame();
    }

    std::filesystem::path File() const { return ReplayFile::PathFor("two"); }

    testing::TempDir resources;
    testing::TempDir data;
    // Declared after the two folders and so destroyed before them: its teardown saves into the
    // data folder, which must still be there.
    std::unique_ptr<HeadlessPlatform> platform;
    SaveManager* saves = nullptr;
    LoadManager* loader = nullptr;
    ChoicePopup* choice = nullptr;
    GameManager* game = nullptr;
    ReplayRecorder* recorder = nullptr;
    testing::LogCapture log;
};

TEST_F(ReplayRecorderTest, TheOrderIsWrittenWithTheSavesAndReadByTheNextRun) {
    StartRun();
    Play();
    // Region 1 goes first so that the final order, 1 then 0, differs from the sorted set the save
    // data keeps. An order rebuilt from that set would fail the test.
    Colour(1);
    EXPECT_FALSE(std::filesystem::exists(File()));
    // Pausing sets off the save here, and the replay file has to come with it.
    platform->Pause(true);
    ASSERT_TRUE(std::filesystem::exists(File()));
    EXPECT_EQ(ReplayFile::Parse(data.Read(std::filesystem::relative(File(), data.Path())), "two"),
              std::vector<int>{1});
    // An unfinished picture's order covers its progress, and finishing writes it at once.
    EXPECT_EQ(recorder->Replay(Two()), std::vector<int>{1});
    Colour(0);
    EXPECT_EQ(ReplayFile::Parse(data.Read(std::filesystem::relative(File(), data.Path())), "two"),
              (std::vector<int>{1, 0}));

    // Nothing has been played in this run, so the order can only come from the file.
    StartRun();
    EXPECT_EQ(recorder->Replay(Two()), (std::vector<int>{1, 0}));
    EXPECT_TRUE(Two().LevelSaveData().isCompleted);
}

TEST_F(ReplayRecorderTest, RestartingThePictureForgetsItsOrder) {
    StartRun();
    Play();
    Colour(0);
    Colour(1);
    ASSERT_TRUE(recorder->HasReplay(Two()));
    Restart();
    EXPECT_FALSE(recorder->HasReplay(Two()));
    // The old order goes with the save that forgets the old progress.
    EXPECT_TRUE(std::filesystem::exists(File()));
    // Until this save, the file and the saved progress both still describe the old picture; they
    // have to change together.
    saves->Save();
    EXPECT_FALSE(std::filesystem::exists(File()));
    Play();
    Colour(1);
    // Only the new colouring counts: leftovers of the old order would give 0, 1 before it.
    EXPECT_EQ(recorder->Replay(Two()), std::vector<int>{1});

    StartRun();
    EXPECT_EQ(recorder->Replay(Two()), std::vector<int>{1});
}

TEST_F(ReplayRecorderTest, APictureBegunBeforeRecordingHasNoReplay) {
    // Region 0 is already coloured in the save but there is no replay file to say so.
    data.Write("SaveFiles/game_manager.json",
               R"({"levels":[{"key":"two","data":{"colored_regions":"0","is_completed":false}}],)"
               R"("awarded":"","unlocked":""})");
    StartRun();
    Play();
    Colour(1);
    EXPECT_TRUE(Two().LevelSaveData().isCompleted);
    // The recorder saw region 1 only, while the progress holds 0 and 1. An order that misses a
    // coloured region is not offered as a replay, and none is written by the save below.
    EXPECT_FALSE(recorder->HasReplay(Two()));
    saves->Save();
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(ReplayRecorderTest, TheReplayOfProgressSetAsideIsKeptAsideAndTheNewPictureRecords) {
    // Both regions are saved as coloured, yet this progress is expected to be set aside once the
    // level loads, so both can be coloured again below.
    data.Write("SaveFiles/game_manager.json",
               R"({"levels":[{"key":"two","data":{"colored_regions":"0;1","is_completed":true,)"
               R"("picture":"1"}}],"awarded":"two","unlocked":""})");
    // The old order is 1, 0 and the new one will be 0, 1, so the two files cannot be mistaken for
    // each other.
    const std::string old = R"({"level_id":"two","regions":[1,0]})";
    data.Write("SaveFiles/replays/two.json", old);
    StartRun();
    Play();
    EXPECT_FALSE(recorder->Replay(Two()));
    Colour(0);
    Colour(1);
    EXPECT_EQ(recorder->Replay(Two()), (std::vector<int>{0, 1}));
    // The old text is kept unchanged under the added suffix, which leaves the plain name free for
    // the new order.
    EXPECT_EQ(data.Read("SaveFiles/replays/two.json.corrupt"), old);
    EXPECT_EQ(ReplayFile::Parse(data.Read("SaveFiles/replays/two.json"), "two"),
              (std::vector<int>{0, 1}));
}

TEST_F(ReplayRecorderTest, AnUnreadableFileIsLoggedOnceAndLeavesThePictureAlone) {
    data.Write("SaveFiles/game_manager.json",
               R"({"levels":[{"key":"two","data":{"colored_regions":"0;1","is_completed":true}}],)"
               R"("awarded":"two","unlocked":""})");
    // The text breaks off inside the list, so Parse finds no replay in it.
    data.Write("SaveFiles/replays/two.json", R"({"level_id":"two","regions":[1,)");
    StartRun();
    EXPECT_FALSE(recorder->HasReplay(Two()));
    // Asking again must give the same answer without a second log line; the count below expects
    // exactly one.
    EXPECT_FALSE(recorder->HasReplay(Two()));
    EXPECT_EQ(log.Count("[ReplayRecorder] The replay file " + File().string() +
                        " cannot be read; the picture has no replay"),
              1u);
    // Progress comes from game_manager.json, so a bad replay file must not cost the player any of
    // it.
    EXPECT_EQ(Two().LevelSaveData().coloredRegions, (std::set<int>{0, 1}));
    EXPECT_TRUE(Two().LevelSaveData().isCompleted);
    // Nothing overwrites it behind the player's back.
    saves->Save();
    EXPECT_EQ(data.Read("SaveFiles/replays/two.json"), R"({"level_id":"two","regions":[1,)");
}

TEST_F(ReplayRecorderTest, ErasingAllSaveDataLeavesNoReplayBehind) {
    StartRun();
    Play();
    Colour(0);
    saves->Save();
    ASSERT_TRUE(std::filesystem::exists(File()));
    // No name is given in the list, and the replay must still go with the rest.
    SaveManager::DeleteSaveData(std::vector<std::string>{});
    // Teardown saves once more, so checking afterwards also shows that the order still in memory
    // is not written back.
    platform.reset();
    EXPECT_FALSE(std::filesystem::exists(File()));
}

}  // namespace
}  // namespace tessera
