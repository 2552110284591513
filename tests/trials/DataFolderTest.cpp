#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "GameRun.h"
#include "SavedFiles.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace tessera::testing {
namespace {

namespace fs = std::filesystem;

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
protected:
    // Plays a few pictures and quits, with interval saves falling due all the while.
    static void PlayAndQuit(const fs::path& dataDir) {
        GameRun game(dataDir);
        ASSERT_TRUE(game.Visit("castle01", 2));
        ASSERT_TRUE(game.Visit("island01", 2));
        game.Wait(3);
    }

    TempDir dir;
    LogCapture log;
};

TEST_F(DataFolderTest, DataFolderThatIsAFile) {
    dir.Write("data", "not a folder");
    ASSERT_NO_FATAL_FAILURE(PlayAndQuit(dir / "data"));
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

TEST_F(DataFolderTest, SaveFileThatIsADirectory) {
    dir.Write("SaveFiles/game_manager.json/kept", "not ours");
    const std::string path = (dir / "SaveFiles/game_manager.json").string();
    ASSERT_NO_FATAL_FAILURE(PlayAndQuit(dir.Path()));
    EXPECT_EQ(SaveErrors(log),
              (std::vector<std::string>{"[SaveManager] Could not read the save file " + path +
                                            ": " + path + " is a directory, not a file",
                                        "An exception occured while saving game_manager"}));
    EXPECT_EQ(log.Messages(LogType::Exception).size(), 1u);
    EXPECT_EQ(dir.Read("SaveFiles/game_manager.json/kept"), "not ours");
    // The other saveable is unaffected.
    EXPECT_TRUE(SavedFiles::Read(dir / "SaveFiles/currency_manager.json"));
    EXPECT_GT(log.Count("[SaveManager] Saved currency_manager"), 1u);
}

struct ReadOnlyCase {
    std::string name;
    // Written over the game's own save before the folder turns read-only.
    std::optional<std::string> damagedGameSave;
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
            LetOthersRead(data.Path());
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
        EXPECT_EQ(CountLines(lines, "error: An exception occured while saving " + id), 1u) << lines;
        EXPECT_EQ(CountLines(lines, "exception: Could not create " + saveFiles + "/" + id +
                                        ".json.tmp: Permission denied"),
                  1u)
            << lines;
    }
    for (const std::string& complaint : GetParam().loadComplaints) {
        EXPECT_EQ(CountLines(lines, complaint), 1u) << lines;
    }
    EXPECT_EQ(SavedFiles::Contents(data.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, ReadOnlyDataFolderTest,
    ::testing::Values(ReadOnlyCase{"Intact", std::nullopt, {}},
                      ReadOnlyCase{"Damaged",
                                   R"({"levels":[{"key":"castle01")",
                                   {"error: [SaveManager] The save file for game_manager is "
                                    "damaged and could not be moved aside: Permission denied"}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tessera::testing
