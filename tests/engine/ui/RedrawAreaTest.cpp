/*
 * Checks how a redraw area gathers pixel rectangles, merging or dropping them as they are added. A
 * table of small cases fixes the exact rectangles that remain, and a randomised run checks the two
 * promises that hold for any input: the number of rectangles is bounded and no added pixel is
 * lost.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/ui/RedrawArea.h"

namespace tessera::testing {
namespace {

struct AddCase {
    const char* name;
    std::vector<PixelRect> added;
    // Compared in order, so the sequence of the remaining rectangles counts as well.
    std::vector<PixelRect> kept;
};

// Found by GoogleTest by its name and signature; failures then show the case's name instead of its
// raw bytes.
void PrintTo(const AddCase& c, std::ostream* out) {
    *out << c.name;
}

class RedrawAreaAddTest : public ::testing::TestWithParam<AddCase> {};

TEST_P(RedrawAreaAddTest, KeepsTheRectanglesThatCostLeast) {
    RedrawArea area;
    for (const PixelRect& rect : GetParam().added) {
        area.Add(rect);
    }
    std::vector<PixelRect> kept(area.Rects().begin(), area.Rects().end());
    EXPECT_EQ(kept, GetParam().kept);
}

// Rectangles merge when the common box costs no extra pixels: 10 x 10 and 5 x 10 side by side make
// 15 x 10. The two that overlap at a corner cover at most 200 pixels, while their common box would
// be 18 x 18 = 324, so they stay apart. A zero width or a negative height counts as empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, RedrawAreaAddTest,
    ::testing::Values(
        AddCase{"InsideAnotherAddsNothing", {{0, 0, 10, 10}, {2, 2, 3, 3}}, {{0, 0, 10, 10}}},
        AddCase{"HoldingAnotherReplacesIt", {{2, 2, 3, 3}, {0, 0, 10, 10}}, {{0, 0, 10, 10}}},
        AddCase{"SharingAWholeEdgeMerges", {{0, 0, 10, 10}, {10, 0, 5, 10}}, {{0, 0, 15, 10}}},
        AddCase{
            "ApartStayApart", {{0, 0, 10, 10}, {40, 40, 5, 5}}, {{0, 0, 10, 10}, {40, 40, 5, 5}}},
        AddCase{"OverlappingAtACornerStayApart",
                {{0, 0, 10, 10}, {8, 8, 10, 10}},
                {{0, 0, 10, 10}, {8, 8, 10, 10}}},
        AddCase{"EmptyAddsNothing", {{5, 5, 0, 4}, {5, 5, 3, -1}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// However many rectangles come in, the area keeps at most its limit and still holds every
// pixel of them.
TEST(RedrawAreaTest, ManyScatteredRectanglesStayCoveredWithinTheLimit) {
    constexpr int kSide = 512;
    // The fixed seed gives the same rectangles on every run, so a failure can be repeated.
    std::mt19937 random(11);
    // Corners reach 482 and sizes 28, so an added rectangle ends at 510 at most and the indexes
    // into the 512 x 512 grid stay in range.
    std::uniform_int_distribution<int> corner(0, kSide - 30);
    std::uniform_int_distribution<int> size(1, 28);
    std::vector<PixelRect> added;
    RedrawArea area;
    for (std::size_t i = 0; i < RedrawArea::kMaxRects * 3; ++i) {
        added.push_back({corner(random), corner(random), size(random), size(random)});
        area.Add(added.back());
    }
    EXPECT_LE(area.Rects().size(), RedrawArea::kMaxRects);
    std::vector<bool> covered(kSide * kSide, false);
    for (const PixelRect& rect : area.Rects()) {
        for (int y = rect.y; y < rect.y + rect.height; ++y) {
            for (int x = rect.x; x < rect.x + rect.width; ++x) {
                covered[y * kSide + x] = true;
            }
        }
    }
    int missed = 0;
    for (const PixelRect& rect : added) {
        for (int y = rect.y; y < rect.y + rect.height; ++y) {
            for (int x = rect.x; x < rect.x + rect.width; ++x) {
                // Adds one for each uncovered pixel; a pixel shared by several added rectangles
                // counts once for each of them.
                missed += !covered[y * kSide + x];
            }
        }
    }
    EXPECT_EQ(missed, 0);
    const PixelRect bounds = area.Bounds();
    EXPECT_LT(bounds.x, 30);
    EXPECT_GT(bounds.x + bounds.width, kSide - 30);
}

}  // namespace
}  // namespace tessera::testing
