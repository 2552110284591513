#pragma once

#include <vector>

#include "builder/PixelClass.h"
#include "builder/Rgb.h"

namespace tessera {

// Leaves a palette whose colours a player can tell apart. A fill that would pass for the blank
// regions' white becomes blank, one that would pass for the lines' black becomes line, and of
// two fills that pass for one another the less used joins the more used, whose exact colour
// stays.
class PaletteRefiner {
public:
    // For every fill, the class its pixels take: itself, another fill, kBlankClass or kLineClass.
    static std::vector<PixelClass> Refine(const std::vector<Rgb>& fills,
                                          const std::vector<long>& pixelCounts);
    static std::vector<long> CountPixels(const ClassMap& classes, std::size_t fillCount);
    static void Apply(const std::vector<PixelClass>& remap, ClassMap& classes);
};

}  // namespace tessera
