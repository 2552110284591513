/*
 * Decodes a raster image, scales it to the wanted longer side and flattens its transparency onto
 * white. Load checks the file's size and reads it whole, then Decode checks the dimensions in the
 * header before any pixels are unpacked, resizes with alpha still present, and blends each pixel
 * while copying. The rows are turned over on the way, so row 0 of the result is the bottom of the
 * image. The output is assigned only after decoding and scaling have succeeded; each failure
 * returns false with a message.
 */
#include "RasterImageLoader.h"

#include <stb_image.h>
#include <stb_image_resize.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace tessera {
namespace {

constexpr int kChannels = 4;

// stb allocates the pixels, so they have to go back through its own free function, not delete.
struct StbDeleter {
    void operator()(unsigned char* pixels) const { stbi_image_free(pixels); }
};

Rgb OnWhite(const unsigned char* rgba) {
    const int alpha = rgba[3];
    // Adding 127 before the division rounds to nearest: black at alpha 128 gives (0 + 32385 + 127)
    // / 255 = 127, and alpha 0 gives pure white, 255.
    auto blend = [alpha](int c) {
        return static_cast<std::uint8_t>((c * alpha + 255 * (255 - alpha) + 127) / 255);
    };
    return Rgb{blend(rgba[0]), blend(rgba[1]), blend(rgba[2])};
}

}  // namespace

bool RasterImageLoader::Load(const std::string& path, int longSide, RgbImage& out,
                             std::string& error) {
    // With an error code, a missing file is reported through the return value instead of an
    // exception.
    std::error_code code;
    const std::uintmax_t size = std::filesystem::file_size(path, code);
    if (code) {
        error = "cannot open the file";
        return false;
    }
    if (size > kMaxFileBytes) {
        error = "the file is larger than " + std::to_string(kMaxFileBytes / (1024 * 1024)) +
                " MB, too large to read";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open the file";
        return false;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    return Decode(bytes, longSide, out, error);
}

bool RasterImageLoader::Decode(std::span<const std::uint8_t> bytes, int longSide, RgbImage& out,
                               std::string& error) {
    // stb takes the length as an int, so this bound keeps the cast below from overflowing.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "not a readable image: empty or too large a file";
        return false;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
        error = std::string("not a readable image: ") + stbi_failure_reason();
        return false;
    }
    // The product is taken as long long, since 50000 x 50000 would overflow a 32-bit int.
    if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > kMaxPixels) {
        error = "the image is " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels; at most " + std::to_string(kMaxPixels / (1024 * 1024)) +
                " megapixels can be read";
        return false;
    }
    // Asking for four channels gives every pixel an alpha byte, whatever the file holds;
    // `channels` receives the file's own count.
    std::unique_ptr<unsigned char, StbDeleter> pixels(
        stbi_load_from_memory(data, length, &width, &height, &channels, kChannels));
    if (!pixels) {
        error = std::string("not a readable image: ") + stbi_failure_reason();
        return false;
    }
    // A 4000 x 3000 image with a longer side of 1000 scales by 0.25 to 1000 x 750. The floor of 1
    // keeps a very thin image from rounding to no pixels: 5000 x 2 would otherwise become 1000 x
    // 0.
    const double scale = static_cast<double>(longSide) / std::max(width, height);
    const int outWidth = std::max(1, static_cast<int>(std::lround(width * scale)));
    const int outHeight = std::max(1, static_cast<int>(std::lround(height * scale)));
    std::vector<unsigned char> resized(static_cast<std::size_t>(outWidth) * outHeight * kChannels);
    // A stride of 0 tells stb that the rows are tightly packed, which the offset computed below
    // relies on.
    if (!stbir_resize_uint8(pixels.get(), width, height, 0, resized.data(), outWidth, outHeight, 0,
                            kChannels)) {
        error = "the image cannot be scaled";
        return false;
    }
    out = RgbImage(outWidth, outHeight);
    for (int row = 0; row < outHeight; ++row) {
        for (int x = 0; x < outWidth; ++x) {
            const std::size_t offset = (static_cast<std::size_t>(row) * outWidth + x) * kChannels;
            out.At(x, outHeight - 1 - row) = OnWhite(&resized[offset]);
        }
    }
    return true;
}

}  // namespace tessera
