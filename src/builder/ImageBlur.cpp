/*
 * Softens an image with a 1-2-1 kernel run along the rows and then along the columns, once per
 * pass. Zero passes return a plain copy.
 */
#include "builder/ImageBlur.h"

#include <algorithm>

namespace tessera {
namespace {

RgbImage BlurAlong(const RgbImage& image, int dx, int dy) {
    RgbImage out(image.Width(), image.Height());
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            // Clamping makes a border pixel stand in for its missing neighbour, so the weights
            // still sum to 4 there.
            const Rgb& before = image.At(std::max(0, x - dx), std::max(0, y - dy));
            const Rgb& at = image.At(x, y);
            const Rgb& after =
                image.At(std::min(image.Width() - 1, x + dx), std::min(image.Height() - 1, y + dy));
            auto mix = [](int a, int b, int c) {
                // Adding 2 rounds to nearest: 10, 11, 11 gives 45 / 4 = 11, where plain truncation
                // would give 10.
                return static_cast<std::uint8_t>((a + 2 * b + c + 2) / 4);
            };
            out.At(x, y) = Rgb{mix(before.r, at.r, after.r), mix(before.g, at.g, after.g),
                               mix(before.b, at.b, after.b)};
        }
    }
    return out;
}

}  // namespace

RgbImage ImageBlur::Apply(const RgbImage& image, int passes) {
    RgbImage current = image;
    for (int pass = 0; pass < passes; ++pass) {
        current = BlurAlong(BlurAlong(current, 1, 0), 0, 1);
    }
    return current;
}

}  // namespace tessera
