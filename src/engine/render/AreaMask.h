#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/PixelRect.h"
#include "engine/runtime/Vector2.h"

namespace tessera {

// Answers quickly whether a triangle can reach any of a set of pixel rectangles, so that a redraw
// limited to those rectangles leaves out the triangles that cannot. The rectangles are filed by
// the square cells they touch, and a triangle is tested against those of the cells under it. The
// answer errs on the side of drawing: a triangle within a pixel of a rectangle reaches it, since
// vertex positions reach the rasteriser rounded.
class AreaMask {
public:
    static constexpr int kCellSize = 32;

    void Set(std::span<const PixelRect> areas);
    bool Empty() const { return areas_.empty(); }
    bool Reaches(Vector2 a, Vector2 b, Vector2 c) const;

private:
    // Whole cells at or below a pixel, and within the grid.
    int Column(float x) const;
    int Row(float y) const;
    static bool Overlaps(const PixelRect& area, Vector2 a, Vector2 b, Vector2 c);

    // The rectangles, each a pixel larger on every side.
    std::vector<PixelRect> areas_;
    int originX_ = 0;
    int originY_ = 0;
    int columns_ = 0;
    int rows_ = 0;
    // The rectangles of cell k are cellAreas_[cellStart_[k]] up to cellAreas_[cellStart_[k + 1]].
    std::vector<std::uint32_t> cellStart_;
    std::vector<std::uint32_t> cellAreas_;
};

}  // namespace tessera
