/*
 * Sorts pixel rectangles into a grid of cells and tests triangles against the few rectangles near
 * them. Set rebuilds the grid from scratch, so one mask can be reused for other areas. Reaches
 * then narrows the work in stages: the bounds of the grid, the cells under the triangle's bounds,
 * and last the exact test in Overlaps. With no rectangles left, nothing is reached.
 */
#include "engine/render/AreaMask.h"

#include <algorithm>
#include <cmath>

namespace tessera {

namespace {
// The grid never needs more than this many cells a side; farther positions fall on its edge.
constexpr float kFarthest = 1.0e7f;

float Cross(Vector2 origin, Vector2 to, Vector2 point) {
    return (to.x - origin.x) * (point.y - origin.y) - (to.y - origin.y) * (point.x - origin.x);
}
}  // namespace

void AreaMask::Set(std::span<const PixelRect> areas) {
    areas_.clear();
    cellStart_.clear();
    cellAreas_.clear();
    columns_ = rows_ = 0;
    for (const PixelRect& area : areas) {
        if (!area.Empty()) {
            // A rectangle at x 10 and 20 wide is kept as x 9 and 22 wide, so it spans 9 to 31
            // instead of 10 to 30.
            areas_.push_back({area.x - 1, area.y - 1, area.width + 2, area.height + 2});
        }
    }
    if (areas_.empty()) {
        return;
    }
    int x1 = areas_.front().x + areas_.front().width;
    int y1 = areas_.front().y + areas_.front().height;
    originX_ = areas_.front().x;
    originY_ = areas_.front().y;
    for (const PixelRect& area : areas_) {
        originX_ = std::min(originX_, area.x);
        originY_ = std::min(originY_, area.y);
        x1 = std::max(x1, area.x + area.width);
        y1 = std::max(y1, area.y + area.height);
    }
    // Rounded up so that a partly used last cell counts: an extent of 33 pixels takes two columns,
    // one of 32 takes one.
    columns_ = (x1 - originX_ + kCellSize - 1) / kCellSize;
    rows_ = (y1 - originY_ + kCellSize - 1) / kCellSize;
    // Counted first, then filed, so the lists share one array.
    cellStart_.assign(static_cast<std::size_t>(columns_) * rows_ + 1, 0);
    auto forEachCell = [&](const PixelRect& area, auto visit) {
        const int c0 = (area.x - originX_) / kCellSize;
        // The last pixel is inclusive; without the subtraction, a rectangle ending exactly on a
        // cell border would also be filed in the next cell, which may lie outside the grid.
        const int c1 = (area.x + area.width - 1 - originX_) / kCellSize;
        const int r0 = (area.y - originY_) / kCellSize;
        const int r1 = (area.y + area.height - 1 - originY_) / kCellSize;
        for (int row = r0; row <= r1; ++row) {
            for (int column = c0; column <= c1; ++column) {
                visit(static_cast<std::size_t>(row) * columns_ + column);
            }
        }
    };
    for (const PixelRect& area : areas_) {
        // Each count sits one slot late so that the running sum turns it into a start. Counts of
        // 2, 0 and 1 are stored as 0, 2, 0, 1 and become 0, 2, 2, 3: the middle cell is empty and
        // the last one holds entry 2.
        forEachCell(area, [&](std::size_t cell) { ++cellStart_[cell + 1]; });
    }
    for (std::size_t k = 1; k < cellStart_.size(); ++k) {
        cellStart_[k] += cellStart_[k - 1];
    }
    cellAreas_.resize(cellStart_.back());
    // Write positions advance in a copy, since the starts themselves must survive for Reaches.
    std::vector<std::uint32_t> filled(cellStart_.begin(), cellStart_.end() - 1);
    for (std::uint32_t i = 0; i < areas_.size(); ++i) {
        forEachCell(areas_[i], [&](std::size_t cell) { cellAreas_[filled[cell]++] = i; });
    }
}

// Needs a grid of at least one column and a finite position, both of which Reaches checks first.
// Clamping before the cast matters because converting a float outside the range of int is
// undefined.
int AreaMask::Column(float x) const {
    const float cell = std::floor((std::clamp(x, -kFarthest, kFarthest) - originX_) / kCellSize);
    return static_cast<int>(std::clamp(cell, 0.0f, static_cast<float>(columns_ - 1)));
}

int AreaMask::Row(float y) const {
    const float cell = std::floor((std::clamp(y, -kFarthest, kFarthest) - originY_) / kCellSize);
    return static_cast<int>(std::clamp(cell, 0.0f, static_cast<float>(rows_ - 1)));
}

bool AreaMask::Reaches(Vector2 a, Vector2 b, Vector2 c) const {
    if (areas_.empty()) {
        return false;
    }
    // A triangle that cannot be placed is left to the GPU to refuse.
    for (const Vector2 p : {a, b, c}) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            return true;
        }
    }
    const float minX = std::min({a.x, b.x, c.x});
    const float maxX = std::max({a.x, b.x, c.x});
    const float minY = std::min({a.y, b.y, c.y});
    const float maxY = std::max({a.y, b.y, c.y});
    // Column and Row would pull a distant triangle onto the border cells, so it is turned away
    // here. Merely touching the border does not count as missing.
    if (maxX < originX_ || maxY < originY_ || minX > originX_ + columns_ * kCellSize ||
        minY > originY_ + rows_ * kCellSize) {
        return false;
    }
    const int c0 = Column(minX);
    const int c1 = Column(maxX);
    const int r0 = Row(minY);
    const int r1 = Row(maxY);
    for (int row = r0; row <= r1; ++row) {
        for (int column = c0; column <= c1; ++column) {
            const std::size_t cell = static_cast<std::size_t>(row) * columns_ + column;
            for (std::uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
                if (Overlaps(areas_[cellAreas_[k]], a, b, c)) {
                    return true;
                }
            }
        }
    }
    return false;
}

// Separated when the bounds miss each other or one edge of the triangle has the whole rectangle
// on its outer side.
bool AreaMask::Overlaps(const PixelRect& area, Vector2 a, Vector2 b, Vector2 c) {
    const auto x0 = static_cast<float>(area.x);
    const auto y0 = static_cast<float>(area.y);
    const auto x1 = static_cast<float>(area.x + area.width);
    const auto y1 = static_cast<float>(area.y + area.height);
    if (std::max({a.x, b.x, c.x}) < x0 || std::min({a.x, b.x, c.x}) > x1 ||
        std::max({a.y, b.y, c.y}) < y0 || std::min({a.y, b.y, c.y}) > y1) {
        return false;
    }
    const float turn = Cross(a, b, c);
    // A triangle without area has no inner side to compare with, so overlapping bounds are enough
    // to count it as reaching.
    if (turn == 0) {
        return true;
    }
    const Vector2 corners[] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    const Vector2 edges[][2] = {{a, b}, {b, c}, {c, a}};
    for (const auto& edge : edges) {
        bool allOutside = true;
        for (const Vector2 corner : corners) {
            // Multiplying by the triangle's own turn makes outside negative for either winding.
            // For (0,0), (10,0), (0,10) the turn is 100; a rectangle from 8 to 12 on both axes
            // passes the bounds test, but its nearest corner (8,8) gives -60 against the slanted
            // edge, and the other corners are negative too. A corner exactly on an edge gives 0
            // and keeps the rectangle.
            if (Cross(edge[0], edge[1], corner) * turn >= 0) {
                allOutside = false;
                break;
            }
        }
        if (allOutside) {
            return false;
        }
    }
    return true;
}

}  // namespace tessera
