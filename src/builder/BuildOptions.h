#pragma once

#include <cstdint>

namespace tessera {

struct BuildOptions {
    enum class Palette { Auto, Fills, Photo };

    // Longer side of the picture in pixels.
    int longSide = 1024;
    // Smallest region in pixels; 0 picks one that scales with the picture size.
    int minRegionArea = 0;
    Palette palette = Palette::Auto;
    int photoColors = 24;
    // About how many stained-glass panes to cut the art's colour areas into first; 0 keeps the
    // art as it is.
    int facets = 0;
    std::uint64_t facetSeed = 1;
    // Raster art may draw its lines as thick strokes of a dark colour (a scanned page, an emoji
    // exported to PNG, lines gone grey in a JPEG); such strokes become lines instead of regions.
    // Off for vector art, whose lines are exactly black and found as lines already.
    bool strokesAreLines = false;
    // Large flat fills of drawn art are cut into lit, body, shadow and rim bands.
    bool shading = false;
};

}  // namespace tessera
