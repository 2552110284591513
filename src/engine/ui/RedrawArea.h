#pragma once

#include <span>
#include <vector>

#include "engine/render/PixelRect.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/Rect.h"

namespace tessera {

// The part of a target that has to be drawn again, as a few whole-pixel rectangles. Rectangles
// that overlap or touch are merged, and past a handful every rectangle is merged into one, so a
// redraw costs a few scissored passes at most.
class RedrawArea {
public:
    static constexpr std::size_t kMaxRects = 4;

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

private:
    std::vector<PixelRect> rects_;
};

}  // namespace tessera
