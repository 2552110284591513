#pragma once

#include <algorithm>

#include "engine/runtime/Vector2.h"

namespace tessera {

// How every view of a picture fits it into a frame: one uniform scale that shrinks the picture
// to fit and never enlarges it beyond one frame unit per picture pixel.
struct PictureFit {
    // A picture without a size (a broken level file) has nothing to fit and keeps scale 1.
    static float Scale(Vector2 frame, int width, int height) {
        if (width <= 0 || height <= 0) {
            return 1.0f;
        }
        const float fit =
            std::min(frame.x / static_cast<float>(width), frame.y / static_cast<float>(height));
        return std::clamp(fit, 0.0f, 1.0f);
    }
};

}  // namespace tessera
