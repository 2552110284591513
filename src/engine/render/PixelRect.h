#pragma once

namespace tessera {

// A rectangle of whole pixels, origin at the bottom-left corner of its image.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend constexpr bool operator==(PixelRect, PixelRect) = default;
    bool Empty() const { return width <= 0 || height <= 0; }
};

}  // namespace tessera
