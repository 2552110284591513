/*
 * Paints a level's triangles into a grid of region indices, testing pixel centres at the output's
 * resolution. Draw scales each vertex and ScanTriangle turns each triangle into one span of
 * columns per row.
 */
#include "builder/RegionRaster.h"

#include <algorithm>
#include <cmath>

namespace tessera {
namespace {

struct Point {
    double x;
    double y;
};

// Fills the pixels whose centres lie inside the triangle (edges included), row by row.
template <typename Visit>
void ScanTriangle(Point a, Point b, Point c, int width, int height, Visit visit) {
    const double minY = std::min({a.y, b.y, c.y});
    const double maxY = std::max({a.y, b.y, c.y});
    // Row r has its centre at r + 0.5. For a triangle from y = 1.2 to 3.4 this gives rows
    // ceil(0.7) = 1 to floor(2.9) = 2, with centres 1.5 and 2.5. The columns below are found the
    // same way.
    const int rowFirst = std::max(0, static_cast<int>(std::ceil(minY - 0.5)));
    const int rowLast = std::min(height - 1, static_cast<int>(std::floor(maxY - 0.5)));
    const Point edges[3][2] = {{a, b}, {b, c}, {c, a}};
    for (int row = rowFirst; row <= rowLast; ++row) {
        const double y = row + 0.5;
        double left = 1e30;
        double right = -1e30;
        for (const auto& edge : edges) {
            const Point p = edge[0];
            const Point q = edge[1];
            if ((p.y <= y && y <= q.y) || (q.y <= y && y <= p.y)) {
                // A level edge lying exactly on the row's centre line adds both its ends; the
                // formula for sloped edges would divide by zero.
                if (p.y == q.y) {
                    left = std::min({left, p.x, q.x});
                    right = std::max({right, p.x, q.x});
                } else {
                    const double x = p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y);
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        const int first = std::max(0, static_cast<int>(std::ceil(left - 0.5)));
        const int last = std::min(width - 1, static_cast<int>(std::floor(right - 0.5)));
        for (int column = first; column <= last; ++column) {
            visit(column, row);
        }
    }
}

}  // namespace

Grid<std::int32_t> RegionRaster::Draw(const Level& level) {
    return Draw(level, 1.0);
}

Grid<std::int32_t> RegionRaster::Draw(const Level& level, double scale) {
    const auto side = [scale](std::int32_t pixels) {
        // Halves round away from zero, so a side of 101 at scale 0.5 becomes 51.
        return std::max(0, static_cast<int>(std::lround(pixels * scale)));
    };
    Grid<std::int32_t> owners(side(level.width), side(level.height), -1);
    // Regions are painted from last to first, so where they overlap the lowest index is written
    // last and stays.
    for (int r = static_cast<int>(level.regions.size()) - 1; r >= 0; --r) {
        const LevelRegion& region = level.regions[r];
        auto at = [&](std::int32_t index) {
            const LevelVertex& v = region.vertices[index];
            // Vertices are stored relative to the region's own minX and minY.
            return Point{(region.minX + static_cast<double>(v.x)) * scale,
                         (region.minY + static_cast<double>(v.y)) * scale};
        };
        for (std::size_t i = 0; i + 2 < region.triangles.size(); i += 3) {
            ScanTriangle(at(region.triangles[i]), at(region.triangles[i + 1]),
                         at(region.triangles[i + 2]), owners.Width(), owners.Height(),
                         [&](int x, int y) { owners.At(x, y) = r; });
        }
    }
    return owners;
}

}  // namespace tessera
