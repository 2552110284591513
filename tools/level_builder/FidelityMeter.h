#pragma once

#include "builder/Level.h"
#include "builder/PixelClass.h"

namespace tessera {

// How faithfully a fully coloured level reproduces its art: the share of the art's pixels whose
// class (line, blank or which colour) the level draws the same. Pixels on an edge of the art,
// where anti-aliasing makes the class a matter of degree and where the level's thin gaps
// between colours run, are left out.
class FidelityMeter {
public:
    // `expected` holds line/blank classes or the level's colour indices.
    static double Measure(const Level& level, const ClassMap& expected);
};

}  // namespace tessera
