#include "LibrarySettingsWriter.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace tessera {

std::string LibrarySettingsWriter::Json(const LibraryManifest& manifest) {
    nlohmann::ordered_json categories = nlohmann::ordered_json::array();
    for (const LibraryManifest::Category& category : manifest.categories) {
        nlohmann::ordered_json levels = nlohmann::ordered_json::array();
        for (const LibraryManifest::Picture& picture : category.pictures) {
            levels.push_back({{"levelFile", "Pictures/" + picture.id},
                              {"coinsToAward", picture.coinsToAward},
                              {"locked", picture.locked},
                              {"coinsToUnlock", picture.coinsToUnlock}});
        }
        categories.push_back({{"displayName", category.displayName}, {"levels", levels}});
    }
    return nlohmann::ordered_json{{"categories", categories}}.dump(1) + "\n";
}

bool LibrarySettingsWriter::Write(const LibraryManifest& manifest,
                                  const std::filesystem::path& path, std::string& error) {
    std::error_code code;
    std::filesystem::create_directories(path.parent_path(), code);
    std::ofstream file(path, std::ios::trunc);
    file << Json(manifest);
    if (!file) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace tessera
