#pragma once

#include <vector>

#include "builder/ClassifiedArt.h"
#include "builder/Rgb.h"
#include "builder/RgbImage.h"

namespace tessera {

// Makes a photograph's regions: the photo is cut into superpixels of about the region size the
// player chose, cells too small or narrow to tap join their most similar neighbour, the palette
// is quantised from the cells' own colours and every cell takes its nearest colour. Neighbouring
// cells of one colour join until a region would grow past its size, and the cells still apart
// keep a line between them, so a wall or the sky becomes several regions rather than one that
// takes half the picture, and every colour of the palette keeps at least one region.
class PhotoSegmenter {
public:
    // No region grows past this share of the photo by joining its neighbours.
    static constexpr double kMaxRegionShare = 0.15;

    struct Options {
        int colors = 24;
        int minRegionArea = 64;
        // How far a region's deepest pixel centre must lie from every other region, lines
        // included, for the region to be tapped.
        double minFillDepth = 0;
        // The depth a region keeps once the gaps between differently coloured regions are open.
        double minTapDepth = 0;
    };

    struct Result {
        ClassifiedArt classified;
        std::vector<Rgb> fills;
    };

    static Result Segment(const RgbImage& photo, const Options& options);
    // About how large the cells are for these options, in pixels.
    static int CellArea(const Options& options);
};

}  // namespace tessera
