#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/JsonWriter.h"
#include "core/SaveManager.h"
#include "core/Scrambler.h"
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

class FakeSaveable : public ISaveable {
public:
    FakeSaveable(std::string id, SaveDictionary state)
        : id(std::move(id)), state(std::move(state)) {}

    std::string SaveId() const override { return id; }
    bool ShouldSave() const override { return shouldSave; }
    SaveDictionary Save() override {
        ++saves;
        if (failure) {
            throw std::runtime_error(*failure);
        }
        return state;
    }

    std::string id;
    SaveDictionary state;
    bool shouldSave = true;
    std::optional<std::string> failure;
    int saves = 0;
};

class SaveManagerTest : public ::testing::Test {
protected:
    // Declared before the platform: the manager writes the saveables once more when it goes.
    TempDir dir;
    FakeSaveable game{"game_manager", {{"levels", SaveList{}}, {"awarded", ""}, {"unlocked", ""}}};
    FakeSaveable sound{"sound_manager", {{"is_music_on", true}, {"is_sound_effects_on", false}}};
    HeadlessPlatform platform{{.persistentDataPath = dir.Path()}};
    SaveManager* saves = platform.GetScene().CreateObject("saves")->AddComponent<SaveManager>();
    LogCapture log;

    std::string FilePath(const std::string& id) const {
        return (dir / ("SaveFiles/" + id + ".json")).string();
    }
    std::string FileText(const std::string& id) const {
        return dir.Read("SaveFiles/" + id + ".json");
    }
    void WriteFile(const std::string& id, const std::string& text) const {
        dir.Write("SaveFiles/" + id + ".json", text);
    }
};

TEST_F(SaveManagerTest, PlainFilesHoldCompactJsonWhenEncryptionIsOff) {
    saves->enableEncryption = false;
    saves->Register(&game);
    saves->Register(&sound);
    saves->Save();
    EXPECT_EQ(FileText("game_manager"), R"({"levels":[],"awarded":"","unlocked":""})");
    EXPECT_EQ(FileText("sound_manager"), R"({"is_music_on":true,"is_sound_effects_on":false})");
    EXPECT_TRUE(saves->HasSaveData("game_manager"));
    EXPECT_FALSE(fs::exists(FilePath("game_manager") + ".tmp"));
}

TEST_F(SaveManagerTest, ScrambledFileReadsBackTheSameDictionary) {
    FakeSaveable player{"player",
                        {{"name", "Zoë 中文 😀🎨"},
                         {"levels", SaveList{"cat01", "𝄞-clef"}},
                         {"coins", -12},
                         {"nested", SaveDictionary{{"ok", true}}}}};
    const std::string plain = ConvertToJsonString(player.state);
    saves->Register(&player);
    saves->Save();

    const std::string onDisk = FileText("player");
    EXPECT_EQ(onDisk, EncryptDecrypt(plain, SaveManager::encryptionKey));
    EXPECT_EQ(onDisk.find("cat01"), std::string::npos);
    EXPECT_EQ(saves->LoadSave(&player), nlohmann::json::parse(plain));
    saves->DeleteSave(&player);
}

TEST_F(SaveManagerTest, MissingFileLoadsAsAbsentWithoutComplaint) {
    EXPECT_EQ(saves->LoadSave("game_manager"), std::nullopt);
    EXPECT_FALSE(saves->HasSaveData("game_manager"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveManagerTest, WarnsAboutDoubleRegistrationAndMissingFiles) {
    saves->Register(&game);
    saves->Register(&game);
    saves->DeleteSaveFile("nothing_here");
    EXPECT_EQ(log.Messages(LogType::Warning),
              (std::vector<std::string>{
                  "[SaveManager] The ISaveable game_manager has already been registed",
                  "[SaveManager] Could not delete save file because it does not exist: " +
                      FilePath("nothing_here")}));
    saves->Save();
    EXPECT_EQ(game.saves, 1);
}

TEST_F(SaveManagerTest, FailingSaveableIsReportedAndTheNextOneStillWritten) {
    FakeSaveable broken{"broken", {}};
    broken.failure = "disk on fire";
    saves->Register(&broken);
    saves->Register(&game);
    saves->Save();

    const std::vector<std::pair<LogType, std::string>> expected = {
        {LogType::Error, "An exception occured while saving broken"},
        {LogType::Exception, "disk on fire"},
        {LogType::Info, "[SaveManager] Saved game_manager"}};
    std::vector<std::pair<LogType, std::string>> logged;
    for (const auto& line : log.Lines()) {
        logged.emplace_back(line.type, line.message);
    }
    EXPECT_EQ(logged, expected);
    EXPECT_FALSE(saves->HasSaveData("broken"));
    EXPECT_TRUE(saves->HasSaveData("game_manager"));
    saves->Unregister(&broken);
}

TEST_F(SaveManagerTest, FailedWriteLeavesThePreviousSaveIntact) {
    saves->enableEncryption = false;
    saves->Save(&game);
    const std::string previous = FileText("game_manager");
    fs::create_directories(FilePath("game_manager") + ".tmp");

    game.state.Set("awarded", "cat01");
    saves->Save(&game);
    EXPECT_EQ(log.Messages(LogType::Error),
              std::vector<std::string>{"An exception occured while saving game_manager"});
    EXPECT_EQ(log.Messages(LogType::Exception),
              std::vector<std::string>{"Could not create " + FilePath("game_manager") +
                                       ".tmp: Is a directory"});
    EXPECT_EQ(FileText("game_manager"), previous);

    fs::remove(FilePath("game_manager") + ".tmp");
    saves->Save(&game);
    EXPECT_EQ(FileText("game_manager"), R"({"levels":[],"awarded":"cat01","unlocked":""})");
}

TEST_F(SaveManagerTest, AWriteIsReportedOnlyOnceTheNewFileIsInPlace) {
    saves->enableEncryption = false;
    saves->Save(&game);
    game.state.Set("awarded", "cat01");
    std::vector<std::string> onDiskWhenReported;
    Delegate<void(LogType, const std::string&)> listener = [&](LogType, const std::string&) {
        onDiskWhenReported.push_back(FileText("game_manager"));
    };
    Log::OnMessage() += listener;
    saves->Save(&game);
    Log::OnMessage() -= listener;
    EXPECT_EQ(onDiskWhenReported,
              std::vector<std::string>{R"({"levels":[],"awarded":"cat01","unlocked":""})"});
    EXPECT_EQ(log.Messages(LogType::Info),
              (std::vector<std::string>{"[SaveManager] Saved game_manager",
                                        "[SaveManager] Saved game_manager"}));
}

TEST_F(SaveManagerTest, AFailingWriteIsReportedOnceUntilOneSucceedsAgain) {
    const std::string obstacle = FilePath("game_manager") + ".tmp";
    const std::vector<std::string> failure = {"An exception occured while saving game_manager"};
    saves->Register(&game);
    saves->Register(&sound);
    fs::create_directories(obstacle);
    for (int interval = 0; interval < 3; ++interval) {
        saves->Save();
    }
    EXPECT_EQ(log.Messages(LogType::Error), failure);
    EXPECT_EQ(log.Messages(LogType::Exception).size(), 1u);
    EXPECT_EQ(log.Count("[SaveManager] Saved sound_manager"), 3u);

    fs::remove(obstacle);
    saves->Save();
    EXPECT_EQ(log.Count("[SaveManager] Saved game_manager"), 1u);

    // A new failure after a good write is news again.
    log.Clear();
    fs::create_directories(obstacle);
    saves->Save();
    saves->Save();
    EXPECT_EQ(log.Messages(LogType::Error), failure);
    fs::remove(obstacle);
}

TEST_F(SaveManagerTest, FailedReplaceLeavesNoTemporaryFileBehind) {
    dir.Write("SaveFiles/game_manager.json/occupied", "");
    saves->Save(&game);
    EXPECT_EQ(log.Messages(LogType::Error),
              std::vector<std::string>{"An exception occured while saving game_manager"});
    EXPECT_FALSE(fs::exists(FilePath("game_manager") + ".tmp"));
}

TEST_F(SaveManagerTest, SaveFileThatIsADirectoryIsReportedAndLeftAlone) {
    dir.Write("SaveFiles/game_manager.json/kept", "not ours");
    saves->Register(&game);
    EXPECT_EQ(saves->LoadSave(&game), std::nullopt);
    EXPECT_EQ(log.Messages(LogType::Error),
              std::vector<std::string>{"[SaveManager] Could not read the save file " +
                                       FilePath("game_manager") + ": " + FilePath("game_manager") +
                                       " is a directory, not a file"});
    saves->Save(&game);
    EXPECT_EQ(dir.Read("SaveFiles/game_manager.json/kept"), "not ours");
}

TEST_F(SaveManagerTest, FolderThatCannotBeCreatedIsReportedLikeAnyWriteFailure) {
    dir.Write("occupied", "a file where the folder should be");
    Application::SetPersistentDataPath(dir / "occupied");
    saves->Register(&game);
    saves->Register(&sound);
    saves->Save();
    EXPECT_EQ(log.Messages(LogType::Error),
              (std::vector<std::string>{"An exception occured while saving game_manager",
                                        "An exception occured while saving sound_manager"}));
    EXPECT_EQ(log.Messages(LogType::Exception).size(), 2u);
    Application::SetPersistentDataPath(dir.Path());
}

struct DamagedCase {
    std::string content;
    bool encrypted;
};

TEST_F(SaveManagerTest, DamagedFileIsMovedAsideAndTheSaveableStartsFromDefaults) {
    const std::vector<DamagedCase> cases = {
        {R"({"levels":["cat01")", false},
        {"", false},
        {"not json at all", false},
        {"[1,2,3]", false},
        {"42", false},
        // Written in plain text but read while scrambling is on.
        {R"({"levels":[]})", true},
        {EncryptDecrypt(R"({"levels":[)", SaveManager::encryptionKey), true},
        // Copying a tree this deep would overflow the stack.
        {std::string(90000, '[') + std::string(90000, ']'), false},
        {R"({"levels":)" + std::string(90000, '[') + std::string(90000, ']') + "}", false},
    };
    const std::string path = FilePath("game_manager");
    for (const DamagedCase& damaged : cases) {
        SCOPED_TRACE(damaged.content.substr(0, 40));
        log.Clear();
        fs::remove(path + ".corrupt");
        saves->enableEncryption = damaged.encrypted;
        WriteFile("game_manager", damaged.content);

        EXPECT_EQ(saves->LoadSave("game_manager"), std::nullopt);
        EXPECT_EQ(log.Messages(LogType::Error),
                  std::vector<std::string>{
                      "[SaveManager] The save file for game_manager is damaged; it was moved to " +
                      path + ".corrupt and the saveable starts from its defaults"});
        EXPECT_FALSE(saves->HasSaveData("game_manager"));
        EXPECT_EQ(dir.Read("SaveFiles/game_manager.json.corrupt"), damaged.content);
    }
}

TEST_F(SaveManagerTest, FileSetAsideNeverReplacesAnEarlierOne) {
    saves->enableEncryption = false;
    for (const char* content : {"first", "second", "third"}) {
        WriteFile("game_manager", content);
        saves->LoadSave("game_manager");
    }
    EXPECT_EQ(dir.Read("SaveFiles/game_manager.json.corrupt"), "first");
    EXPECT_EQ(dir.Read("SaveFiles/game_manager.json.corrupt.1"), "second");
    EXPECT_EQ(dir.Read("SaveFiles/game_manager.json.corrupt.2"), "third");
}

// A saveable that could not take all of its file has it kept before the next save drops the
// rest; once.
TEST_F(SaveManagerTest, AFileToKeepIsKeptBeforeTheNextSaveReplacesIt) {
    saves->enableEncryption = false;
    WriteFile("game_manager", R"({"levels":{}})");
    saves->Register(&game);
    saves->KeepCopyBeforeNextSave("game_manager");
    saves->Save();
    saves->Save();
    const std::string path = FilePath("game_manager");
    EXPECT_EQ(dir.Read("SaveFiles/game_manager.json.corrupt"), R"({"levels":{}})");
    EXPECT_FALSE(fs::exists(path + ".corrupt.1"));
    EXPECT_EQ(FileText("game_manager"), R"({"levels":[],"awarded":"","unlocked":""})");
    EXPECT_EQ(log.Messages(LogType::Warning),
              std::vector<std::string>{"[SaveManager] A copy of the save file for game_manager "
                                       "was kept at " +
                                       path +
                                       ".corrupt: parts of it could not be restored as they were"});
    saves->Unregister(&game);
}

TEST_F(SaveManagerTest, FirstFrameLogsTheFolder) {
    platform.RunFrame();
    EXPECT_EQ(log.Messages(LogType::Info),
              std::vector<std::string>{"Save folder path: " + (dir / "SaveFiles").string()});
}

TEST_F(SaveManagerTest, SavesOnTheFirstFrameAtLeastOneIntervalAfterTheLast) {
    saves->saveInterval = 30;
    saves->Register(&game);
    platform.RunFrame();
    platform.AdvanceClock(29s);
    platform.RunFrame();
    EXPECT_EQ(game.saves, 0);
    platform.AdvanceClock(1s);
    platform.RunFrame();
    EXPECT_EQ(game.saves, 1);

    platform.RunFrames(3);
    platform.AdvanceClock(29s);
    platform.RunFrame();
    EXPECT_EQ(game.saves, 1);
    platform.SetNow(platform.Now() + 1s);
    platform.RunFrame();
    EXPECT_EQ(game.saves, 2);

    // A save from elsewhere restarts the interval too.
    platform.AdvanceClock(20s);
    saves->Save();
    EXPECT_EQ(game.saves, 3);
    platform.AdvanceClock(20s);
    platform.RunFrame();
    EXPECT_EQ(game.saves, 3);
}

TEST_F(SaveManagerTest, WithoutAnIntervalOnlyPauseUnregisteringAndShutdownSave) {
    saves->saveInterval = 0;
    saves->Register(&game);
    saves->Register(&sound);
    platform.RunFrame();
    platform.AdvanceClock(24h);
    platform.RunFrames(3);
    EXPECT_EQ(game.saves, 0);

    platform.Pause(true);
    EXPECT_EQ(game.saves, 1);
    platform.Pause(false);
    EXPECT_EQ(game.saves, 1);

    saves->Unregister(&game);
    EXPECT_EQ(game.saves, 2);
    platform.Shutdown();
    EXPECT_EQ(game.saves, 2);
    EXPECT_EQ(sound.saves, 2);
}

TEST_F(SaveManagerTest, SaveableThatShouldNotSaveIsSkipped) {
    game.shouldSave = false;
    saves->Register(&game);
    saves->Save();
    EXPECT_EQ(game.saves, 0);
    EXPECT_FALSE(saves->HasSaveData("game_manager"));
}

TEST_F(SaveManagerTest, DeleteSaveRemovesTheFileWithoutWritingIt) {
    saves->Register(&game);
    saves->Save();
    saves->DeleteSave(&game);
    EXPECT_FALSE(saves->HasSaveData("game_manager"));
    saves->Save();
    EXPECT_EQ(game.saves, 1);
    EXPECT_FALSE(saves->HasSaveData("game_manager"));
}

TEST_F(SaveManagerTest, DeletingAllSaveDataEmptiesTheRegistryAndQuits) {
    saves->Register(&game);
    saves->Register(&sound);
    saves->Save();
    log.Clear();
    SaveManager::DeleteSaveData(std::vector<std::string>{"erase"});

    EXPECT_FALSE(fs::exists(dir / "SaveFiles"));
    EXPECT_EQ(log.Messages(LogType::Info), std::vector<std::string>{"Save data deleted"});
    EXPECT_TRUE(Application::IsQuitRequested());
    platform.Shutdown();
    EXPECT_FALSE(fs::exists(dir / "SaveFiles"));
    EXPECT_EQ(game.saves, 1);
}

}  // namespace
}  // namespace tessera
