#include <gtest/gtest.h>

#include "level_builder/LineWeight.h"

namespace tessera {
namespace {

constexpr int kSide = 512;
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

// White paper with black vertical strokes of the given width every 64 pixels.
RgbImage Strokes(int width) {
    RgbImage art(kSide, kSide, kWhite);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 32; x + width <= kSide; x += 64) {
            for (int dx = 0; dx < width; ++dx) {
                art.At(x + dx, y) = kBlack;
            }
        }
    }
    return art;
}

int BlackInRow(const RgbImage& art, int y) {
    int black = 0;
    for (int x = 0; x < art.Width(); ++x) {
        black += art.At(x, y) == kBlack ? 1 : 0;
    }
    return black;
}

TEST(LineWeightTest, HairlinesAreWidenedToTheShareOfTheLongerSide) {
    RgbImage art = Strokes(1);
    EXPECT_NEAR(LineWeight::TypicalWidth(art), 1.0, 0.5);
    ASSERT_TRUE(LineWeight::Widen(art));
    const double wanted = LineWeight::kMinWidthShare * kSide;
    EXPECT_GE(LineWeight::TypicalWidth(art), wanted - 1.0);
    EXPECT_LE(LineWeight::TypicalWidth(art), wanted + 1.0);
}

// A grey cat is dark but no line: its fur keeps its colour while its outline is widened.
TEST(LineWeightTest, DarkFillsKeepTheirColour) {
    RgbImage art = Strokes(1);
    constexpr Rgb kFur{70, 70, 70};
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < 30; ++x) {
            art.At(x, y) = kFur;
        }
    }
    ASSERT_TRUE(LineWeight::Widen(art));
    EXPECT_EQ(art.At(10, kSide / 2), kFur);
    EXPECT_EQ(art.At(32, kSide / 2), kBlack);
}

TEST(LineWeightTest, BoldStrokesStayAsDrawn) {
    RgbImage art = Strokes(6);
    const RgbImage drawn = art;
    EXPECT_FALSE(LineWeight::Widen(art));
    EXPECT_TRUE(art.Cells() == drawn.Cells());
}

// Two colour areas that meet without a stroke, as some clip art is drawn: the edge between
// them becomes a line, and the picture's border stays as it was.
TEST(LineWeightTest, ColourAreasMeetingWithoutAStrokeGetALineBetweenThem) {
    RgbImage art(kSide, kSide, Rgb{220, 40, 40});
    for (int y = 0; y < kSide; ++y) {
        for (int x = kSide / 2; x < kSide; ++x) {
            art.At(x, y) = Rgb{40, 80, 220};
        }
    }
    EXPECT_EQ(LineWeight::TypicalWidth(art), 0.0);
    ASSERT_TRUE(LineWeight::Widen(art));
    const int row = kSide / 3;
    EXPECT_EQ(art.At(kSide / 2, row), kBlack);
    EXPECT_NEAR(BlackInRow(art, row), LineWeight::kMinWidthShare * kSide, 1.5);
    EXPECT_NE(art.At(0, row), kBlack);
    EXPECT_NE(art.At(row, 0), kBlack);
}

}  // namespace
}  // namespace tessera
