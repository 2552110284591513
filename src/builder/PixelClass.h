#pragma once

#include <cstdint>

#include "builder/Grid.h"

namespace tessera {

// What one pixel of art is: a fill (its palette index, 0 or more), a line that stays
// uncovered so the black background draws it, or a blank that is drawn white and never numbered.
using PixelClass = std::int16_t;

constexpr PixelClass kLineClass = -1;
constexpr PixelClass kBlankClass = -2;

inline bool IsRegionClass(PixelClass pixelClass) {
    return pixelClass != kLineClass;
}

using ClassMap = Grid<PixelClass>;

}  // namespace tessera
