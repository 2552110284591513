#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace tessera::testing {

// What the game left on disk, read the way the game reads it.
struct SavedFiles {
    // The JSON object a save file holds once unscrambled; empty when it is unreadable.
    static std::optional<nlohmann::json> Read(const std::filesystem::path& file);
    // Every file under the folder with its bytes, by path relative to the folder.
    static std::map<std::string, std::string> Contents(const std::filesystem::path& folder);
};

}  // namespace tessera::testing
