/*
 * Turns two JSON settings resources into one GameManagerSettings value. Load reads the flow values
 * first and then the library, and a failure in one leaves the other untouched. The library is
 * built top down: ReadLibrary walks the categories, ReadCategory walks a category's levels and
 * ReadLevel fills one level. The place of an entry is passed down as text, so that a message from
 * the innermost reader can tell where in the JSON it arose.
 */
#include "levels/GameManagerSettings.h"

#include <optional>
#include <string>

#include "core/SettingsReader.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Resources.h"

namespace tessera {

namespace {
const std::string kFlowSettingsPath = "settings/GameManager";
const std::string kLibraryPath = "settings/Library";

// The file name is read first because a level without one is dropped: the caller gets null and
// adds nothing. The other fields are optional and keep what LevelData starts with.
std::unique_ptr<LevelData> ReadLevel(const SettingsReader& reader) {
    auto level = std::make_unique<LevelData>();
    reader.Read("levelFile", level->levelFile);
    if (level->levelFile.empty()) {
        Log::Warning("[GameManager] " + reader.Where() + " names no level file; skipped");
        return nullptr;
    }
    reader.Read("coinsToAward", level->coinsToAward);
    reader.Read("locked", level->locked);
    reader.Read("coinsToUnlock", level->coinsToUnlock);
    reader.Read("difficulty", level->difficulty);
    reader.Read("regions", level->regionCount);
    return level;
}

std::optional<CategoryData> ReadCategory(const SettingsReader& reader) {
    if (!reader.IsObject()) {
        Log::Warning("[GameManager] " + reader.Where() + " is not a category; skipped");
        return std::nullopt;
    }
    CategoryData category;
    reader.Read("displayName", category.displayName);
    const nlohmann::json* levels = reader.List("levels");
    // A category without a level list is still returned, with its name and no levels; nullopt is
    // kept for entries that are not objects.
    if (!levels) {
        return category;
    }
    for (std::size_t i = 0; i < levels->size(); ++i) {
        // The index counts JSON entries, not kept levels, so the place named in a message still
        // matches the file after an earlier entry was skipped.
        const SettingsReader levelReader((*levels)[i],
                                         reader.Where() + " levels[" + std::to_string(i) + "]");
        if (auto level = ReadLevel(levelReader)) {
            category.levels.push_back(std::move(level));
        }
    }
    return category;
}

std::vector<CategoryData> ReadLibrary(const nlohmann::json& json) {
    std::vector<CategoryData> categories;
    const nlohmann::json* list = SettingsReader(json, kLibraryPath).List("categories");
    if (!list) {
        Log::Error("[GameManager] " + kLibraryPath + " lists no categories; the library is empty");
        return categories;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        auto category = ReadCategory(
            SettingsReader((*list)[i], kLibraryPath + " categories[" + std::to_string(i) + "]"));
        if (category) {
            categories.push_back(std::move(*category));
        }
    }
    return categories;
}
}  // namespace

GameManagerSettings GameManagerSettings::Load() {
    GameManagerSettings settings;
    if (auto json = Resources::LoadSettings(kFlowSettingsPath)) {
        const SettingsReader reader(*json, kFlowSettingsPath);
        reader.Read("awardHints", settings.awardHints);
        reader.Read("numLevelsBetweenAds", settings.numLevelsBetweenAds);
    } else {
        Log::Warning("[GameManager] No usable " + kFlowSettingsPath + "; using the defaults");
    }
    if (auto json = Resources::LoadSettings(kLibraryPath)) {
        settings.categories = ReadLibrary(*json);
    } else {
        Log::Error("[GameManager] No usable " + kLibraryPath + "; the library is empty");
    }
    return settings;
}

}  // namespace tessera
