#pragma once

#include <algorithm>
#include <span>

namespace tessera {

// A rectangle of whole pixels, origin at the bottom-left corner of its image.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend constexpr bool operator==(PixelRect, PixelRect) = default;
    bool Empty() const { return width <= 0 || height <= 0; }
    bool Contains(PixelRect inner) const {
        return inner.x >= x && inner.y >= y && inner.x + inner.width <= x + width &&
               inner.y + inner.height <= y + height;
    }

    // Empty where the two do not overlap.
    static PixelRect Intersection(PixelRect a, PixelRect b) {
        const int x0 = std::max(a.x, b.x);
        const int y0 = std::max(a.y, b.y);
        const int x1 = std::min(a.x + a.width, b.x + b.width);
        const int y1 = std::min(a.y + a.height, b.y + b.height);
        return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
    }
    // The smallest rectangle holding every area that is not empty.
    static PixelRect Bounds(std::span<const PixelRect> areas) {
        PixelRect bounds;
        for (const PixelRect& area : areas) {
            if (area.Empty()) {
                continue;
            }
            if (bounds.Empty()) {
                bounds = area;
                continue;
            }
            const int x0 = std::min(bounds.x, area.x);
            const int y0 = std::min(bounds.y, area.y);
            const int x1 = std::max(bounds.x + bounds.width, area.x + area.width);
            const int y1 = std::max(bounds.y + bounds.height, area.y + area.height);
            bounds = {x0, y0, x1 - x0, y1 - y0};
        }
        return bounds;
    }
};

}  // namespace tessera
