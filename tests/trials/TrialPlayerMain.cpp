// The game playing itself headless on a data folder, for the trials that kill it, fill its disk
// or take its folder away. Every log line goes to stdout in a single write, so a reader sees
// whole lines even after SIGKILL; with --save-every-frame the game also writes every saveable
// on every frame, after printing what it is about to write.
//
//   trial_player --data-dir DIR --shots DIR [--resources DIR] [--seed N] [--visits N]
//                [--save-every-frame | --save-interval SECONDS]
//
// --resources reads the shipped resources from a copy, for a user who cannot enter the checkout.
// Without --visits it plays until it is killed; with it, it goes home after that many visits
// and quits by the back key, as a player does. Exit 0 after a clean quit, 3 when a step of the
// play could not be done, 2 for bad arguments.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "../e2e/Player.h"
#include "ScriptedPlay.h"
#include "app/program/GameScene.h"
#include "core/ISaveable.h"
#include "core/JsonWriter.h"
#include "core/SaveManager.h"
#include "currency/CurrencyManager.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Log.h"
#include "levels/GameManager.h"
#include "levels/LevelData.h"
#include "levels/LevelSaveData.h"

namespace tessera::testing {
namespace {

// Pictures small enough to finish at the fitted zoom, so coins are earned, and one that costs
// coins, so they are spent.
const std::vector<std::string> kFinishable = {"castle01", "castle02", "island01", "party01",
                                              "mosaic01"};
const std::string kForSale = "horse01";
// A picture that cannot be finished at the fitted zoom is started over before its small
// regions are all that is left.
constexpr int kMostRegionsBeforeRestart = 6;

void WriteLine(std::string line) {
    line += '\n';
    std::string_view rest = line;
    while (!rest.empty()) {
        const ssize_t written = ::write(STDOUT_FILENO, rest.data(), rest.size());
        if (written <= 0) {
            return;
        }
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
}

std::vector<ISaveable*> Saveables() {
    return {GameManager::Instance(), CurrencyManager::Instance()};
}

// Created after the scene, so it runs after every other component of a frame: what it prints
// is what the save that follows writes, and nothing changes in between.
class SaveEveryFrame : public Component {
protected:
    void OnUpdate() override {
        for (ISaveable* saveable : Saveables()) {
            std::string text = ConvertToJsonString(saveable->Save());
            std::string& printed = printed_[saveable->SaveId()];
            if (text != printed) {
                WriteLine("state " + saveable->SaveId() + " " + text);
                printed = std::move(text);
            }
        }
        SaveManager::Instance()->Save();
    }

private:
    std::map<std::string, std::string> printed_;
};

// Stops the play at the first failed step instead of tapping on from the wrong screen.
class FailureCounter : public ::testing::EmptyTestEventListener {
public:
    void OnTestPartResult(const ::testing::TestPartResult& result) override {
        if (result.failed()) {
            ++failures;
        }
    }
    int failures = 0;
};

struct Arguments {
    std::string resources = TESSERA_ASSETS_DIR;
    std::string dataDir;
    std::string shots;
    unsigned seed = 1;
    std::optional<int> visits;
    bool saveEveryFrame = false;
    std::optional<float> saveInterval;
};

std::optional<Arguments> Parse(int argc, char** argv) {
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--save-every-frame") {
            arguments.saveEveryFrame = true;
            continue;
        }
        if (i + 1 == argc) {
            return std::nullopt;
        }
        const std::string value = argv[++i];
        if (flag == "--resources") {
            arguments.resources = value;
        } else if (flag == "--data-dir") {
            arguments.dataDir = value;
        } else if (flag == "--shots") {
            arguments.shots = value;
        } else if (flag == "--seed") {
            arguments.seed = static_cast<unsigned>(std::stoul(value));
        } else if (flag == "--visits") {
            arguments.visits = std::stoi(value);
        } else if (flag == "--save-interval") {
            arguments.saveInterval = std::stof(value);
        } else {
            return std::nullopt;
        }
    }
    if (arguments.dataDir.empty() || arguments.shots.empty()) {
        return std::nullopt;
    }
    return arguments;
}

ScriptedPlay::Visit NextVisit(std::mt19937& random) {
    std::vector<LevelData*> choices;
    for (const std::string& id : kFinishable) {
        choices.push_back(ScriptedPlay::Picture(id));
    }
    LevelData* forSale = ScriptedPlay::Picture(kForSale);
    if (!ScriptedPlay::IsLocked(*forSale) ||
        CurrencyManager::Instance()->GetAmount("coins") >= forSale->coinsToUnlock) {
        choices.push_back(forSale);
    }
    ScriptedPlay::Visit visit;
    visit.level = choices[random() % choices.size()];
    visit.regions = 1 + static_cast<int>(random() % 6);
    visit.hint = random() % 5 == 0;
    visit.restart = visit.level == forSale &&
                    static_cast<int>(visit.level->LevelSaveData().coloredRegions.size()) >=
                        kMostRegionsBeforeRestart;
    return visit;
}

int Play(const Arguments& arguments, const FailureCounter& failures) {
    HeadlessPlatform platform{{.resourcesRoot = arguments.resources,
                               .persistentDataPath = arguments.dataDir,
                               .screenWidth = 540,
                               .screenHeight = 960}};
    GameScene::Build(platform.GetScene());
    SaveManager* saves = SaveManager::Instance();
    if (arguments.saveEveryFrame) {
        saves->saveInterval = 0;
        platform.GetScene().CreateObject("save_every_frame")->AddComponent<SaveEveryFrame>();
    } else if (arguments.saveInterval) {
        saves->saveInterval = *arguments.saveInterval;
    }
    Player player(platform, arguments.shots);
    std::mt19937 random(arguments.seed);
    if (!player.Settle()) {
        WriteLine("trial_player: the home screen did not settle");
        return 3;
    }
    for (int visit = 0; !arguments.visits || visit < *arguments.visits; ++visit) {
        const ScriptedPlay::Visit next = NextVisit(random);
        WriteLine("visit " + next.level->Id() + " regions " + std::to_string(next.regions) +
                  (next.hint ? " hint" : "") + (next.restart ? " restart" : ""));
        ScriptedPlay(player, platform).Play(next);
        if (failures.failures > 0) {
            return 3;
        }
    }
    player.PressBack();
    if (!Application::IsQuitRequested()) {
        WriteLine("trial_player: the back key on the home screen did not quit");
        return 3;
    }
    return 0;
}

}  // namespace
}  // namespace tessera::testing

int main(int argc, char** argv) {
    namespace trials = tessera::testing;
    ::testing::InitGoogleTest(&argc, argv);
    auto* failures = new trials::FailureCounter;
    ::testing::UnitTest::GetInstance()->listeners().Append(failures);
    const auto arguments = trials::Parse(argc, argv);
    if (!arguments) {
        std::cerr << "usage: trial_player --data-dir DIR --shots DIR [--resources DIR] [--seed N] "
                     "[--visits N] [--save-every-frame | --save-interval SECONDS]\n";
        return 2;
    }
    tessera::Log::SetEcho(false);
    tessera::Log::OnMessage() += [](tessera::LogType type, const std::string& message) {
        trials::WriteLine(std::string(tessera::LogTypeName(type)) + ": " + message);
    };
    const int status = trials::Play(*arguments, *failures);
    std::cout.flush();
    return status;
}
