#pragma once

namespace tessera {

// Space kept free inside an element's edges.
struct RectOffset {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;

    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
};

}  // namespace tessera
