#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "level_builder/LibraryManifest.h"

namespace tessera {

// Writes the library settings the game reads: categories in order, each level with its level
// file, award, lock and price, and what its build found out about it for the library's tiles.
// A locked picture's price follows its size (UnlockPrice); the manifest's price stands only for
// a picture without facts.
class LibrarySettingsWriter {
public:
    struct LevelFacts {
        int regions = 0;
        std::string difficulty;
    };
    // By picture id; a picture without facts is written without them.
    using Facts = std::map<std::string, LevelFacts>;

    static std::string Json(const LibraryManifest& manifest, const Facts& facts);
    static bool Write(const LibraryManifest& manifest, const Facts& facts,
                      const std::filesystem::path& path, std::string& error);
};

}  // namespace tessera
