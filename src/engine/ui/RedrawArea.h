#pragma once

#include <span>
#include <vector>

#include "engine/render/PixelRect.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/Rect.h"

namespace tessera {

// The part of a target that has to be drawn again, as whole-pixel rectangles that may overlap.
// Many small scattered changes stay many small rectangles, which a masked redraw covers in one
// pass at the cost of their own pixels. A rectangle that adds nothing is dropped, two whose union
// costs no more than both are merged, and past kMaxRects the newest joins the rectangle it
// enlarges least.
class RedrawArea {
public:
    static constexpr std::size_t kMaxRects = 1024;

    // The pixels that anything drawn inside the local rectangle can reach once the map places
    // it: those its mapped bounds touch, and one more on every side for the rounding of vertex
    // positions on their way to the rasteriser.
    static PixelRect Covering(const Affine2D& map, const Rect& local);

    void Add(PixelRect rect);
    void Add(const RedrawArea& other);
    void Clear() { rects_.clear(); }
    bool Empty() const { return rects_.empty(); }
    // Keeps what lies inside the bounds only.
    void ClipTo(PixelRect bounds);
    std::span<const PixelRect> Rects() const { return rects_; }
    // The smallest rectangle holding the whole area; empty when the area is.
    PixelRect Bounds() const;

private:
    // Adds without looking at the count.
    void Absorb(PixelRect rect);

    std::vector<PixelRect> rects_;
};

}  // namespace tessera
