/*
 * Converts between bottom-up pixel rows in memory and PNG bytes, leaving the compression to stb
 * and reversing the row order in both directions. Encoding packs the pixels into a top-down buffer
 * first, while decoding copies stb's rows into a vector that the result owns. A size mismatch or
 * unreadable input is logged and gives an empty result.
 */
#include "engine/render/PngCodec.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/runtime/Log.h"

namespace tessera {

namespace {
void AppendBytes(void* context, void* data, int size) {
    // stb may deliver the file in several pieces, so each call adds to the end of the vector.
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

std::vector<std::uint8_t> PngCodec::Encode(int width, int height, std::span<const Color32> pixels,
                                           bool withAlpha) {
    // The width is widened before multiplying, so the product of a large size does not overflow
    // int.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height) {
        Log::Error("[PngCodec] Cannot encode an image whose pixels do not match its size");
        return {};
    }
    const int channels = withAlpha ? 4 : 3;
    std::vector<std::uint8_t> topDown(static_cast<std::size_t>(width) * height * channels);
    for (int y = 0; y < height; ++y) {
        // With height 3, output row 0 takes pixel row 2.
        const Color32* row = &pixels[static_cast<std::size_t>(height - 1 - y) * width];
        std::uint8_t* out = &topDown[static_cast<std::size_t>(y) * width * channels];
        for (int x = 0; x < width; ++x) {
            *out++ = row[x].r;
            *out++ = row[x].g;
            *out++ = row[x].b;
            if (withAlpha) {
                *out++ = row[x].a;
            }
        }
    }
    std::vector<std::uint8_t> png;
    stbi_write_png_to_func(AppendBytes, &png, width, height, channels, topDown.data(),
                           width * channels);
    return png;
}

std::optional<DecodedImage> PngCodec::Decode(std::span<const std::uint8_t> bytes) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 makes stb expand each image to four bytes per pixel, whatever number of channels
    // it reports.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width,
                                          &height, &channels, 4);
    if (!data) {
        Log::Error(std::string("[PngCodec] Cannot decode the image: ") + stbi_failure_reason());
        return std::nullopt;
    }
    DecodedImage image{width, height, {}};
    image.pixels.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const stbi_uc* row = data + static_cast<std::size_t>(height - 1 - y) * width * 4;
        for (int x = 0; x < width; ++x) {
            image.pixels[static_cast<std::size_t>(y) * width + x] = {
                row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
        }
    }
    // The pixels are copied by now, and the buffer belongs to stb's allocator.
    stbi_image_free(data);
    return image;
}

}  // namespace tessera
