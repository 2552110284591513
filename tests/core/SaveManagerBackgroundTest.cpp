#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "core/SaveManager.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/runtime/Application.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace tessera {
namespace {

using namespace std::chrono_literals;
using testing::LogCapture;
using testing::TempDir;
namespace fs = std::filesystem;

constexpr int kMostFrames = 10000;

class AwardSaveable : public ISaveable {
public:
    std::string SaveId() const override { return "game_manager"; }
    bool ShouldSave() const override { return true; }
    SaveDictionary Save() override { return {{"awarded", awarded}}; }

    std::string awarded = "cat01";
};

// The interval's save is written on a thread of its own: these pin what the frames around it
// must still see.
class SaveManagerBackgroundTest : public ::testing::Test {
protected:
    TempDir dir;
    AwardSaveable game;
    // Before the platform: the manager saves once more, and calls back, when it goes.
    int saved = 0;
    int savingChanges = 0;
    HeadlessPlatform platform{{.persistentDataPath = dir.Path()}};
    SaveManager* saves = platform.GetScene().CreateObject("saves")->AddComponent<SaveManager>();
    LogCapture log;

    void SetUp() override {
        saves->enableEncryption = false;
        saves->saveInterval = 30;
        saves->Register(&game);
        saves->OnSaved += [this] { ++saved; };
        saves->OnSavingChanged += [this] { ++savingChanges; };
        platform.RunFrame();
    }

    // The frame on which the interval's save begins.
    void StartIntervalSave() {
        platform.AdvanceClock(30s);
        platform.RunFrame();
    }

    // Frames until the write has ended on its thread and was taken back.
    bool RunFramesUntilSaved() {
        for (int frame = 0; frame < kMostFrames; ++frame) {
            if (log.Contains(LogType::Error, "An exception occured while saving game_manager") ||
                log.Contains("[SaveManager] Saved game_manager")) {
                return true;
            }
            std::this_thread::sleep_for(1ms);
            platform.RunFrame();
        }
        return false;
    }

    std::string FileText() const { return dir.Read("SaveFiles/game_manager.json"); }
};

TEST_F(SaveManagerBackgroundTest, TheIntervalSaveReachesTheDiskAndIsReportedOnALaterFrame) {
    StartIntervalSave();
    ASSERT_TRUE(RunFramesUntilSaved());
    EXPECT_EQ(FileText(), R"({"awarded":"cat01"})");
    EXPECT_EQ(saved, 1);
    EXPECT_FALSE(saves->SavingFails());
}

TEST_F(SaveManagerBackgroundTest, AFailingIntervalWriteIsReportedBackOnTheMainThread) {
    dir.Write("occupied", "a file where the folder should be");
    Application::SetPersistentDataPath(dir / "occupied");
    StartIntervalSave();
    Application::SetPersistentDataPath(dir.Path());
    ASSERT_TRUE(RunFramesUntilSaved());
    EXPECT_TRUE(saves->SavingFails());
    EXPECT_EQ(savingChanges, 1);
}

// Repeated, since the write on the thread may end before or after the frame's next step.
TEST_F(SaveManagerBackgroundTest, ASaveOrDeleteRightAfterTheIntervalSaveIsNeverUndoneByIt) {
    for (int round = 0; round < 20; ++round) {
        game.awarded = "cat01";
        StartIntervalSave();
        game.awarded = "cat02";
        saves->Save();
        EXPECT_EQ(FileText(), R"({"awarded":"cat02"})") << "round " << round;

        StartIntervalSave();
        saves->DeleteSaveFile(game.SaveId());
        platform.RunFrames(3);
        EXPECT_FALSE(fs::exists(dir / "SaveFiles/game_manager.json")) << "round " << round;
    }
}

TEST_F(SaveManagerBackgroundTest, QuittingWhileTheIntervalSaveIsWritingKeepsTheNewestState) {
    StartIntervalSave();
    game.awarded = "cat03";
    platform.Shutdown();
    EXPECT_EQ(FileText(), R"({"awarded":"cat03"})");
}

}  // namespace
}  // namespace tessera
