#pragma once

#include "builder/BuildOptions.h"

namespace tessera {

// How much detail the player asks of a picture made from their own image: how many colours the
// photo is reduced to, and how large the smallest region is (larger regions are quicker to
// colour and easier to tap).
struct OwnPictureDetail {
    enum class RegionSize { Small, Medium, Large };

    static constexpr int kMinColors = 6;
    static constexpr int kMaxColors = 24;
    // The picture's longer side: the library's pictures are made at this size too, so numbers
    // and lines look the same.
    static constexpr int kLongSide = 1024;

    int colors = 12;
    RegionSize regionSize = RegionSize::Medium;

    // Colours clamped into range; the smallest region from the region size.
    BuildOptions ToBuildOptions(int longSide = kLongSide) const;
    // The smallest region area in pixels of a `longSide` picture.
    int MinRegionArea(int longSide) const;
};

}  // namespace tessera
