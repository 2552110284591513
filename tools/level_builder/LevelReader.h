#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "builder/Level.h"

namespace tessera {

// Reads level bytes through the game's own parser, so what the tools check is what the game
// will load.
class LevelReader {
public:
    struct Loaded {
        Level level;
        std::size_t fileBytes = 0;
        std::size_t parsedBytes = 0;
    };

    static bool Read(std::span<const std::uint8_t> bytes, Loaded& out, std::string& error);
    // Takes a bytes file, or a level file whose resources path is resolved against the
    // resource folder its own location implies.
    static bool ReadFile(const std::filesystem::path& path, Loaded& out, std::string& error);
};

}  // namespace tessera
