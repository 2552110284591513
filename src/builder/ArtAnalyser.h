#pragma once

#include <vector>

#include "builder/BuildOptions.h"
#include "builder/ClassifiedArt.h"
#include "builder/Rgb.h"
#include "builder/RgbImage.h"

namespace tessera {

// Sees art as classes: its fill colours (or, for a photograph, quantised colours), lines and
// blank paper, with a palette a player can tell apart.
class ArtAnalyser {
public:
    struct Analysis {
        ClassifiedArt classified;
        std::vector<Rgb> fills;
        bool photographic = false;
    };

    static Analysis Analyse(const RgbImage& art, const BuildOptions& options, int minArea);
    // The smallest region area the options ask for, or one that scales with the art's size.
    static int MinRegionArea(const RgbImage& art, const BuildOptions& options);
    // Art scale against the 1024-pixel reference the builder's constants are tuned for.
    static double Scale(const RgbImage& art);
};

}  // namespace tessera
