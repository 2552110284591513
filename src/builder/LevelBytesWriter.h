#pragma once

#include <cstdint>
#include <vector>

#include "builder/Level.h"

namespace tessera {

// Encodes a level as the game reads it: consecutive little-endian 4-byte fields, no header.
class LevelBytesWriter {
public:
    static std::vector<std::uint8_t> Write(const Level& level);
};

}  // namespace tessera
