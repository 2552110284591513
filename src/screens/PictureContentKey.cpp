/*
 * Hashes the level's address, then its coloured regions in stored order; because of the address, a
 * key means nothing in another run.
 */
#include "screens/PictureContentKey.h"

#include "engine/runtime/ContentHash.h"
#include "levels/LevelData.h"

namespace tessera {

std::uint64_t PictureContentKey(LevelData& level) {
    ContentHash hash;
    hash.Add(reinterpret_cast<std::uintptr_t>(&level));
    for (int region : level.LevelSaveData().coloredRegions) {
        hash.Add(static_cast<std::uint64_t>(region));
    }
    return hash.Value();
}

}  // namespace tessera
