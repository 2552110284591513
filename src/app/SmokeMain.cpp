// A headless run of the engine and the level services: loads every shipped picture the library
// lists (or the ones named on the command line), a few frames at a time, and reports what it saw.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/HeadlessPlatform.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Resources.h"
#include "levels/LevelData.h"
#include "levels/LoadManager.h"

namespace {

// Names on the command line win over the library. The value after "--data-dir" is skipped along
// with the flag, so "--data-dir out Pictures/glass07" yields just "Pictures/glass07"; other
// arguments starting with "--" are ignored.
std::vector<std::string> LevelFiles(int argc, char** argv) {
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--data-dir") {
            ++i;
        } else if (arg.rfind("--", 0) != 0) {
            files.push_back(arg);
        }
    }
    if (!files.empty()) {
        return files;
    }
    auto library = tessera::Resources::LoadSettings("settings/Library");
    if (!library) {
        return files;
    }
    for (const auto& category : (*library)["categories"]) {
        for (const auto& level : category["levels"]) {
            // An entry without "levelFile" gives an empty name, which stays in the list and counts
            // toward the total.
            files.push_back(level.value("levelFile", ""));
        }
    }
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tessera;
    const std::vector<std::string> args(argv, argv + argc);
    HeadlessPlatform platform({.resourcesRoot = TESSERA_ASSETS_DIR,
                               .persistentDataPath = Application::ResolvePersistentDataPath(args)});
    auto* loader = platform.GetScene().CreateObject("LoadManager")->AddComponent<LoadManager>();
    loader->maxLoadedLevels = 0;

    // Each level sits behind its own pointer, so the reference given to the loader stays valid
    // while the vector grows, and the levels outlive the run below.
    std::vector<std::unique_ptr<LevelData>> levels;
    int loaded = 0;
    int failed = 0;
    std::size_t regions = 0;
    for (const std::string& file : LevelFiles(argc, argv)) {
        auto& level = levels.emplace_back(std::make_unique<LevelData>());
        level->levelFile = file;
        // The callback may run at once or during later frames; either way it changes only the
        // counters, which are compared after every load has been requested.
        loader->LoadLevel(*level, [&](LevelData* done, bool success) {
            success ? ++loaded : ++failed;
            regions += success ? done->LevelFileData()->regions.size() : 0;
        });
    }
    const int total = static_cast<int>(levels.size());
    // A callback raises exactly one of the two counters, so their sum reaches the total once all
    // pictures have reported. With three pictures, two loaded and one failed end the wait, and the
    // exit code is 1.
    platform.RunUntil([&] { return loaded + failed == total; }, 1000000);
    std::printf("Loaded %d of %d pictures (%zu regions); %d failed\n", loaded, total, regions,
                failed);
    return failed == 0 ? 0 : 1;
}
