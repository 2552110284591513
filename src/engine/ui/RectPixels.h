/*
 * Converts between float rectangles and whole-pixel ones.
 */
#pragma once

#include <cmath>

#include "engine/render/PixelRect.h"
#include "engine/ui/Rect.h"

namespace tessera {

// The smallest whole-pixel rectangle that covers `rect`.
inline PixelRect ToPixels(const Rect& rect) {
    // Floor is needed because a plain cast rounds toward zero, turning -0.5 into 0 instead of -1.
    // An x of 1.2 with width 2.5 covers pixels 1 up to 4, so the width is 3.
    const int x0 = static_cast<int>(std::floor(rect.x));
    const int y0 = static_cast<int>(std::floor(rect.y));
    const int x1 = static_cast<int>(std::ceil(rect.XMax()));
    const int y1 = static_cast<int>(std::ceil(rect.YMax()));
    return {x0, y0, x1 - x0, y1 - y0};
}

inline Rect FromPixels(const PixelRect& rect) {
    return {static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.width),
            static_cast<float>(rect.height)};
}

}  // namespace tessera
