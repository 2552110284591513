/*
 * Runs each input through the save manager as a save file on disk, once with encryption enabled
 * and once without. Whatever loads is walked as a list of level records, each parsed into a fresh
 * LevelSaveData. The platform, scene and save manager are built on the first input and shared by
 * later ones, so the save folder is emptied after every pass.
 */
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/SaveManager.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/runtime/Log.h"
#include "levels/LevelSaveData.h"

namespace {

// One scene with a save manager for the whole run; each input becomes the save file.
struct Harness {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tessera-fuzz-" + std::to_string(::getpid()));
    std::unique_ptr<tessera::HeadlessPlatform> platform;
    tessera::SaveManager* saves = nullptr;

    Harness() {
        tessera::Log::SetEcho(false);
        // The platform must exist first, since its scene owns the object that carries the save
        // manager.
        platform = std::make_unique<tessera::HeadlessPlatform>(
            tessera::HeadlessPlatform::Options{.persistentDataPath = folder});
        saves = platform->GetScene().CreateObject("saves")->AddComponent<tessera::SaveManager>();
        std::filesystem::create_directories(tessera::SaveManager::SaveFolderPath());
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness harness;
    const std::filesystem::path file =
        std::filesystem::path(tessera::SaveManager::SaveFolderPath()) / "fuzzed.json";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    for (bool scrambled : {true, false}) {
        harness.saves->enableEncryption = scrambled;
        if (auto node = harness.saves->LoadSave("fuzzed")) {
            // What a saveable does with what it reads: the progress records of every level.
            if (node->is_object() && node->contains("levels") && (*node)["levels"].is_array()) {
                for (const auto& entry : (*node)["levels"]) {
                    tessera::LevelSaveData record;
                    // An entry that is no object, or has no "data" key, is passed on as JSON null,
                    // so FromJson must accept that too.
                    record.FromJson(entry.is_object() ? entry.value("data", nlohmann::json{})
                                                      : nlohmann::json{});
                }
            }
        }
        // Clears whatever the pass left in the folder, ignoring errors, then writes the input
        // again so the second pass reads the same bytes as the first.
        std::error_code ignored;
        for (const auto& leftover :
             std::filesystem::directory_iterator(tessera::SaveManager::SaveFolderPath(), ignored)) {
            std::filesystem::remove(leftover.path(), ignored);
        }
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    return 0;
}
