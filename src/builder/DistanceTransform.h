#pragma once

#include <cstdint>

#include "builder/Grid.h"

namespace tessera {

// Exact Euclidean distance from every pixel centre to the nearest source pixel centre, with the
// area outside the grid counting as source (a region ends at the picture's edge).
class DistanceTransform {
public:
    static Grid<float> Compute(const Grid<std::uint8_t>& sources);
};

}  // namespace tessera
