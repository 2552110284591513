#pragma once

#include <cstdint>
#include <vector>

#include "levels/LevelFileData.h"

namespace tessera {

// A picture's regions rasterised once, on the processor, at a size of our choosing: for every
// pixel the region that covers its centre (the first in file order where regions meet), or -1
// where only the picture's background shows. Every frame of an exported replay is a lookup in
// this map, so a frame costs one pass over its pixels however many triangles the picture has.
class ReplayRaster {
public:
    // The picture scaled so its longer side is `longSide` pixels; rows run top to bottom.
    ReplayRaster(const LevelFileData& file, int longSide);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<std::int32_t>& Regions() const { return regions_; }

private:
    void Fill(const RegionData& region, float scale, int pictureHeight);

    int width_ = 0;
    int height_ = 0;
    std::vector<std::int32_t> regions_;
};

}  // namespace tessera
