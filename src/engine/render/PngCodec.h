#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/Color32.h"

namespace tessera {

// Pixels as textures keep them: rows from the bottom of the image up.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
};

// PNG files to and from bottom-up pixel rows (PNG itself stores the top row first).
class PngCodec {
public:
    static std::vector<std::uint8_t> Encode(int width, int height, std::span<const Color32> pixels,
                                            bool withAlpha);
    static std::optional<DecodedImage> Decode(std::span<const std::uint8_t> bytes);
};

}  // namespace tessera
