#pragma once

#include "builder/ArtPalette.h"
#include "builder/ColorRules.h"
#include "builder/RgbImage.h"

namespace tessera {

// Finds the flat fills of drawn art: colours that cover solid patches of pixels, with
// near-identical ones merged so anti-aliasing and slight tints do not multiply the palette.
class FillPaletteExtractor {
public:
    struct Options {
        float mergeDistance = 6.0f;
        int maxColors = 40;
        int minPatchPixels = 32;
        ColorRules rules;
    };

    struct Result {
        ArtPalette palette;
        // Share of the art's pixels that match some palette colour closely: low for photos and
        // heavy gradients, which then need quantising instead.
        double coverage = 0;
    };

    static Result Extract(const RgbImage& art, const Options& options);
};

}  // namespace tessera
