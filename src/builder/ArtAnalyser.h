#pragma once

#include <vector>

#include "builder/BuildOptions.h"
#include "builder/ClassifiedArt.h"
#include "builder/Rgb.h"
#include "builder/RgbImage.h"

namespace tessera {

// Sees art as classes: its fill colours (or, for a photograph, regions cut from it in quantised
// colours), lines and blank paper, with a palette a player can tell apart.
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
    // Depth, from pixel centres to the nearest line pixel centre, a colour region's deepest pixel
    // needs to be tapped and numbered.
    static double TapDepth(const RgbImage& art);
    // The depth a fill needs before the gaps between fills are opened.
    static double FillDepth(const RgbImage& art);
    // Art scale against the 1024-pixel reference the builder's constants are tuned for.
    static double Scale(const RgbImage& art);
};

}  // namespace tessera
