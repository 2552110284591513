/*
 * Combines the manifest with the build's facts into the settings text and writes it to disk. Order
 * follows the manifest throughout, and ordered_json keeps the keys as inserted, so equal input
 * gives equal text.
 */
#include "level_builder/LibrarySettingsWriter.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include "level_builder/UnlockPrice.h"

namespace tessera {

std::string LibrarySettingsWriter::Json(const LibraryManifest& manifest, const Facts& facts) {
    nlohmann::ordered_json categories = nlohmann::ordered_json::array();
    for (const LibraryManifest::Category& category : manifest.categories) {
        nlohmann::ordered_json levels = nlohmann::ordered_json::array();
        for (const LibraryManifest::Picture& picture : category.pictures) {
            // Starts from the manifest's values; the facts below then overwrite the price or add
            // keys.
            nlohmann::ordered_json level{{"levelFile", "Pictures/" + picture.id},
                                         {"coinsToAward", picture.coinsToAward},
                                         {"locked", picture.locked},
                                         {"coinsToUnlock", picture.coinsToUnlock}};
            const auto found = facts.find(picture.id);
            if (found != facts.end()) {
                // An unlocked picture keeps the manifest's price even when it has facts.
                if (picture.locked) {
                    level["coinsToUnlock"] =
                        UnlockPrice::For(found->second.regions, found->second.difficulty);
                }
                level["regions"] = found->second.regions;
                level["difficulty"] = found->second.difficulty;
            }
            levels.push_back(std::move(level));
        }
        categories.push_back({{"displayName", category.displayName}, {"levels", levels}});
    }
    return nlohmann::ordered_json{{"categories", categories}}.dump(1) + "\n";
}

bool LibrarySettingsWriter::Write(const LibraryManifest& manifest, const Facts& facts,
                                  const std::filesystem::path& path, std::string& error) {
    std::error_code code;
    // The error code is not examined here: if the folder is missing, opening the file fails and
    // the stream check below reports it.
    std::filesystem::create_directories(path.parent_path(), code);
    std::ofstream file(path, std::ios::trunc);
    file << Json(manifest, facts);
    // One check covers a failed open as well as a failed write, since either leaves the stream in
    // a failed state.
    if (!file) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace tessera
