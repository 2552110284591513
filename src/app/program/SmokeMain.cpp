// A headless run of the engine and the level services: loads every shipped picture the library
// lists (or the ones named on the command line), a few frames at a time, and reports what it saw.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/HeadlessPlatform.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/ArgumentReader.h"
#include "engine/runtime/Log.h"
#include "levels/GameManagerSettings.h"
#include "levels/LevelData.h"
#include "levels/LoadManager.h"

namespace {

constexpr const char* kUsage =
    "usage: tessera_smoke [--data-dir DIR] [LEVEL_FILE...]\n"
    "       tessera_smoke --help | -h\n"
    "  LEVEL_FILE      a level resource path (Pictures/glass07); without any, every picture the\n"
    "                  library lists\n"
    "  --data-dir DIR  the persistent data folder\n"
    "Exits 0 when every picture loaded, 1 when one failed, 2 on a bad command line.\n";

struct Arguments {
    std::vector<std::string> files;
    bool help = false;
};

// Empty with a readable `error` for an option this program does not take.
std::optional<Arguments> ReadArguments(const std::vector<std::string>& args, std::string& error) {
    Arguments arguments;
    tessera::ArgumentReader reader(args);
    while (!reader.Done()) {
        const std::string arg = reader.Take();
        if (arg == "--help" || arg == "-h") {
            // Reading goes on after a help option, so "--help --bogus" still ends as a bad command
            // line.
            arguments.help = true;
        } else if (arg == "--data-dir") {
            // The folder is only checked for and stepped over here, so that it is not taken for a
            // level file; main passes the raw arguments to ResolvePersistentDataPath.
            if (!reader.TakeValue()) {
                error = "--data-dir needs a value";
                return std::nullopt;
            }
        } else if (arg.starts_with("--data-dir=")) {
            continue;
        } else if (arg.starts_with("-")) {
            error = "unknown option " + arg;
            return std::nullopt;
        } else {
            arguments.files.push_back(arg);
        }
    }
    return arguments;
}

// The library as the game reads it, so a malformed one is logged instead of ending the run.
std::vector<std::string> LibraryLevelFiles() {
    // The settings live only as long as this call, so the paths are copied out. A picture listed
    // in two categories comes out twice.
    const tessera::GameManagerSettings settings = tessera::GameManagerSettings::Load();
    std::vector<std::string> files;
    for (const tessera::CategoryData& category : settings.categories) {
        for (const auto& level : category.levels) {
            files.push_back(level->levelFile);
        }
    }
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tessera;
    std::string error;
    const std::optional<Arguments> arguments =
        ReadArguments(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!arguments) {
        std::fprintf(stderr, "tessera_smoke: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    if (arguments->help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    const std::vector<std::string> args(argv, argv + argc);
    HeadlessPlatform platform({.resourcesRoot = TESSERA_ASSETS_DIR,
                               .persistentDataPath = Application::ResolvePersistentDataPath(args)});
    auto* loader = platform.GetScene().CreateObject("LoadManager")->AddComponent<LoadManager>();
    loader->maxLoadedLevels = 0;

    // Each level sits in its own allocation, so its address holds while the vector grows and loads
    // are still under way.
    std::vector<std::unique_ptr<LevelData>> levels;
    int loaded = 0;
    int failed = 0;
    std::size_t regions = 0;
    const std::vector<std::string> files =
        arguments->files.empty() ? LibraryLevelFiles() : arguments->files;
    for (const std::string& file : files) {
        auto& level = levels.emplace_back(std::make_unique<LevelData>());
        level->levelFile = file;
        // The callback writes to main's locals by reference, so they have to outlive the loads.
        // The region count is read only on success. Of three files, two loading with 40 and 25
        // regions and one failing, it reports 2 of 3 pictures, 65 regions and 1 failed, and the
        // exit code is 1.
        loader->LoadLevel(*level, [&](LevelData* done, bool success) {
            success ? ++loaded : ++failed;
            regions += success ? done->LevelFileData()->regions.size() : 0;
        });
    }
    const int total = static_cast<int>(levels.size());
    // Only an empty library list leads here, as files named on the command line make the total at
    // least one. Without this check, zero loaded of zero would count as success.
    if (total == 0) {
        std::fputs("tessera_smoke: no pictures to load (the library settings are missing)\n",
                   stderr);
        return 1;
    }
    // Every load ends in one of the two counters, so their sum tells when all have answered. If
    // the run stops sooner, the unanswered loads are in neither counter, and the comparison with
    // the total below still gives exit code 1.
    platform.RunUntil([&] { return loaded + failed == total; }, 1000000);
    std::printf("Loaded %d of %d pictures (%zu regions); %d failed\n", loaded, total, regions,
                failed);
    return loaded == total ? 0 : 1;
}
