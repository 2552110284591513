#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "ChildProcess.h"
#include "SavedFiles.h"
#include "support/TempDir.h"

namespace tessera::testing {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using Json = nlohmann::json;

const std::vector<std::string> kSaveIds = {"game_manager", "currency_manager"};
constexpr auto kLongestStart = 30s;
constexpr int kLongestPlayMs = 1000;

// What one run of the game printed, line by line; a line the kill cut short is not counted.
struct RunReport {
    // Per save id: the state the game loaded, the one its last reported write held, and the
    // latest one it was about to write.
    std::map<std::string, Json> loaded;
    std::map<std::string, Json> lastSaved;
    std::map<std::string, Json> latest;
    // Errors and warnings about the save files or restoring from them.
    std::vector<std::string> complaints;
    bool savedAny = false;

    static RunReport Read(const std::string& output) {
        RunReport report;
        std::istringstream lines(output.substr(0, output.rfind('\n') + 1));
        for (std::string line; std::getline(lines, line);) {
            report.Take(line);
        }
        return report;
    }

private:
    void Take(const std::string& line) {
        const std::string state = "state ";
        const std::string saved = "info: [SaveManager] Saved ";
        if (line.starts_with(state)) {
            const std::size_t space = line.find(' ', state.size());
            const std::string id = line.substr(state.size(), space - state.size());
            latest[id] = Json::parse(line.substr(space + 1), nullptr, false);
            loaded.try_emplace(id, latest[id]);
        } else if (line.starts_with(saved)) {
            const std::string id = line.substr(saved.size());
            lastSaved[id] = latest[id];
            savedAny = true;
        } else if (IsComplaint(line)) {
            complaints.push_back(line);
        }
    }

    static bool IsComplaint(const std::string& line) {
        const bool serious = line.starts_with("error:") || line.starts_with("warning:") ||
                             line.starts_with("exception:");
        return serious && (line.find("[SaveManager]") != std::string::npos ||
                           line.find("[GameManager]") != std::string::npos ||
                           line.find("[CurrencyManager]") != std::string::npos ||
                           line.find("while saving") != std::string::npos);
    }
};

struct Counts {
    int kills = 0;
    int unreadable = 0;
    int stale = 0;
    int duringWrite = 0;
};

unsigned TrialSeed() {
    if (const char* fixed = std::getenv("TESSERA_TRIALS_SEED")) {
        return static_cast<unsigned>(std::strtoul(fixed, nullptr, 10));
    }
    return std::random_device{}();
}

// The game plays, spending and earning coins and saving on every frame, and is killed with
// SIGKILL at a random moment; then the files are read, and the next run of the game loads
// them. No file may be unreadable, and none may hold progress older than the last write the
// game reported as done.
class KillTrialsTest : public ::testing::Test {
protected:
    void RunTrials(int kills) {
        const unsigned seed = TrialSeed();
        std::cout << "seed " << seed << " (TESSERA_TRIALS_SEED repeats the run)\n";
        std::mt19937 random(seed);
        for (int trial = 0; trial < kills; ++trial) {
            SCOPED_TRACE("kill " + std::to_string(trial + 1));
            std::optional<ChildProcess> game = StartGame(seed + static_cast<unsigned>(trial));
            ASSERT_TRUE(game);
            ASSERT_TRUE(WaitForFirstSave(*game)) << game->Output();
            std::this_thread::sleep_for(std::chrono::milliseconds(random() % kLongestPlayMs));
            ASSERT_TRUE(game->KillNow()) << "the game ended before it was killed:\n"
                                         << game->Output();
            ++counts.kills;
            CheckRun(RunReport::Read(game->Output()));
        }
        CheckFinalLoad(seed);
        std::cout << "kills " << counts.kills << ", unreadable files " << counts.unreadable
                  << ", stale progress " << counts.stale << ", killed during a write "
                  << counts.duringWrite << "\n";
        EXPECT_EQ(counts.unreadable, 0);
        EXPECT_EQ(counts.stale, 0);
    }

    std::optional<ChildProcess> StartGame(unsigned seed, const std::vector<std::string>& more = {
                                                             "--save-every-frame"}) {
        std::vector<std::string> arguments = {
            TRIAL_PLAYER_PROGRAM,        "--data-dir", data.Path().string(), "--shots",
            (output / "shots").string(), "--seed",     std::to_string(seed)};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return ChildProcess::Start(arguments, output / "game.txt");
    }

    static bool WaitForFirstSave(ChildProcess& game) {
        const auto deadline = std::chrono::steady_clock::now() + kLongestStart;
        while (std::chrono::steady_clock::now() < deadline && !game.HasEnded()) {
            if (RunReport::Read(game.Output()).savedAny) {
                return true;
            }
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }

    void CheckRun(const RunReport& run) {
        for (const std::string& complaint : run.complaints) {
            ++counts.unreadable;
            ADD_FAILURE() << "the game complained about its saves: " << complaint;
        }
        const fs::path folder = data / "SaveFiles";
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() == ".tmp") {
                ++counts.duringWrite;
            } else if (entry.path().extension() == ".json" && !SavedFiles::Read(entry.path())) {
                ++counts.unreadable;
                ADD_FAILURE() << entry.path() << " cannot be read";
            }
        }
        for (const std::string& id : kSaveIds) {
            CheckProgress(run, id, SavedFiles::Read(folder / (id + ".json")));
        }
    }

    // The file holds what the last reported write wrote, or what the write after it was
    // writing when the kill came; before any report of this run, what the run before left.
    void CheckProgress(const RunReport& run, const std::string& id,
                       const std::optional<Json>& file) {
        std::optional<Json>& before = onDisk[id];
        if (before && run.loaded.contains(id) && run.loaded.at(id) != *before) {
            ++counts.unreadable;
            ADD_FAILURE() << id << " was not loaded as it was written:\n  on disk "
                          << before->dump() << "\n  loaded  " << run.loaded.at(id).dump();
        }
        std::vector<std::optional<Json>> allowed = {
            run.lastSaved.contains(id) ? std::optional<Json>(run.lastSaved.at(id)) : before};
        if (run.latest.contains(id)) {
            allowed.emplace_back(run.latest.at(id));
        }
        if (std::find(allowed.begin(), allowed.end(), file) == allowed.end()) {
            ++counts.stale;
            ADD_FAILURE() << id << " holds " << (file ? file->dump() : "nothing")
                          << "\n  after the reported write of "
                          << (allowed.front() ? allowed.front()->dump() : "nothing");
        }
        before = file;
    }

    // A last, untouched run loads everything and quits by the back key.
    void CheckFinalLoad(unsigned seed) {
        std::optional<ChildProcess> game = StartGame(seed, {"--save-every-frame", "--visits", "0"});
        ASSERT_TRUE(game);
        EXPECT_EQ(game->Wait(), 0) << game->Output();
        CheckRun(RunReport::Read(game->Output()));
    }

    TempDir data;
    TempDir output;
    Counts counts;
    std::map<std::string, std::optional<Json>> onDisk;
};

TEST_F(KillTrialsTest, TwentyKillsLeaveEverySaveReadableAndCurrent) {
    RunTrials(20);
}

TEST_F(KillTrialsTest, SoakFiveHundredKillsLeaveEverySaveReadableAndCurrent) {
    RunTrials(500);
}

}  // namespace
}  // namespace tessera::testing
