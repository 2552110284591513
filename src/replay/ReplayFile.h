#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tessera {

// Where the colouring order of a picture is kept, and its form on disk: one small JSON file per
// picture, {"level_id":"cat01","regions":[3,17,42]}, in the save folder, so erasing all save
// data erases the replays too.
class ReplayFile {
public:
    static std::filesystem::path FolderPath();
    // Only letters, digits, '-' and '_' of the id are kept as they are; every other byte is
    // written as "%XX", so two ids never share a file and no id reaches outside the folder.
    static std::filesystem::path PathFor(const std::string& levelId);

    static std::string ToJson(const std::string& levelId, std::span<const int> regions);
    // Absent when the text is not a replay of that level: broken JSON, another id, or a region
    // list that is not all non-negative whole numbers without repeats.
    static std::optional<std::vector<int>> Parse(const std::string& text,
                                                 const std::string& levelId);
};

}  // namespace tessera
