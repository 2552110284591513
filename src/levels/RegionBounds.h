#pragma once

namespace tessera {

// The inclusive pixel rectangle that holds a region.
struct RegionBounds {
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;

    RegionBounds() = default;
    RegionBounds(int minXValue, int minYValue, int maxXValue, int maxYValue)
        : minX(minXValue), maxX(maxXValue), minY(minYValue), maxY(maxYValue) {}

    friend bool operator==(const RegionBounds&, const RegionBounds&) = default;
};

}  // namespace tessera
