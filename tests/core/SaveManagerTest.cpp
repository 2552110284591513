/*
 * Drives a SaveManager on a headless platform against real files in a temporary folder, and checks
 * what lands on disk, what is logged and how often each saveable is asked for its state. Saveables
 * are either registered, so that general saves include them, or passed to Save directly. The tests
 * cover plain and scrambled files, failing writes, unreadable or damaged files that are moved
 * aside, the save interval, and deletion. The manager keeps pointers to registered saveables and
 * saves them again on shutdown, so a saveable local to a test has to leave the registry before the
 * test ends.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/JsonWriter.h"
#include "core/SaveManager.h"
#include "core/Scrambler.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/FileReader.h"
#include "support/FileSizeLimit.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace tessera {
namespace {

using namespace std::chrono_literals;
using testing::FileSizeLimit;
using testing::LogCapture;
using testing::TempDir;
namespace fs = std::filesystem;

// A saveable with fixed state whose counter shows how often the manager asked for it, which tells
// a skipped save from one that failed later.
class FakeSaveable : public ISaveable {
public:
    FakeSaveable(std::string id, SaveDictionary state)
        : id(std::move(id)), state(std::move(state)) {}

    std::string SaveId() const override { return id; }
    bool ShouldSave() const override { return shouldSave; }
    SaveDictionary Save() override {
        // Counted before the throw, so failed attempts are included.
        ++saves;
        if (failure) {
            throw std::runtime_error(*failure);
        }
        return state;
    }

    std::string id;
    SaveDictionary state;
    bool shouldSave = true;
    // When set, Save throws a runtime_error with this text instead of returning the state.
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
    // Sorted because directory iteration has no fixed order. Listing the whole folder also reveals
    // leftover temporary files.
    std::vector<std::string> FilesInSaveFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir / "SaveFiles")) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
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
    EXPECT_EQ(FilesInSaveFolder(),
              (std::vector<std::string>{"game_manager.json", "sound_manager.json"}));
}

TEST_F(SaveManagerTest, ScrambledFileReadsBackTheSameDictionary) {
    FakeSaveable player{"player",
                        {{"name", "Zoë 中文 😀🎨"},
                         {"levels", SaveList{"cat01", "𝄞-clef"}},
                         {"coins", -12},
                         {"nested", SaveDictionary{{"ok", true}}}}};
    // Encryption is not switched off here, so this test relies on it being on by default.
    const std::string plain = ConvertToJsonString(player.state);
    saves->Register(&player);
    saves->Save();

    const std::string onDisk = FileText("player");
    EXPECT_EQ(onDisk, EncryptDecrypt(plain, SaveManager::encryptionKey));
    // Equality with the scrambled text would also hold if scrambling did nothing, so a known word
    // must be gone from the file.
    EXPECT_EQ(onDisk.find("cat01"), std::string::npos);
    EXPECT_EQ(saves->LoadSave(&player), nlohmann::json::parse(plain));
    // The saveable is a local and dies before the fixture's platform, so it is taken out of the
    // registry here.
    saves->DeleteSave(&player);
}

TEST_F(SaveManagerTest, MissingFileLoadsAsAbsentWithoutComplaint) {
    // A missing file is the normal state of a first run: the result is empty and not a single line
    // is logged, not even a warning.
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
    // The second registration had no effect beyond its warning, so one general save asks the
    // saveable once.
    saves->Save();
    EXPECT_EQ(game.saves, 1);
}

TEST_F(SaveManagerTest, FailingSaveableIsReportedAndTheNextOneStillWritten) {
    FakeSaveable broken{"broken", {}};
    broken.failure = "disk on fire";
    saves->Register(&broken);
    saves->Register(&game);
    saves->Save();

    // The order matters: the failure of the first saveable is logged in two lines, and only then
    // does the second get its turn.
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
    // Saving a single saveable does not require it to be registered.
    saves->Save(&game);
    const std::string previous = FileText("game_manager");

    game.state.Set("awarded", "cat01");
    {
        // The limit equals the old file's 40 bytes. With "cat01" added the new text needs 45, so
        // the write breaks off partway.
        const FileSizeLimit limit(previous.size());
        saves->Save(&game);
    }
    EXPECT_EQ(log.Messages(LogType::Error),
              std::vector<std::string>{"An exception occured while saving game_manager"});
    const std::vector<std::string> failures = log.Messages(LogType::Exception);
    ASSERT_EQ(failures.size(), 1u);
    // The message names the target path first and ends in ".tmp", because the data goes to a
    // temporary file next to the target. That is why the old save survives.
    EXPECT_TRUE(failures[0].starts_with("Could not write " + FilePath("game_manager") + "."))
        << failures[0];
    EXPECT_TRUE(failures[0].ends_with(".tmp: File too large")) << failures[0];
    EXPECT_EQ(FileText("game_manager"), previous);
    EXPECT_EQ(FilesInSaveFolder(), std::vector<std::string>{"game_manager.json"});

    // The limit ended with its scope, so the same save now goes through.
    saves->Save(&game);
    EXPECT_EQ(FileText("game_manager"), R"({"levels":[],"awarded":"cat01","unlocked":""})");
}

TEST_F(SaveManagerTest, AWriteIsReportedOnlyOnceTheNewFileIsInPlace) {
    saves->enableEncryption = false;
    saves->Save(&game);
    game.state.Set("awarded", "cat01");
    std::vector<std::string> onDiskWhenReported;
    // Reads the file at the moment the message is logged. If the report came before the
    // replacement, this would still see the old text with an empty "awarded".
    Delegate<void(LogType, const std::string&)> listener = [&](LogType, const std::string&) {
        onDiskWhenReported.push_back(FileText("game_manager"));
    };
    Log::OnMessage() += listener;
    saves->Save(&game);
    // The listener refers to a local vector, so it must be removed before the test returns.
    Log::OnMessage() -= listener;
    EXPECT_EQ(onDiskWhenReported,
              std::vector<std::string>{R"({"levels":[],"awarded":"cat01","unlocked":""})"});
    EXPECT_EQ(log.Messages(LogType::Info),
              (std::vector<std::string>{"[SaveManager] Saved game_manager",
                                        "[SaveManager] Saved game_manager"}));
}

TEST_F(SaveManagerTest, AFailingWriteIsReportedOnceUntilOneSucceedsAgain) {
    // A folder in the file's place cannot be renamed over.
    const std::string obstacle = FilePath("game_manager") + "/occupied";
    const std::vector<std::string> failure = {"An exception occured while saving game_manager"};
    saves->Register(&game);
    saves->Register(&sound);
    fs::create_directories(obstacle);
    // Three failing rounds give one error and one exception line for the blocked saveable, while
    // the other is still written and reported in each round.
    for (int interval = 0; interval < 3; ++interval) {
        saves->Save();
    }
    EXPECT_EQ(log.Messages(LogType::Error), failure);
    EXPECT_EQ(log.Messages(LogType::Exception).size(), 1u);
    EXPECT_EQ(log.Count("[SaveManager] Saved sound_manager"), 3u);

    fs::remove_all(FilePath("game_manager"));
    // The successful write is reported as usual and also resets the memory of the failure, which
    // the second half depends on.
    saves->Save();
    EXPECT_EQ(log.Count("[SaveManager] Saved game_manager"), 1u);

    // A new failure after a good write is news again.
    log.Clear();
    fs::remove(FilePath("game_manager"));
    fs::create_directories(obstacle);
    saves->Save();
    saves->Save();
    EXPECT_EQ(log.Messages(LogType::Error), failure);
    fs::remove_all(FilePath("game_manager"));
}

TEST_F(SaveManagerTest, FailedReplaceLeavesNoTemporaryFileBehind) {
    // A folder that is not empty takes the file's place. Here the final replacement is what fails,
    // not the writing of the data as under a size limit, and the temporary file must be gone in
    // this case too.
    dir.Write("SaveFiles/game_manager.json/occupied", "");
    saves->Save(&game);
    EXPECT_EQ(log.Messages(LogType::Error),
              std::vector<std::string>{"An exception occured while saving game_manager"});
    EXPECT_EQ(FilesInSaveFolder(), std::vector<std::string>{"game_manager.json"});
}

// A file that is there but cannot be read may be the player's progress: it is moved aside whole
// and never replaced by the fresh save that follows.
TEST_F(SaveManagerTest, SaveFileThatCannotBeReadIsMovedAsideBeforeTheNextSave) {
    const std::string path = FilePath("game_manager");
    // Each case puts something unreadable at the save path and gives the reason expected at the
    // end of the first error line.
    const struct {
        const char* what;
        std::function<void()> make;
        std::string refusal;
    } cases[] = {
        {"folder", [&] { dir.Write("SaveFiles/game_manager.json/kept", "not ours"); },
         path + " is a directory, not a file"},
        {"link to a device", [&] { fs::create_symlink("/dev/zero", path); },
         path + " is not a regular file"},
        {"pipe", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         path + " is not a regular file"},
        {"oversized",
         [&] {
             WriteFile("game_manager", "{}");
             // One byte above the limit is already refused.
             fs::resize_file(path, FileReader::kMaxDataBytes + 1);
         },
         path + " is larger than the limit of " + std::to_string(FileReader::kMaxDataBytes) +
             " bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case with an empty folder. A ".corrupt" entry left by the previous case
        // would push this one to a numbered name and break the expected message.
        fs::remove_all(dir / "SaveFiles");
        fs::create_directories(dir / "SaveFiles");
        c.make();
        // symlink_status looks at the link itself and not at its target. Finding the same type
        // under the ".corrupt" name later shows that the entry itself was moved.
        const fs::file_type type = fs::symlink_status(path).type();
        log.Clear();
        saves->Register(&game);
        EXPECT_EQ(saves->LoadSave(&game), std::nullopt);
        EXPECT_EQ(log.Messages(LogType::Error),
                  (std::vector<std::string>{
                      "[SaveManager] Could not read the save file " + path + ": " + c.refusal,
                      "[SaveManager] The save file for game_manager cannot be read; it was moved "
                      "to " +
                          path + ".corrupt and the saveable starts from its defaults"}));
        saves->Save(&game);
        EXPECT_EQ(fs::symlink_status(path + ".corrupt").type(), type);
        // The fresh save now occupies the original path and can be read back, so saving is not
        // considered failing.
        EXPECT_EQ(saves->LoadSave(&game), nlohmann::json::parse(ConvertToJsonString(game.state)));
        EXPECT_FALSE(saves->SavingFails());
        // Also removes the saveable from the registry, so that registering it in the next case
        // brings no warning into the compared log.
        saves->DeleteSave(&game);
    }
    // The last case's file, whole.
    EXPECT_EQ(fs::file_size(path + ".corrupt"), FileReader::kMaxDataBytes + 1);
}

// Without write access to the folder the file can be neither read nor moved: the run plays
// without saving it, says so, and tells the player through SavingFails.
TEST_F(SaveManagerTest, SaveFileThatCanNeitherBeReadNorMovedIsNeverWritten) {
    // Permission bits do not stop root, so the situation cannot be set up for that user.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads and moves any file";
    }
    saves->enableEncryption = false;
    WriteFile("game_manager", R"({"levels":[],"awarded":"cat07","unlocked":""})");
    const std::string path = FilePath("game_manager");
    fs::permissions(path, fs::perms::none);
    // Renaming needs write access to the folder, not to the file, so this is what keeps the file
    // from being moved aside.
    fs::permissions(dir / "SaveFiles", fs::perms::owner_write, fs::perm_options::remove);
    int changes = 0;
    // Kept in a named delegate so that the same one can be removed again before the local counter
    // goes out of scope.
    const Delegate<void()> counter = [&] { ++changes; };
    saves->OnSavingChanged += counter;
    saves->Register(&game);
    EXPECT_EQ(saves->LoadSave(&game), std::nullopt);
    EXPECT_TRUE(log.Contains(LogType::Error,
                             "[SaveManager] game_manager is not saved in this "
                             "run, so that " +
                                 path + " stays as it is"));
    EXPECT_TRUE(saves->SavingFails());
    EXPECT_EQ(changes, 1);
    // Both a general save and unregistering would normally write the file. The count staying at 0
    // shows that the saveable is not even asked for its state.
    saves->Save();
    saves->Unregister(&game);
    EXPECT_EQ(game.saves, 0);
    saves->OnSavingChanged -= counter;
    // Access is given back so that the untouched text can be read and compared.
    fs::permissions(dir / "SaveFiles", fs::perms::owner_all);
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(FileText("game_manager"), R"({"levels":[],"awarded":"cat07","unlocked":""})");
}

TEST_F(SaveManagerTest, FolderThatCannotBeCreatedIsReportedLikeAnyWriteFailure) {
    dir.Write("occupied", "a file where the folder should be");
    // The data path now names a regular file, so no folder can be created beneath it.
    Application::SetPersistentDataPath(dir / "occupied");
    saves->Register(&game);
    saves->Register(&sound);
    saves->Save();
    EXPECT_EQ(log.Messages(LogType::Error),
              (std::vector<std::string>{"An exception occured while saving game_manager",
                                        "An exception occured while saving sound_manager"}));
    // One for each saveable: a failure already reported for one does not silence the report for
    // another.
    EXPECT_EQ(log.Messages(LogType::Exception).size(), 2u);
    // Both saveables are still registered and are saved once more at teardown, which should find a
    // usable folder again.
    Application::SetPersistentDataPath(dir.Path());
}

struct DamagedCase {
    std::string content;
    // Says how the manager will read the content, not how it was written. Plain JSON combined with
    // true therefore counts as damaged.
    bool encrypted;
};

TEST_F(SaveManagerTest, DamagedFileIsMovedAsideAndTheSaveableStartsFromDefaults) {
    // Valid JSON is not enough: an array or a bare number is damaged too, because a save must be
    // an object. An empty file is treated as damage and not as a missing save.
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
        // Cut to 40 characters, since the deeply nested cases are 180000 or more long.
        SCOPED_TRACE(damaged.content.substr(0, 40));
        log.Clear();
        // Frees the plain ".corrupt" name, which the expected message contains.
        fs::remove(path + ".corrupt");
        saves->enableEncryption = damaged.encrypted;
        WriteFile("game_manager", damaged.content);

        EXPECT_EQ(saves->LoadSave("game_manager"), std::nullopt);
        EXPECT_EQ(log.Messages(LogType::Error),
                  std::vector<std::string>{
                      "[SaveManager] The save file for game_manager is damaged; it was moved to " +
                      path + ".corrupt and the saveable starts from its defaults"});
        EXPECT_FALSE(saves->HasSaveData("game_manager"));
        // The content is moved aside unchanged, byte for byte, whatever the encryption setting
        // was.
        EXPECT_EQ(dir.Read("SaveFiles/game_manager.json.corrupt"), damaged.content);
    }
}

TEST_F(SaveManagerTest, FileSetAsideNeverReplacesAnEarlierOne) {
    saves->enableEncryption = false;
    for (const char* content : {"first", "second", "third"}) {
        WriteFile("game_manager", content);
        // The result does not matter here; loading is called for its side effect of moving the
        // damaged file away.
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
    // Parses without trouble, but "levels" is an object where the saveable writes a list. The
    // manager cannot tell that this is wrong, so the copy has to be requested by id.
    WriteFile("game_manager", R"({"levels":{}})");
    saves->Register(&game);
    saves->KeepCopyBeforeNextSave("game_manager");
    saves->Save();
    // The request was used up by the first save. A second copy would appear as ".corrupt.1".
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
    // The interval is counted from this first frame: 29 seconds later nothing happens, and at
    // exactly 30 the save is due.
    platform.RunFrame();
    platform.AdvanceClock(29s);
    platform.RunFrame();
    EXPECT_EQ(game.saves, 0);
    platform.AdvanceClock(1s);
    platform.RunFrame();
    // The state is collected within the frame itself, so the count can be checked right away even
    // though an interval save is written on another thread.
    EXPECT_EQ(game.saves, 1);

    platform.RunFrames(3);
    platform.AdvanceClock(29s);
    platform.RunFrame();
    EXPECT_EQ(game.saves, 1);
    // Setting the clock directly counts like advancing it: 29 + 1 seconds since the last save make
    // it due.
    platform.SetNow(platform.Now() + 1s);
    platform.RunFrame();
    EXPECT_EQ(game.saves, 2);

    // A save from elsewhere restarts the interval too.
    platform.AdvanceClock(20s);
    saves->Save();
    EXPECT_EQ(game.saves, 3);
    // 40 seconds have passed since the last interval save but only 20 since the explicit one, so
    // nothing is due.
    platform.AdvanceClock(20s);
    platform.RunFrame();
    EXPECT_EQ(game.saves, 3);
}

TEST_F(SaveManagerTest, WithoutAnIntervalOnlyPauseUnregisteringAndShutdownSave) {
    // An interval of 0 switches timed saving off, so even 24 hours bring no save.
    saves->saveInterval = 0;
    saves->Register(&game);
    saves->Register(&sound);
    platform.RunFrame();
    platform.AdvanceClock(24h);
    platform.RunFrames(3);
    EXPECT_EQ(game.saves, 0);

    // Going into pause saves and coming back does not, so a pause and resume pair costs one save.
    platform.Pause(true);
    EXPECT_EQ(game.saves, 1);
    platform.Pause(false);
    EXPECT_EQ(game.saves, 1);

    // Unregistering saves one last time and then forgets the saveable. Shutdown therefore leaves
    // this count at 2, while the other saveable gets its second save from it.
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
    // The saveable is skipped before its Save is called, rather than having its result thrown
    // away.
    EXPECT_EQ(game.saves, 0);
    EXPECT_FALSE(saves->HasSaveData("game_manager"));
}

TEST_F(SaveManagerTest, DeleteSaveRemovesTheFileWithoutWritingIt) {
    saves->Register(&game);
    saves->Save();
    // Unlike Unregister, this drops the saveable without a last save, which would have recreated
    // the file. The later general save no longer reaches it either, so the count stays at 1.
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
    // Removes the "Saved" lines, so that the deletion message is the only info line left to
    // compare.
    log.Clear();
    SaveManager::DeleteSaveData(std::vector<std::string>{"erase"});

    EXPECT_FALSE(fs::exists(dir / "SaveFiles"));
    EXPECT_EQ(log.Messages(LogType::Info), std::vector<std::string>{"Save data deleted"});
    EXPECT_TRUE(Application::IsQuitRequested());
    // Shutdown saves whatever is still registered, which would bring the folder back. It stays
    // away because the registry was emptied along with the files.
    platform.Shutdown();
    EXPECT_FALSE(fs::exists(dir / "SaveFiles"));
    EXPECT_EQ(game.saves, 1);
}

}  // namespace
}  // namespace tessera
