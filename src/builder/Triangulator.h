#pragma once

#include <vector>

#include "builder/Ring.h"

namespace tessera {

// Ear clipping for a polygon with holes. Each hole is first joined to the outline by a bridge
// (a cut from its rightmost point to a visible outline point), giving one outline that touches
// itself along the cuts; ears are then clipped, with a bucket grid so the test "does any other
// point lie in this ear" stays local.
class Triangulator {
public:
    struct Mesh {
        std::vector<Vec2> vertices;
        std::vector<int> indices;
    };

    // rings[0] is the outer outline (counter-clockwise), the rest are holes (clockwise).
    // Returns false when the outline cannot be triangulated (it crosses itself).
    static bool Triangulate(const std::vector<Ring>& rings, Mesh& mesh);
};

}  // namespace tessera
