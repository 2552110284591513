#pragma once

#include <span>

#include "engine/runtime/Vector2.h"
#include "levels/RegionBounds.h"

namespace tessera {

// One colourable area of a picture. Vertices are relative to the bounds' lower-left corner; the
// number position is absolute, in picture pixels with y upward. The mesh lists are views into the
// storage of the LevelFileData that holds the region.
struct RegionData {
    int id = 0;
    // Negative: never coloured, never numbered, never counted toward completion.
    int colorIndex = 0;
    RegionBounds bounds;
    int numberX = 0;
    int numberY = 0;
    int numberSize = 0;
    std::span<const Vector2> vertices;
    std::span<const int> triangles;
};

}  // namespace tessera
