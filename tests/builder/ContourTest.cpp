/*
 * Checks how labelled pixel regions become closed outlines and how those outlines are smoothed.
 * Small text pictures are turned into label grids and traced into rings per region, whose signed
 * areas tell outer outlines (positive) from holes (negative). A staircase edge is then smoothed
 * and measured against the pixel outline it came from.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "builder/ContourSmoother.h"
#include "builder/ContourTracer.h"

namespace tessera {
namespace {

// A dot means no region (-1) and a digit is its region's number. All rows must be as long as the
// first, which sets the width.
Grid<std::int32_t> Labels(const std::vector<std::string>& rows) {
    // Rows are given top first, as they read; the grid's y runs up.
    Grid<std::int32_t> labels(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), -1);
    for (int r = 0; r < labels.Height(); ++r) {
        for (int x = 0; x < labels.Width(); ++x) {
            const char c = rows[r][x];
            labels.At(x, labels.Height() - 1 - r) = c == '.' ? -1 : c - '0';
        }
    }
    return labels;
}

// Takes the nearest point on each edge, with t clamped to 0 to 1 so that it stays between the
// ends. The modulo closes the ring from the last point to the first. Neighbouring points must
// differ, since the squared edge length is the divisor.
double DistanceToOutline(Vec2 p, const Ring& outline) {
    double best = 1e9;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vec2 a = outline[i];
        const Vec2 b = outline[(i + 1) % outline.size()];
        const Vec2 ab = b - a;
        const double t = std::clamp(
            ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0, 1.0);
        best = std::min(best, (p - (a + ab * t)).Length());
    }
    return best;
}

TEST(ContourTest, TracesOuterOutlineFirstThenHolesAroundEachRegion) {
    // Region 0 spans 6 by 5 pixels, area 30, around a 4 by 3 hole, area -12. Region 1 fills 2
    // pixels of that hole and has 6 pixel edges around it.
    const auto outlines =
        ContourTracer::Trace(Labels({"000000.", "0....0.", "0.11.0.", "0....0.", "000000."}), 2);
    ASSERT_EQ(outlines[0].size(), 2u);
    EXPECT_DOUBLE_EQ(SignedArea(outlines[0][0]), 30.0);
    EXPECT_DOUBLE_EQ(SignedArea(outlines[0][1]), -12.0);
    ASSERT_EQ(outlines[1].size(), 1u);
    EXPECT_DOUBLE_EQ(SignedArea(outlines[1][0]), 2.0);
    EXPECT_EQ(outlines[1][0].size(), 6u) << "one point per pixel edge";
}

TEST(ContourTest, SmoothingRemovesTheStaircaseAndStaysWithinHalfAPixel) {
    // A shallow diagonal edge: a staircase of 40 steps of 3 pixels.
    std::vector<std::string> rows;
    for (int r = 0; r < 40; ++r) {
        // Each row has 3 fewer filled pixels and 3 more empty ones, so all are 122 wide: 120 + 2
        // at the top, 3 + 119 at the bottom.
        rows.push_back(std::string(3 * (40 - r), '0') + std::string(3 * r + 2, '.'));
    }
    const auto outlines = ContourTracer::Trace(Labels(rows), 1);
    const Ring& pixels = outlines[0][0];
    const Ring smooth = ContourSmoother::Smooth(pixels, {});
    // The pixel outline has 2 * (120 + 40) = 320 edges, so fewer than 32 points may remain.
    EXPECT_LT(smooth.size(), pixels.size() / 10);
    for (const Vec2& p : smooth) {
        EXPECT_LE(DistanceToOutline(p, pixels), 0.5);
    }
    EXPECT_GT(SignedArea(smooth), 0);
    // The area may differ by half a pixel per outline point, here 160 against a region of 2460
    // pixels.
    EXPECT_NEAR(SignedArea(smooth), SignedArea(pixels), pixels.size() * 0.5);
}

}  // namespace
}  // namespace tessera
