#pragma once

#include <array>
#include <memory>

#include "engine/render/Texture.h"
#include "engine/runtime/Color.h"

namespace tessera {

// Shows a repeating pattern in place of the white of an image wherever a key image, laid over
// the image texel for texel, holds the selected value, so that which areas show the pattern
// changes with one number instead of a new drawing. What was drawn over the white in the ink
// colour stays on top of the pattern: a pixel is read as white and ink mixed, and the white's
// part becomes the pattern.
struct PatternKey {
    // Holds a value per texel, red plus 256 times green in bytes; 0 marks no area.
    std::shared_ptr<Texture> key;
    std::shared_ptr<Texture> pattern;
    int selected = 0;
    // From the image's texture coordinates to the pattern's: x' = a x + c y + tx,
    // y' = b x + d y + ty, in the order a, b, c, d, tx, ty.
    std::array<float, 6> toPattern{1, 0, 0, 1, 0, 0};
    Color ink = Color::Black();

    bool Shows() const { return key && pattern && selected > 0; }

    friend bool operator==(const PatternKey&, const PatternKey&) = default;
};

}  // namespace tessera
