#pragma once

#include "builder/ArtPalette.h"
#include "builder/ColorRules.h"
#include "builder/RgbImage.h"

namespace tessera {

// Reduces a photograph to a few colours by k-means in CIELAB, so that the colour groups follow
// what the eye sees as different rather than raw RGB distance.
class KMeansQuantizer {
public:
    struct Options {
        int colors = 24;
        int iterations = 14;
        int maxSamples = 60000;
        ColorRules rules;
    };

    static ArtPalette Quantize(const RgbImage& photo, const Options& options);
};

}  // namespace tessera
