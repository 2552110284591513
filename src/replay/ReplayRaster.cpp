/*
 * Scales the picture to the wanted size and scan-converts each region's triangles into a map of
 * region ids. Regions are filled in file order and a pixel once taken is not overwritten, so that
 * order decides who owns a shared border.
 */
#include "replay/ReplayRaster.h"

#include <algorithm>
#include <cmath>

namespace tessera {

namespace {
struct Point {
    float x = 0;
    float y = 0;
};

// Twice the signed area of a, b, p; the sign tells the side of the line a-b on which p lies.
float Edge(Point a, Point b, Point p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}
}  // namespace

ReplayRaster::ReplayRaster(const LevelFileData& file, int longSide) {
    const int longer = std::max(file.width, file.height);
    // Leaves a size of 0 by 0, which ReplayGifWriter then refuses.
    if (longer <= 0 || longSide <= 0) {
        return;
    }
    // A 1000 by 750 picture at longSide 512 has scale 0.512 and becomes 512 by 384. A very thin
    // one still gets one pixel across.
    const float scale = static_cast<float>(longSide) / static_cast<float>(longer);
    width_ = std::max(1, static_cast<int>(std::lround(static_cast<float>(file.width) * scale)));
    height_ = std::max(1, static_cast<int>(std::lround(static_cast<float>(file.height) * scale)));
    regions_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), -1);
    for (const RegionData& region : file.regions) {
        Fill(region, scale, file.height);
    }
}

void ReplayRaster::Fill(const RegionData& region, float scale, int pictureHeight) {
    const auto& vertices = region.vertices;
    const auto& indices = region.triangles;
    // Picture y grows upward; image rows grow downward.
    const auto toImage = [&](int index) {
        // Vertices are relative to the region's lower corner: with height 100, minY 10, v.y 5 and
        // scale 2, the image y is (100 - 15) * 2 = 170.
        const Vector2& v = vertices[static_cast<std::size_t>(index)];
        return Point{
            (static_cast<float>(region.bounds.minX) + v.x) * scale,
            (static_cast<float>(pictureHeight) - (static_cast<float>(region.bounds.minY) + v.y)) *
                scale};
    };
    const auto valid = [&](int index) {
        return index >= 0 && static_cast<std::size_t>(index) < vertices.size();
    };
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (!valid(indices[i]) || !valid(indices[i + 1]) || !valid(indices[i + 2])) {
            continue;
        }
        const Point a = toImage(indices[i]);
        Point b = toImage(indices[i + 1]);
        Point c = toImage(indices[i + 2]);
        // Gives all triangles one winding, so that inside means non-negative for all three edges.
        if (Edge(a, b, c) < 0) {
            std::swap(b, c);
        }
        const int minX = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
        const int maxX =
            std::min(width_ - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
        const int minY = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
        const int maxY =
            std::min(height_ - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
        for (int y = minY; y <= maxY; ++y) {
            std::int32_t* row = regions_.data() + static_cast<std::size_t>(y) * width_;
            for (int x = minX; x <= maxX; ++x) {
                const Point p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                // Pixels are tested at their centres, and a centre exactly on an edge counts as
                // inside, so neighbouring triangles leave no gap along a shared edge.
                if (row[x] < 0 && Edge(a, b, p) >= 0 && Edge(b, c, p) >= 0 && Edge(c, a, p) >= 0) {
                    row[x] = region.id;
                }
            }
        }
    }
}

}  // namespace tessera
