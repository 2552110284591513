#include "RasterImageLoader.h"

#include <stb_image.h>
#include <stb_image_resize.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace tessera {
namespace {

constexpr int kChannels = 4;

struct StbDeleter {
    void operator()(unsigned char* pixels) const { stbi_image_free(pixels); }
};

Rgb OnWhite(const unsigned char* rgba) {
    const int alpha = rgba[3];
    auto blend = [alpha](int c) {
        return static_cast<std::uint8_t>((c * alpha + 255 * (255 - alpha) + 127) / 255);
    };
    return Rgb{blend(rgba[0]), blend(rgba[1]), blend(rgba[2])};
}

}  // namespace

bool RasterImageLoader::Load(const std::string& path, int longSide, RgbImage& out,
                             std::string& error) {
    int width = 0;
    int height = 0;
    int channels = 0;
    std::unique_ptr<unsigned char, StbDeleter> pixels(
        stbi_load(path.c_str(), &width, &height, &channels, kChannels));
    if (!pixels) {
        error = std::string("not a readable image: ") + stbi_failure_reason();
        return false;
    }
    const double scale = static_cast<double>(longSide) / std::max(width, height);
    const int outWidth = std::max(1, static_cast<int>(std::lround(width * scale)));
    const int outHeight = std::max(1, static_cast<int>(std::lround(height * scale)));
    std::vector<unsigned char> resized(static_cast<std::size_t>(outWidth) * outHeight * kChannels);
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
