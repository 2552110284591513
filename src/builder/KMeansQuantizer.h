#pragma once

#include "builder/ArtPalette.h"
#include "builder/RgbImage.h"

namespace tessera {

// Reduces a photograph to a few colours by k-means in CIELAB, so that the colour groups follow
// what the eye sees as different rather than raw RGB distance. Every colour is one the player
// paints, told apart from the others and from the lines' black and the paper's white, so a
// photo gets as many colours as were asked for unless it has fewer that differ.
class KMeansQuantizer {
public:
    struct Options {
        int colors = 24;
        int iterations = 14;
        int maxSamples = 60000;
        // CIEDE2000 every colour keeps from the others, from black and from white.
        float minDifference = 8.0f;
        // Drawn art whose black strokes become lines keeps its black and white as they are; a
        // photograph's darkest and lightest colours are moved to paintable ones.
        bool keepInkAndPaper = false;
    };

    static ArtPalette Quantize(const RgbImage& photo, const Options& options);
};

}  // namespace tessera
