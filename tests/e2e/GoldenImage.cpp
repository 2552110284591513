/*
 * Compares rendered screens with stored PNG files or with each other. Both ways halve the screen
 * first and end in Compare, which forgives small colour differences and a small share of differing
 * pixels. Stored images are already at half size, so they are not halved again.
 */
#include "GoldenImage.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/render/PngCodec.h"
#include "engine/render/Texture2D.h"

namespace tessera::testing {

namespace {
constexpr int kChannelTolerance = 24;
// At most one pixel in this many may differ.
constexpr int kDifferingShare = 500;

// A file that cannot be opened gives no bytes rather than an error, and is left for the decoding
// to reject.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Averages each block of 2 x 2 pixels into one. An odd last column or row is dropped: a width of
// 541 gives 270.
DecodedImage Halved(const Texture2D& screen) {
    DecodedImage half{screen.Width() / 2, screen.Height() / 2, {}};
    half.pixels.reserve(static_cast<std::size_t>(half.width) * half.height);
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x) {
            int sum[4] = {};
            for (const auto& [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
                const Color32 p = screen.GetPixel(2 * x + dx, 2 * y + dy);
                sum[0] += p.r;
                sum[1] += p.g;
                sum[2] += p.b;
                sum[3] += p.a;
            }
            // Adding 2 before dividing by 4 rounds to the nearest value: a sum of 10 gives 3, not
            // 2.
            half.pixels.push_back({static_cast<std::uint8_t>((sum[0] + 2) / 4),
                                   static_cast<std::uint8_t>((sum[1] + 2) / 4),
                                   static_cast<std::uint8_t>((sum[2] + 2) / 4),
                                   static_cast<std::uint8_t>((sum[3] + 2) / 4)});
        }
    }
    return half;
}
::testing::AssertionResult Compare(const DecodedImage& screen, const DecodedImage& expected,
                                   const std::string& expectedName) {
    // Checked first, because the loop below indexes both images with the same count.
    if (expected.width != screen.width || expected.height != screen.height) {
        return ::testing::AssertionFailure()
               << expectedName << " is " << expected.width << " x " << expected.height
               << ", the screen halved " << screen.width << " x " << screen.height;
    }
    int differing = 0;
    for (std::size_t i = 0; i < screen.pixels.size(); ++i) {
        const Color32 a = expected.pixels[i];
        const Color32 b = screen.pixels[i];
        // The worst of red, green and blue decides and alpha is ignored: a difference of 24
        // passes, 25 counts.
        const int worst = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        differing += worst > kChannelTolerance;
    }
    // A 540 x 960 screen halves to 129600 pixels, so the limit is 259: 258 differing pixels pass,
    // 259 fail.
    if (differing >= screen.width * screen.height / kDifferingShare) {
        return ::testing::AssertionFailure() << differing << " pixels differ from " << expectedName;
    }
    return ::testing::AssertionSuccess();
}
}  // namespace

::testing::AssertionResult GoldenImage::Matches(const Texture2D& screen, const std::string& name) {
    const std::filesystem::path file = std::filesystem::path(TESSERA_GOLDEN_DIR) / (name + ".png");
    const DecodedImage half = Halved(screen);
    // Only the variable's presence counts, whatever its value; the image is then written and
    // nothing is compared.
    if (std::getenv("TESSERA_UPDATE_GOLDEN")) {
        const auto png = PngCodec::Encode(half.width, half.height, half.pixels, false);
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()),
                   static_cast<std::streamsize>(png.size()));
        return ::testing::AssertionSuccess() << "golden image written to " << file;
    }
    const auto golden = PngCodec::Decode(ReadFile(file));
    if (!golden) {
        return ::testing::AssertionFailure() << "missing " << file;
    }
    return Compare(half, *golden,
                   file.string() +
                       " (regenerate with TESSERA_UPDATE_GOLDEN=1 once the change "
                       "is intended)");
}

::testing::AssertionResult GoldenImage::Resembles(const Texture2D& screen, const Texture2D& other) {
    return Compare(Halved(screen), Halved(other), "the other screen");
}

}  // namespace tessera::testing
