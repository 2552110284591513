/*
 * Triangulates outlines with and without holes and checks each mesh in two ways. The triangle
 * areas must add up to the signed area of the rings, and random points must lie in one triangle or
 * none, as the polygon itself says, which also catches gaps and overlaps that cancel out in the
 * sum. Holes are wound against the outer ring, so their area counts as negative. The shapes lie
 * within 0 to 100 on both axes, and the sampling range relies on that.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "builder/SplitMix.h"
#include "builder/Triangulator.h"

namespace tessera {
namespace {

Ring Square(double x, double y, double side, bool hole = false) {
    Ring ring{{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
    if (hole) {
        std::reverse(ring.begin(), ring.end());
    }
    return ring;
}

Ring Circle(double cx, double cy, double r, int points, bool hole) {
    Ring ring;
    for (int i = 0; i < points; ++i) {
        // Stepping the angle backwards winds a hole the opposite way, as reversing the corners
        // does for a square.
        const double a = (hole ? -1 : 1) * 2 * std::numbers::pi * i / points;
        ring.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return ring;
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // The comparisons are strict, so a point on a shared edge counts for neither triangle, and a
    // triangle turned clockwise contains nothing.
    return Cross(a, b, p) > 0 && Cross(b, c, p) > 0 && Cross(c, a, p) > 0;
}

bool InPolygon(Vec2 p, const std::vector<Ring>& rings) {
    bool inside = false;
    for (const Ring& ring : rings) {
        // Here j trails i and starts at the last point, which brings in the edge that closes the
        // ring.
        for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
            // Counts edges crossed on the way to larger x. The ends of an edge must lie on
            // different sides of p.y, so level edges are skipped and the division never meets a
            // zero height. A point in a hole crosses an odd number of edges of both rings and ends
            // up outside.
            if ((ring[i].y > p.y) != (ring[j].y > p.y) &&
                p.x < (ring[j].x - ring[i].x) * (p.y - ring[i].y) / (ring[j].y - ring[i].y) +
                          ring[i].x) {
                inside = !inside;
            }
        }
    }
    return inside;
}

// A valid triangulation covers the polygon exactly once: every sample inside the polygon lies in
// exactly one triangle and no sample outside lies in any.
void ExpectExactCover(const std::vector<Ring>& rings) {
    Triangulator::Mesh mesh;
    ASSERT_TRUE(Triangulator::Triangulate(rings, mesh));
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    double area = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const double twice =
            Cross(mesh.vertices[mesh.indices[i]], mesh.vertices[mesh.indices[i + 1]],
                  mesh.vertices[mesh.indices[i + 2]]);
        EXPECT_GT(twice, 0) << "triangle " << i / 3 << " is flat or turned";
        area += twice / 2;
    }
    double expected = 0;
    for (const Ring& ring : rings) {
        expected += SignedArea(ring);
    }
    // The tolerance grows with the area: a square of 100 with a hole of 40 expects 8400 and allows
    // 0.0084.
    EXPECT_NEAR(area, expected, 1e-6 * expected);
    // A fixed seed repeats the same points, so a failure can be reproduced.
    SplitMix random(5);
    for (int s = 0; s < 4000; ++s) {
        // The margin of one on each side yields points outside the square as well.
        const Vec2 p{random.Range(-1, 101), random.Range(-1, 101)};
        int covering = 0;
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            covering +=
                InTriangle(p, mesh.vertices[mesh.indices[i]], mesh.vertices[mesh.indices[i + 1]],
                           mesh.vertices[mesh.indices[i + 2]]);
        }
        EXPECT_EQ(covering, InPolygon(p, rings) ? 1 : 0) << "at " << p.x << ", " << p.y;
        // One bad mesh could fail at thousands of points; the first is enough.
        if (::testing::Test::HasFailure()) {
            return;
        }
    }
}

TEST(TriangulatorTest, CoversConvexAndConcaveOutlines) {
    ExpectExactCover({Square(0, 0, 100)});
    ExpectExactCover({Circle(50, 50, 49, 200, false)});
    Ring comb{{0, 0}, {100, 0}, {100, 100}};
    // Walks the top edge from right to left and cuts ten slots, each 3 wide and reaching from 100
    // down to 20. The area left is 10000 - 10 * 3 * 80 = 7600.
    for (int tooth = 9; tooth >= 0; --tooth) {
        comb.push_back({tooth * 10.0 + 6, 100});
        comb.push_back({tooth * 10.0 + 6, 20});
        comb.push_back({tooth * 10.0 + 3, 20});
        comb.push_back({tooth * 10.0 + 3, 100});
    }
    comb.push_back({0, 100});
    ExpectExactCover({comb});
}

TEST(TriangulatorTest, CoversOutlinesWithHoles) {
    ExpectExactCover({Square(0, 0, 100), Square(30, 30, 40, true)});
    ExpectExactCover({Circle(50, 50, 49, 120, false), Circle(35, 50, 10, 40, true),
                      Circle(65, 50, 10, 40, true), Circle(50, 75, 8, 30, true)});
    // Holes in a grid share rows and columns with each other, so bridges must pick their corners
    // with care.
    std::vector<Ring> grid{Square(0, 0, 100)};
    // The 81 holes have sides of 6 with gaps of 4, leaving 10000 - 81 * 36 = 7084.
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 9; ++column) {
            grid.push_back(Square(5 + column * 10.0, 5 + row * 10.0, 6, true));
        }
    }
    ExpectExactCover(grid);
}

TEST(TriangulatorTest, SkipsPointsInLineAndRefusesACrossedOutline) {
    // The points at 50 lie on straight edges; a triangle made of one and its two neighbours would
    // be flat, which the cover check rejects.
    ExpectExactCover({{{0, 0}, {50, 0}, {100, 0}, {100, 50}, {100, 100}, {0, 100}, {0, 50}}});
    Triangulator::Mesh mesh;
    // The two diagonals cross at (50, 50), and the halves wind in opposite ways, so the signed
    // area is zero.
    EXPECT_FALSE(Triangulator::Triangulate({{{0, 0}, {100, 100}, {100, 0}, {0, 100}}}, mesh));
}

}  // namespace
}  // namespace tessera
