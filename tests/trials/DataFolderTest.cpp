#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "../e2e/GameProgram.h"
#include "ChildProcess.h"
#include "GameRun.h"
#include "SavedFiles.h"
#include "app/program/WindowStateFile.h"
#include "app/views/SaveNoticeView.h"
#include "core/SaveManager.h"
#include "engine/runtime/DataFolderLock.h"
#include "engine/runtime/FileReader.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace tessera::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Lines of the text that are the line, or that start with it when it ends in "...".
std::size_t CountLines(const std::string& text, std::string line) {
    const bool prefix = line.ends_with("...");
    if (prefix) {
        line.resize(line.size() - 3);
    }
    std::size_t count = 0;
    std::istringstream lines(text);
    for (std::string each; std::getline(lines, each);) {
        count += prefix ? each.starts_with(line) : each == line;
    }
    return count;
}

// What the game says about its save files, leaving out what other parts report.
std::vector<std::string> SaveErrors(const LogCapture& log) {
    std::vector<std::string> errors;
    for (const std::string& message : log.Messages(LogType::Error)) {
        if (message.starts_with("[SaveManager]") ||
            message.starts_with("An exception occured while saving")) {
            errors.push_back(message);
        }
    }
    return errors;
}

// A data folder the game cannot use as it expects: it starts, plays, says once per file that
// the progress cannot be saved, and leaves alone whatever is there.
class DataFolderTest : public ::testing::Test {
public:
    // Plays a few pictures and quits, with interval saves falling due all the while.
    static void PlayAndQuit(const fs::path& dataDir) {
        GameRun game(dataDir);
        ASSERT_TRUE(game.Visit("castle01", 2));
        ASSERT_TRUE(game.Visit("island01", 2));
        game.Wait(3);
    }

protected:
    TempDir dir;
    LogCapture log;
};

TEST_F(DataFolderTest, DataFolderThatIsAFile) {
    dir.Write("data", "not a folder");
    ASSERT_NO_FATAL_FAILURE({
        GameRun game(dir / "data");
        game.Wait(1.1f);
        EXPECT_EQ(game.SaveNotice(), SaveNoticeView::FailingMessage);
        ASSERT_TRUE(game.Visit("castle01", 2));
        game.Wait(4);
        EXPECT_EQ(game.SaveNotice(), "");
    });
    EXPECT_EQ(SaveErrors(log),
              (std::vector<std::string>{"An exception occured while saving mobile_ads_manager",
                                        "An exception occured while saving sound_manager",
                                        "An exception occured while saving currency_manager",
                                        "An exception occured while saving game_manager"}));
    const std::vector<std::string> failures = log.Messages(LogType::Exception);
    ASSERT_EQ(failures.size(), 4u);
    EXPECT_NE(failures[0].find("Not a directory"), std::string::npos) << failures[0];
    EXPECT_EQ(dir.Read("data"), "not a folder");
}

// What may stand in the place of a file the game reads: each is kept whole, nothing hangs, and
// the game plays on with its progress saved.
struct Obstacle {
    std::string name;
    void (*make)(const fs::path& at);
};

void PrintTo(const Obstacle& obstacle, std::ostream* out) {
    *out << obstacle.name;
}

const Obstacle kObstacles[] = {
    {"Pipe", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
    {"Device", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); }},
    {"Folder", [](const fs::path& at) { fs::create_directories(at / "kept"); }},
    {"Oversized",
     [](const fs::path& at) {
         std::ofstream(at) << "{}";
         fs::resize_file(at, FileReader::kMaxDataBytes + 1);
     }},
};

const std::string kSaveIds[] = {"game_manager", "currency_manager", "sound_manager",
                                "mobile_ads_manager"};

class ObstacleTest : public ::testing::TestWithParam<std::tuple<std::string, Obstacle>> {
protected:
    TempDir dir;
    LogCapture log;
};

TEST_P(ObstacleTest, IsKeptAsideAndTheGameSavesAfresh) {
    const auto& [id, obstacle] = GetParam();
    const fs::path file = dir / ("SaveFiles/" + id + ".json");
    fs::create_directories(file.parent_path());
    obstacle.make(file);
    const fs::file_type type = fs::symlink_status(file).type();
    ASSERT_NO_FATAL_FAILURE({
        GameRun game(dir.Path());
        ASSERT_TRUE(game.Visit("castle01", 2));
        game.Wait(1.5f);
        EXPECT_FALSE(SaveManager::Instance()->SavingFails());
    });
    EXPECT_TRUE(log.Contains(LogType::Error, "[SaveManager] The save file for " + id +
                                                 " cannot be read; it was moved to " +
                                                 file.string() +
                                                 ".corrupt and the saveable starts from its "
                                                 "defaults"));
    EXPECT_EQ(fs::symlink_status(file.string() + ".corrupt").type(), type);
    EXPECT_TRUE(SavedFiles::Read(file));
    EXPECT_EQ(log.Messages(LogType::Exception), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(SaveFiles, ObstacleTest,
                         ::testing::Combine(::testing::ValuesIn(kSaveIds),
                                            ::testing::ValuesIn(kObstacles)),
                         [](const auto& info) {
                             return std::get<0>(info.param) + "_" + std::get<1>(info.param).name;
                         });

// Links planted at the save files and at the temporary names the game would take, pointing at
// the player's files elsewhere: the game replaces the links and writes nothing outside.
TEST_F(DataFolderTest, LinksAtTheSaveFilesAndTheirTemporaryNamesWriteNothingOutside) {
    dir.Write("outside/precious.json", "precious");
    const fs::path precious = dir / "outside/precious.json";
    std::vector<std::string> files;
    for (const std::string& id : kSaveIds) {
        files.push_back("SaveFiles/" + id + ".json");
    }
    files.push_back("SaveFiles/replays/castle01.json");
    for (const std::string& file : files) {
        fs::create_directories((dir / file).parent_path());
        fs::create_symlink(precious, dir / file);
        // The one name every earlier version of the game wrote through.
        fs::create_symlink(dir / "outside/fixed.tmp", dir / (file + ".tmp"));
        for (int count = 0; count < 20; ++count) {
            fs::create_symlink(dir / ("outside/" + fs::path(file).filename().string()),
                               dir / (file + "." + std::to_string(::getpid()) + "." +
                                      std::to_string(count) + ".tmp"));
        }
    }
    ASSERT_NO_FATAL_FAILURE(PlayAndQuit(dir.Path()));
    EXPECT_EQ(SavedFiles::Contents(dir / "outside"),
              (std::map<std::string, std::string>{{"precious.json", "precious"}}));
    for (const std::string& file : files) {
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / file))) << file;
    }
    for (const std::string& id : kSaveIds) {
        EXPECT_TRUE(SavedFiles::Read(dir / ("SaveFiles/" + id + ".json"))) << id;
    }
}
// The game program itself, started as a second process on the test's folder.
class GameProgramTest : public ::testing::Test {
protected:
    std::optional<ChildProcess> StartGame(std::vector<std::string> arguments,
                                          const std::string& name) {
        arguments.insert(arguments.begin(), {GameProgram(), "--data-dir", data.Path().string()});
        return ChildProcess::Start(arguments, output / (name + ".txt"));
    }
    std::vector<std::string> HeadlessRender() const {
        return {"--headless", (output / "out.png").string(), "--size", "90", "160"};
    }

    TempDir data;
    TempDir output;
};

TEST_F(GameProgramTest, ASecondGameOnTheFolderSaysSoAndTouchesNothing) {
    ASSERT_NO_FATAL_FAILURE(DataFolderTest::PlayAndQuit(data.Path()));
    // As a game that is playing holds it.
    std::optional<DataFolderLock> first = DataFolderLock::Acquire(data.Path());
    ASSERT_EQ(first->GetState(), DataFolderLock::State::Held);
    const std::map<std::string, std::string> before = SavedFiles::Contents(data.Path());

    std::optional<ChildProcess> second = StartGame(HeadlessRender(), "second");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Wait(), 1);
    EXPECT_EQ(CountLines(second->Output(),
                         "tessera: Tessera is already running with the data "
                         "folder " +
                             data.Path().string() +
                             ". Close that game first, or start this one "
                             "with another --data-dir."),
              1u)
        << second->Output();
    EXPECT_FALSE(fs::exists(output / "out.png"));
    EXPECT_EQ(SavedFiles::Contents(data.Path()), before);

    first.reset();
    std::optional<ChildProcess> after = StartGame(HeadlessRender(), "after");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->Wait(), 0) << after->Output();
    EXPECT_TRUE(fs::exists(output / "out.png"));
}

// The window's settings are read before there is a window: what stands in their place must
// neither hang the start nor be written through when the window closes.
TEST_F(GameProgramTest, AWindowFileThatIsNotAFileOpensTheDefaultWindow) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    data.Write("outside.json", "precious");
    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;
    } cases[] = {
        {"pipe", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
        {"device", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); }},
        {"link", [&](const fs::path& at) { fs::create_symlink(data / "outside.json", at); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = WindowStateFile::In(data.Path());
        fs::remove(file);
        c.make(file);
        std::optional<ChildProcess> game = StartGame({}, c.what);
        ASSERT_TRUE(game);
        const bool started = game->WaitForLine("info: Save folder path: ", 60s);
        game->AskToQuit();
        if (!started) {
            game->KillNow();
        }
        EXPECT_TRUE(started) << game->Output();
        EXPECT_EQ(game->Wait(), 0) << game->Output();
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
        EXPECT_EQ(data.Read("outside.json"), "precious");
    }
}

struct ReadOnlyCase {
    std::string name;
    // Written over the game's own save before the folder turns read-only.
    std::optional<std::string> damagedGameSave;
    // Its owner alone may read it, as after a backup restored as another user.
    bool unreadableGameSave = false;
    std::vector<std::string> loadComplaints;
};

void PrintTo(const ReadOnlyCase& c, std::ostream* out) {
    *out << c.name;
}

// Whether a user who is neither owner nor in the group could reach the path and read all of it:
// every folder on the way must let others enter, and everything below let them read.
bool OthersCanRead(const fs::path& path) {
    constexpr fs::perms kEnter = fs::perms::others_exec;
    for (fs::path folder = path.parent_path(); folder != folder.parent_path();
         folder = folder.parent_path()) {
        if ((fs::status(folder).permissions() & kEnter) == fs::perms::none) {
            return false;
        }
    }
    const auto readable = [](const fs::directory_entry& entry) {
        const fs::perms needed =
            entry.is_directory() ? fs::perms::others_read | kEnter : fs::perms::others_read;
        return (entry.status().permissions() & needed) == needed;
    };
    if (!readable(fs::directory_entry(path))) {
        return false;
    }
    if (fs::is_directory(path)) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(path)) {
            if (!readable(entry)) {
                return false;
            }
        }
    }
    return true;
}

// Lets others read the path and everything below it, and enter its folders.
void LetOthersRead(const fs::path& path) {
    const auto open = [](const fs::path& each) {
        fs::permissions(each,
                        fs::is_directory(each) ? fs::perms::others_read | fs::perms::others_exec
                                               : fs::perms::others_read,
                        fs::perm_options::add);
    };
    open(path);
    if (fs::is_directory(path)) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(path)) {
            open(entry.path());
        }
    }
}

class ReadOnlyDataFolderTest : public ::testing::TestWithParam<ReadOnlyCase> {
protected:
    // The game as a separate process that cannot write the folder: another user when the test
    // runs as root, otherwise the test's own user with the folder's write bits taken away.
    std::optional<ChildProcess> StartGameWithoutWriteAccess() {
        std::vector<std::string> arguments = {program_.string(),
                                              "--resources",
                                              resources_.string(),
                                              "--data-dir",
                                              data.Path().string(),
                                              "--shots",
                                              (shots / "player").string(),
                                              "--visits",
                                              "4",
                                              "--save-interval",
                                              "1"};
        if (::geteuid() == 0) {
            fs::permissions(shots.Path(), fs::perms::all);
            arguments.insert(arguments.begin(),
                             {kSetpriv, "--reuid=65534", "--regid=65534", "--clear-groups"});
        } else {
            for (const fs::path& folder : {data.Path(), data / "SaveFiles"}) {
                fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
            }
        }
        return ChildProcess::Start(arguments, output / "game.txt");
    }

    // The other user cannot read a checkout in a home folder only its owner may enter; the game
    // then runs from a copy of its program and resources that it can read. Empty when it can
    // read neither; otherwise why not.
    std::string PrepareForAnotherUser() {
        if (OthersCanRead(program_) && OthersCanRead(resources_)) {
            return {};
        }
        std::error_code error;
        fs::copy(resources_, readable / "resources", fs::copy_options::recursive, error);
        if (!error) {
            fs::copy_file(program_, readable / "trial_player", error);
        }
        if (error) {
            return "could not copy the game where another user can read it: " + error.message();
        }
        program_ = readable / "trial_player";
        resources_ = readable / "resources";
        LetOthersRead(readable.Path());
        fs::permissions(program_, fs::perms::others_exec, fs::perm_options::add);
        if (!OthersCanRead(program_) || !OthersCanRead(resources_)) {
            return "another user cannot enter " + readable.Path().parent_path().string() +
                   ", where the readable copy of the game is made";
        }
        return {};
    }

    void TearDown() override {
        for (const fs::path& folder : {data.Path(), data / "SaveFiles"}) {
            std::error_code ignored;
            fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add, ignored);
        }
    }

    static constexpr const char* kSetpriv = "/usr/bin/setpriv";
    TempDir data;
    TempDir shots;
    TempDir output;
    TempDir readable;

private:
    fs::path program_ = TRIAL_PLAYER_PROGRAM;
    fs::path resources_ = TESSERA_ASSETS_DIR;
};

TEST_P(ReadOnlyDataFolderTest, StartsPlaysAndLosesNothing) {
    if (::geteuid() == 0 && !fs::exists(kSetpriv)) {
        GTEST_SKIP() << "running the game as another user needs " << kSetpriv;
    }
    if (::geteuid() == 0) {
        if (const std::string why = PrepareForAnotherUser(); !why.empty()) {
            GTEST_SKIP() << why;
        }
    }
    ASSERT_NO_FATAL_FAILURE({
        GameRun game(data.Path());
        ASSERT_TRUE(game.Visit("castle01", 3));
    });
    if (GetParam().damagedGameSave) {
        data.Write("SaveFiles/game_manager.json", *GetParam().damagedGameSave);
    }
    if (::geteuid() == 0) {
        // The other user reads the saves as their owner would, but for the one made unreadable.
        LetOthersRead(data.Path());
    }
    if (GetParam().unreadableGameSave) {
        fs::permissions(
            data / "SaveFiles/game_manager.json",
            ::geteuid() == 0 ? fs::perms::owner_read | fs::perms::owner_write : fs::perms::none);
    }
    const std::map<std::string, std::string> before = SavedFiles::Contents(data.Path());

    std::optional<ChildProcess> game = StartGameWithoutWriteAccess();
    ASSERT_TRUE(game);
    const int status = game->Wait();
    const std::string lines = game->Output();
    if (lines.starts_with("setpriv:")) {
        GTEST_SKIP() << "the game cannot run as another user here: " << lines;
    }
    ASSERT_EQ(status, 0) << lines;
    EXPECT_EQ(CountLines(lines, "visit ..."), 4u) << lines;
    const std::string saveFiles = (data / "SaveFiles").string();
    for (const std::string id : {"currency_manager", "game_manager"}) {
        // An unread file is never written, so there is no attempt to fail.
        const std::size_t failures = GetParam().unreadableGameSave && id == "game_manager" ? 0 : 1;
        EXPECT_EQ(CountLines(lines, "error: An exception occured while saving " + id), failures)
            << lines;
        EXPECT_EQ(
            CountLines(lines, "exception: Could not create " + saveFiles + "/" + id + ".json..."),
            failures)
            << lines;
    }
    for (const std::string& complaint : GetParam().loadComplaints) {
        EXPECT_EQ(CountLines(lines, complaint), 1u) << lines;
    }
    EXPECT_EQ(SavedFiles::Contents(data.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, ReadOnlyDataFolderTest,
    ::testing::Values(ReadOnlyCase{"Intact", std::nullopt, false, {}},
                      ReadOnlyCase{"Unreadable",
                                   std::nullopt,
                                   true,
                                   {"error: [SaveManager] game_manager is not saved in this run, "
                                    "so that ...",
                                    "error: [SaveManager] The save file for game_manager cannot "
                                    "be read and could not be moved aside: Permission denied"}},
                      ReadOnlyCase{"Damaged",
                                   R"({"levels":[{"key":"castle01")",
                                   false,
                                   {"error: [SaveManager] The save file for game_manager is "
                                    "damaged and could not be moved aside: Permission denied"}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tessera::testing
