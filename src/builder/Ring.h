#pragma once

#include <vector>

#include "builder/Vec2.h"

namespace tessera {

// A closed outline; the last point connects back to the first. Outer outlines run
// counter-clockwise (y up) and holes clockwise, so the region is always on the left.
using Ring = std::vector<Vec2>;

inline double SignedArea(const Ring& ring) {
    double twice = 0;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        twice += ring[j].x * ring[i].y - ring[i].x * ring[j].y;
    }
    return twice / 2;
}

}  // namespace tessera
