#pragma once

#include <cstdint>
#include <vector>

#include "builder/ClassifiedArt.h"
#include "builder/Grid.h"

namespace tessera {

// The final regions: a label per pixel (-1 for lines), each region's class, and every pixel's
// distance to the nearest line, which places numbers and measures how thick a region is.
class RegionMap {
public:
    struct Options {
        int minArea = 64;
        // Colour regions whose widest inside circle is smaller than this are too thin to tap or
        // number; blank regions, never tapped, only need to be wide enough to draw.
        double minRadius = 2.0;
        double minBlankRadius = 2.0;
    };

    static RegionMap Extract(ClassMap& classes, const Options& options);

    const Grid<std::int32_t>& Labels() const { return labels_; }
    const std::vector<PixelClass>& Classes() const { return classes_; }
    const Grid<float>& Distances() const { return distances_; }
    int Count() const { return static_cast<int>(classes_.size()); }

private:
    bool Label(ClassMap& classes, const Options& options);

    Grid<std::int32_t> labels_;
    std::vector<PixelClass> classes_;
    Grid<float> distances_;
};

}  // namespace tessera
