#pragma once

#include <vector>

#include "engine/runtime/Color.h"
#include "levels/RegionData.h"

namespace tessera {

// The parsed bytes file of a picture: its size, palette and regions (list index == region id).
struct LevelFileData {
    int width = 0;
    int height = 0;
    std::vector<Color> colors;
    std::vector<RegionData> regions;
};

}  // namespace tessera
