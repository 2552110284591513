#pragma once

#include "builder/Grid.h"
#include "builder/Rgb.h"

namespace tessera {

// Opaque art in picture pixel space: row 0 is the bottom row of the picture.
using RgbImage = Grid<Rgb>;

}  // namespace tessera
