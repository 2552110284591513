#pragma once

#include <stb_image_write.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tessera::testing {

// Pixels top row first, three bytes each.
struct TestImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

// Soft colour fields with a few discs: enough structure for quantising to find regions. Mirrored,
// the same fields and discs lie elsewhere: another image of the same size.
inline TestImage SyntheticPhoto(int width, int height, bool mirrored = false) {
    TestImage image{width, height, {}};
    image.rgb.reserve(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double u = static_cast<double>(mirrored ? width - 1 - x : x) / width;
            const double v = static_cast<double>(y) / height;
            const bool disc =
                std::hypot(u - 0.3, v - 0.35) < 0.18 || std::hypot(u - 0.7, v - 0.65) < 0.14;
            const auto r = static_cast<std::uint8_t>(disc ? 220 : 60 + 150 * u);
            const auto g = static_cast<std::uint8_t>(disc ? 60 : 90 + 120 * v);
            const auto b = static_cast<std::uint8_t>(disc ? 50 : 200 - 120 * u * v);
            image.rgb.insert(image.rgb.end(), {r, g, b});
        }
    }
    return image;
}

inline void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

inline void WritePng(const std::filesystem::path& file, const TestImage& image) {
    stbi_write_png(file.string().c_str(), image.width, image.height, 3, image.rgb.data(),
                   image.width * 3);
}

inline void WriteJpeg(const std::filesystem::path& file, const TestImage& image) {
    stbi_write_jpg(file.string().c_str(), image.width, image.height, 3, image.rgb.data(), 90);
}

// The CRC-32 a PNG chunk ends with, over its type and data.
inline std::uint32_t PngCrc(const std::uint8_t* bytes, std::size_t size) {
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

inline void PushBigEndian(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// A JPEG file's bytes.
inline std::vector<std::uint8_t> JpegBytes(const TestImage& image) {
    std::vector<std::uint8_t> jpeg;
    stbi_write_jpg_to_func(
        [](void* context, void* data, int size) {
            auto* out = static_cast<std::vector<std::uint8_t>*>(context);
            const auto* bytes = static_cast<const std::uint8_t*>(data);
            out->insert(out->end(), bytes, bytes + size);
        },
        &jpeg, image.width, image.height, 3, image.rgb.data(), 90);
    return jpeg;
}

// A PNG file's bytes.
inline std::vector<std::uint8_t> PngBytes(const TestImage& image) {
    std::vector<std::uint8_t> png;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* out = static_cast<std::vector<std::uint8_t>*>(context);
            const auto* bytes = static_cast<const std::uint8_t*>(data);
            out->insert(out->end(), bytes, bytes + size);
        },
        &png, image.width, image.height, 3, image.rgb.data(), image.width * 3);
    return png;
}

// A PNG whose header claims `width` x `height` pixels and that holds no pixel data: what a hostile
// or damaged file looks like to a decoder that trusts the header.
inline std::vector<std::uint8_t> PngHeaderOnly(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a,
                                     0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    PushBigEndian(png, width);
    PushBigEndian(png, height);
    png.insert(png.end(), {8, 2, 0, 0, 0});
    // From the chunk's type to the end of its data.
    constexpr std::size_t kTypeAt = 12;
    PushBigEndian(png, PngCrc(png.data() + kTypeAt, png.size() - kTypeAt));
    // An image data chunk with no data: a decoder learns the size, then finds no pixels.
    const std::uint8_t idat[] = {'I', 'D', 'A', 'T'};
    png.insert(png.end(), {0, 0, 0, 0, 'I', 'D', 'A', 'T'});
    PushBigEndian(png, PngCrc(idat, sizeof idat));
    png.insert(png.end(), {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82});
    return png;
}

}  // namespace tessera::testing
