#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "builder/RgbImage.h"

namespace tessera {

// Reads a PNG or JPEG, puts it on white paper and scales it so its longer side is `longSide`.
// Images are outside input: one whose header claims more than kMaxPixels is refused before any
// pixel is decoded, so a small file cannot ask for gigabytes; a file larger than kMaxFileBytes is
// refused before it is read.
class RasterImageLoader {
public:
    static constexpr long long kMaxPixels = 64LL * 1024 * 1024;
    // A 64-megapixel image stored without compression.
    static constexpr std::uintmax_t kMaxFileBytes = 256ULL * 1024 * 1024;

    static bool Load(const std::string& path, int longSide, RgbImage& out, std::string& error);
    static bool Decode(std::span<const std::uint8_t> bytes, int longSide, RgbImage& out,
                       std::string& error);
};

}  // namespace tessera
