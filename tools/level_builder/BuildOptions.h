#pragma once

namespace tessera {

struct BuildOptions {
    enum class Palette { Auto, Fills, Photo };

    // Longer side of the picture in pixels.
    int longSide = 1024;
    // Smallest region in pixels; 0 picks one that scales with the picture size.
    int minRegionArea = 0;
    Palette palette = Palette::Auto;
    int photoColors = 24;
};

}  // namespace tessera
