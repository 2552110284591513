#pragma once

#include <cstdint>
#include <vector>

#include "builder/Grid.h"
#include "builder/Lab.h"

namespace tessera {

// Cuts a photograph into compact cells of about one size whose edges follow the photo's own
// colour edges (simple linear iterative clustering in CIELAB): the cells are what a photo's
// regions are made of, so a region is never a ragged scatter of pixels that happen to share a
// colour. Every cell is one edge-connected piece.
class Superpixels {
public:
    struct Options {
        int cellArea = 1500;
        // How strongly a cell keeps its round shape against the pull of colour edges, in CIELAB
        // units per cell width.
        float compactness = 18.0f;
        int iterations = 8;
    };

    // Cell ids from 0 to `cellCount` - 1, one per pixel.
    struct Cells {
        Grid<std::int32_t> labels;
        int cellCount = 0;
    };

    static Cells Segment(const Grid<Lab>& photo, const Options& options);
};

}  // namespace tessera
