#pragma once

#include <cstdint>
#include <vector>

#include "builder/Grid.h"

namespace tessera {

// Puts each region's number at its pole of inaccessibility, the inside point farthest from the
// region's edge, read off a distance transform; the distance there is the radius of the largest
// circle that fits inside the region.
class NumberPlacer {
public:
    struct Spot {
        int x = 0;
        int y = 0;
        double radius = 0;
    };

    static std::vector<Spot> Place(const Grid<std::int32_t>& labels, const Grid<float>& distances,
                                   int regionCount);
};

}  // namespace tessera
