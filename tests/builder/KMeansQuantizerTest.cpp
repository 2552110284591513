/*
 * Quantizes two small synthetic pictures and checks the palettes that come back. One is a dark
 * scene full of shades, which has to yield as many colours as were asked for; the other holds
 * three flat colours, which caps the palette below the request. Both palettes go through one
 * helper that measures colour differences against black, white and the other fills, with the
 * minimum taken from the same options that made the palette.
 */
#include <gtest/gtest.h>

#include "builder/KMeansQuantizer.h"
#include "builder/Lab.h"

namespace tessera {
namespace {

// A dusk scene: a sky and a grey road both fading to black across the picture, and a small red
// light, the kind of photo whose shadows used to become uncolourable black.
RgbImage NightScene() {
    RgbImage image(120, 80, Rgb{0, 0, 0});
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            // The product is taken in int before the division, so the fade runs from 0 at x = 0 to
            // 252 at x = 119 and fits a byte. At x = 60 it is 127, which makes the sky {42, 63,
            // 127} and the road a grey of 79.
            const auto fade = static_cast<std::uint8_t>(x * 255 / image.Width());
            image.At(x, y) = y < 30 ? Rgb{static_cast<std::uint8_t>(fade / 3),
                                          static_cast<std::uint8_t>(fade / 2), fade}
                                    : Rgb{static_cast<std::uint8_t>(fade * 5 / 8),
                                          static_cast<std::uint8_t>(fade * 5 / 8),
                                          static_cast<std::uint8_t>(fade * 5 / 8)};
        }
    }
    // Sixteen pixels out of 9600, painted last so that the road does not cover them.
    for (int y = 60; y < 64; ++y) {
        for (int x = 100; x < 104; ++x) {
            image.At(x, y) = Rgb{230, 20, 20};
        }
    }
    return image;
}

void ExpectPaintableAndApart(const std::vector<Rgb>& fills, float minDifference) {
    const Lab black = Lab::FromRgb(Rgb{0, 0, 0});
    const Lab white = Lab::FromRgb(Rgb{255, 255, 255});
    for (std::size_t i = 0; i < fills.size(); ++i) {
        const Lab lab = Lab::FromRgb(fills[i]);
        EXPECT_GE(lab.DeltaE2000(black), minDifference) << "colour " << i;
        EXPECT_GE(lab.DeltaE2000(white), minDifference) << "colour " << i;
        // Starting at i + 1 compares each pair once and keeps a colour from being compared with
        // itself.
        for (std::size_t j = i + 1; j < fills.size(); ++j) {
            EXPECT_GE(lab.DeltaE2000(Lab::FromRgb(fills[j])), minDifference)
                << "colours " << i << " and " << j;
        }
    }
}

TEST(KMeansQuantizerTest, ADarkPhotoGetsEveryColourAskedForAllPaintableAndApart) {
    for (const int colors : {6, 9}) {
        KMeansQuantizer::Options options;
        options.colors = colors;
        const ArtPalette palette = KMeansQuantizer::Quantize(NightScene(), options);
        EXPECT_EQ(static_cast<int>(palette.Fills().size()), colors);
        ExpectPaintableAndApart(palette.Fills(), options.minDifference);
        const ArtPalette::Match red = palette.Nearest(Lab::FromRgb(Rgb{230, 20, 20}));
        // A negative class would index outside Fills() below, so the test has to stop here.
        ASSERT_GE(red.pixelClass, 0);
        EXPECT_LT(Lab::FromRgb(palette.Fills()[red.pixelClass])
                      .DeltaE2000(Lab::FromRgb(Rgb{230, 20, 20})),
                  10.0f)
            << "the small red light keeps its own colour";
    }
}

TEST(KMeansQuantizerTest, AnImageWithFewerDistinctColoursGetsOnlyThose) {
    RgbImage image(40, 40, Rgb{200, 40, 40});
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x) {
            // Ten rows of blue, ten of black, and the lower twenty keep the red the image was
            // filled with.
            image.At(x, y) = y < 10 ? Rgb{40, 60, 200} : Rgb{0, 0, 0};
        }
    }
    KMeansQuantizer::Options options;
    options.colors = 12;
    const ArtPalette palette = KMeansQuantizer::Quantize(image, options);
    // Black is one of the three, yet the helper demands a distance from black, so that area must
    // come back as a lighter fill.
    EXPECT_EQ(palette.Fills().size(), 3u);
    ExpectPaintableAndApart(palette.Fills(), options.minDifference);
}

}  // namespace
}  // namespace tessera
