#pragma once

#include <cstdint>

#include "builder/Grid.h"
#include "builder/Level.h"

namespace tessera {

// Which region covers each pixel centre of a level (-1 for none); where triangles of several
// regions cover a centre the first region in the file wins, as it does for a tap in the game.
class RegionRaster {
public:
    static Grid<std::int32_t> Draw(const Level& level);
    // The same at `scale` times the level's size (its sides rounded), for a smaller view of it.
    static Grid<std::int32_t> Draw(const Level& level, double scale);
};

}  // namespace tessera
