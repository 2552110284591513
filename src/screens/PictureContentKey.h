#pragma once

#include <cstdint>

namespace tessera {

class LevelData;

// A snapshot's content key for what a picture creator draws for a level: the level and its
// coloured regions, so that a tile renders again when its picture gains a region and not when it
// only scrolls.
std::uint64_t PictureContentKey(LevelData& level);
// What a snapshot's subtree draws with its picture creator cleared.
inline constexpr std::uint64_t kNoPictureKey = 0;

}  // namespace tessera
