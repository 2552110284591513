#pragma once

#include <cstdint>
#include <vector>

#include "builder/Rgb.h"

namespace tessera {

struct LevelVertex {
    float x = 0;
    float y = 0;
};

// One region as the level bytes file stores it: inclusive pixel bounds, number centre in picture
// pixels, and a triangle mesh whose vertices are relative to (minX, minY).
struct LevelRegion {
    std::int32_t colorIndex = 0;
    std::int32_t minX = 0;
    std::int32_t minY = 0;
    std::int32_t maxX = 0;
    std::int32_t maxY = 0;
    std::int32_t numberX = 0;
    std::int32_t numberY = 0;
    std::int32_t numberSize = 0;
    std::vector<LevelVertex> vertices;
    std::vector<std::int32_t> triangles;
};

// A whole picture in picture pixel space (y up from the bottom-left corner).
struct Level {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<Rgb> colors;
    std::vector<LevelRegion> regions;
};

}  // namespace tessera
