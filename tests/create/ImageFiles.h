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

// Soft colour fields with a few discs: enough structure for quantising to find regions.
inline TestImage SyntheticPhoto(int width, int height) {
    TestImage image{width, height, {}};
    image.rgb.reserve(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double u = static_cast<double>(x) / width;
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

// A PNG whose header claims `width` x `height` pixels and that holds no pixel data: what a hostile
// or damaged file looks like to a decoder that trusts the header.
inline std::vector<std::uint8_t> PngHeaderOnly(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a,
                                     0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    for (const std::uint32_t value : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            png.push_back(static_cast<std::uint8_t>(value >> shift));
        }
    }
    png.insert(png.end(), {8, 2, 0, 0, 0, 0, 0, 0, 0});
    png.insert(png.end(), {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82});
    return png;
}

}  // namespace tessera::testing
