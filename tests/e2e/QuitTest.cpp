/*
 * Colours one region of a picture, ends the game in one of two ways, and checks that the save
 * files were written and still hold that region. The first test quits inside this process with the
 * back key. The second does that too, to lay down progress, then starts the real program on the
 * same data folder and sends it SIGTERM. Both compare the files' write times with a moment taken
 * beforehand, then start the game again and read the progress back: the times show that the files
 * are new, the restart that their content is right.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "GameProgram.h"
#include "GameStart.h"
#include "Player.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/runtime/Application.h"
#include "levels/GameManager.h"
#include "levels/LevelData.h"
#include "levels/LevelFileData.h"
#include "levels/LevelSaveData.h"
#include "support/TempDir.h"

// POSIX leaves this declaration to the program. It stands outside the namespaces so that it names
// the C library's variable, which hands the test's own environment to the child.
extern char** environ;

namespace tessera::testing {
namespace {

const char* const kPicture = "castle01";
const std::vector<std::string> kSaveFiles = {"game_manager.json", "currency_manager.json"};

// The ways out of the game: the back key on the home screen, and SIGTERM to the program.
// Either must leave every saveable written, with the progress made before.
class QuitTest : public ::testing::Test {
protected:
    void StartGame() { StartShippedGame(platform, player, data.Path(), shots); }

    // The first region that takes a colour; the others are the picture's lines and gaps.
    static const RegionData& FirstColourable() {
        const auto& regions = Picture()->LevelFileData()->regions;
        return *std::find_if(regions.begin(), regions.end(),
                             [](const RegionData& region) { return region.colorIndex >= 0; });
    }

    static LevelData* Picture() {
        for (LevelData* level : GameManager::Instance()->AllLevels()) {
            if (level->Id() == kPicture) {
                return level;
            }
        }
        return nullptr;
    }

    // Colours the picture's first region, goes home and quits there with the back key.
    void PlayOneRegionAndQuit() {
        // A failed ASSERT leaves only the function it stands in, so each call to a helper that
        // asserts is wrapped; otherwise the caller would carry on without a game.
        ASSERT_NO_FATAL_FAILURE(StartGame());
        ASSERT_TRUE(player->ShowCategory("Fantasy"));
        ASSERT_TRUE(player->TapTile(kPicture));
        ASSERT_EQ(player->CurrentScreenId(), "game");
        ASSERT_TRUE(player->ColourRegion(FirstColourable()));
        colouredRegion = FirstColourable().id;
        ASSERT_TRUE(player->TapNamed("back_button"));
        ASSERT_EQ(player->CurrentScreenId(), "main");
        player->PressBack();
        ASSERT_TRUE(Application::IsQuitRequested());
        // The player holds a reference to the platform, so it goes first. The members are declared
        // in the order that gives the same sequence when a test ends early.
        player.reset();
        platform.reset();
    }

    void ExpectProgressKept() {
        ASSERT_NO_FATAL_FAILURE(StartGame());
        ASSERT_TRUE(Picture());
        // Compares the whole set, so a lost region fails and so does an extra one.
        EXPECT_EQ(Picture()->LevelSaveData().coloredRegions, std::set<int>{colouredRegion});
        EXPECT_TRUE(GameManager::Instance()->IsLevelPlaying(kPicture));
    }

    // The earlier of the two write times, so one stale file is enough to fail a comparison with a
    // start time. A missing file is reported by the EXPECT and then left out of the minimum;
    // ASSERT cannot be used in a function that returns a value.
    std::filesystem::file_time_type OldestSave() const {
        auto oldest = std::filesystem::file_time_type::max();
        for (const std::string& name : kSaveFiles) {
            const std::filesystem::path file = data.Path() / "SaveFiles" / name;
            EXPECT_TRUE(std::filesystem::exists(file)) << file;
            if (std::filesystem::exists(file)) {
                oldest = std::min(oldest, std::filesystem::last_write_time(file));
            }
        }
        return oldest;
    }

    TempDir data;
    TempDir output;
    int colouredRegion = -1;
    const std::filesystem::path shots =
        std::filesystem::path(TESSERA_E2E_SHOTS_DIR) / "quit" /
        ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::unique_ptr<HeadlessPlatform> platform;
    std::unique_ptr<Player> player;
};

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(QuitTest, BackKeyOnTheHomeScreenQuitsAndWritesEverySaveable) {
    const auto start = std::filesystem::file_time_type::clock::now();
    ASSERT_NO_FATAL_FAILURE(PlayOneRegionAndQuit());
    EXPECT_GE(OldestSave(), start);
    ExpectProgressKept();
}

TEST_F(QuitTest, SigtermToTheRunningGameWritesEverySaveable) {
    ASSERT_NO_FATAL_FAILURE(PlayOneRegionAndQuit());

    // The program renders its first screen headless and exits once it has settled; the
    // signal has to come while it is still drawing the library's pictures.
    const std::filesystem::path log = output / "stderr.txt";
    const std::string image = (output / "screen.png").string();
    const std::string dataDir = data.Path().string();
    std::vector<std::string> arguments = {GameProgram(), "--headless", image, "--data-dir",
                                          dataDir};
    std::vector<char*> argv;
    // The pointers lead into the strings of `arguments`, which must therefore stay alive and
    // unchanged until the spawn. The closing null marks the end of the list.
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, argv[0], &files, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&files);

    // The save manager names its folder as the scene is built.
    int status = 0;
    bool exited = false;
    // Polls the child's stderr until the line appears or the child ends. A log not yet created
    // reads as empty text, so the loop goes on. With WNOHANG, waitpid gives 0 while the child runs
    // and its pid once it has ended; it is then reaped, and must be neither signalled nor waited
    // for again.
    while (!exited && ReadText(log).find("Save folder path") == std::string::npos) {
        exited = waitpid(child, &status, WNOHANG) == child;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Taken before the signal, so that whatever the shutdown writes is not older than this.
    const auto signalled = std::filesystem::file_time_type::clock::now();
    if (!exited) {
        kill(child, SIGTERM);
        ASSERT_EQ(waitpid(child, &status, 0), child);
    }
    const std::string errors = ReadText(log);
    // Without that message the program finished by itself, before or just as the signal came. That
    // must still be a normal exit with status 0, but it says nothing about SIGTERM, so the test is
    // skipped rather than passed.
    if (exited || errors.find("stopped before the screen settled") == std::string::npos) {
        ASSERT_TRUE(WIFEXITED(status)) << errors;
        ASSERT_EQ(WEXITSTATUS(status), 0) << errors;
        GTEST_SKIP() << "the game settled and exited before the signal reached it";
    }
    ASSERT_TRUE(WIFEXITED(status)) << "the signal ended the game without its shutdown";
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_GE(OldestSave(), signalled);
    ExpectProgressKept();
}

}  // namespace
}  // namespace tessera::testing
