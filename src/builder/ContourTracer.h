#pragma once

#include <cstdint>
#include <vector>

#include "builder/Grid.h"
#include "builder/Ring.h"

namespace tessera {

// Follows the pixel edges around every region of a label grid (y up). Each region gets its
// outer outline first, then its holes; every step of one pixel is a point, corners included.
// The labels must be free of regions that touch themselves at a single corner.
class ContourTracer {
public:
    static std::vector<std::vector<Ring>> Trace(const Grid<std::int32_t>& labels, int regionCount);
};

}  // namespace tessera
