#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/runtime/Color.h"

namespace tessera {

// A colour with 8 bits per channel, the form vertices and pixels carry.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    friend constexpr bool operator==(Color32, Color32) = default;

    static std::uint8_t ToByte(float channel) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
    }
    static Color32 From(Color color) {
        return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    }
    Color ToColor() const { return Color::FromBytes(r, g, b, a); }
    // Channel-wise product, as a tint or a group opacity applies to a vertex.
    Color32 Multiplied(Color factor) const {
        return {ToByte(r / 255.0f * factor.r), ToByte(g / 255.0f * factor.g),
                ToByte(b / 255.0f * factor.b), ToByte(a / 255.0f * factor.a)};
    }
};

}  // namespace tessera
