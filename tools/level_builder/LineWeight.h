#pragma once

#include "builder/RgbImage.h"

namespace tessera {

// A library tile shows a whole picture in a couple of hundred pixels, where art drawn with
// hairline strokes fades to nothing beside art drawn with bold ones. Art whose lines are
// thinner than a share of its longer side has them widened to that share; art whose lines are
// already as wide keeps them as drawn.
class LineWeight {
public:
    // Lines at least this share of the longer side wide read as lines on a tile.
    static constexpr double kMinWidthShare = 1.0 / 256.0;

    // The usual width of the art's dark strokes in pixels; 0 when it has none.
    static double TypicalWidth(const RgbImage& art);
    // Widens the art's strokes when their usual width is below the share; true when it did.
    static bool Widen(RgbImage& art);
};

}  // namespace tessera
