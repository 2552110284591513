#pragma once

#include <cstdint>

#include "builder/Grid.h"
#include "builder/Triangulator.h"

namespace tessera {

// The safe way to mesh a region: two triangles per horizontal run of its pixels. Exact but
// stepped; used only for an outline the ear clipper could not take.
class PixelRunTriangulator {
public:
    static Triangulator::Mesh Triangulate(const Grid<std::int32_t>& labels, std::int32_t region);
};

}  // namespace tessera
