#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "engine/render/AreaMask.h"

namespace tessera::testing {
namespace {

bool Inside(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    auto side = [](Vector2 o, Vector2 t, Vector2 q) {
        return (t.x - o.x) * (q.y - o.y) - (t.y - o.y) * (q.x - o.x);
    };
    const float ab = side(a, b, p);
    const float bc = side(b, c, p);
    const float ca = side(c, a, p);
    return (ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0);
}

// Whether any point of the rectangle's pixels, on a grid finer than any sample pattern, lies in
// the triangle.
bool TouchesPixels(const PixelRect& area, Vector2 a, Vector2 b, Vector2 c) {
    constexpr int kSteps = 8;
    if (std::max({a.x, b.x, c.x}) < area.x || std::min({a.x, b.x, c.x}) > area.x + area.width ||
        std::max({a.y, b.y, c.y}) < area.y || std::min({a.y, b.y, c.y}) > area.y + area.height) {
        return false;
    }
    for (int y = 0; y <= area.height * kSteps; ++y) {
        for (int x = 0; x <= area.width * kSteps; ++x) {
            const Vector2 p{area.x + static_cast<float>(x) / kSteps,
                            area.y + static_cast<float>(y) / kSteps};
            if (Inside(p, a, b, c)) {
                return true;
            }
        }
    }
    return false;
}

// A triangle that draws on any pixel of the areas must never be left out; most of those far
// from them are.
TEST(AreaMaskTest, KeepsEveryTriangleThatTouchesAnAreaAndDropsMostOthers) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-20.0f, 300.0f);
    std::uniform_real_distribution<float> reach(-30.0f, 30.0f);
    std::uniform_int_distribution<int> corner(0, 250);
    std::uniform_int_distribution<int> side(1, 24);
    std::vector<PixelRect> areas;
    for (int i = 0; i < 12; ++i) {
        areas.push_back({corner(random), corner(random), side(random), side(random)});
    }
    AreaMask mask;
    mask.Set(areas);
    int touching = 0;
    int dropped = 0;
    for (int t = 0; t < 3000; ++t) {
        const Vector2 a{place(random), place(random)};
        const Vector2 b = a + Vector2{reach(random), reach(random)};
        const Vector2 c = a + Vector2{reach(random), reach(random)};
        bool touches = false;
        for (const PixelRect& area : areas) {
            touches = touches || TouchesPixels(area, a, b, c);
        }
        const bool kept = mask.Reaches(a, b, c);
        if (touches) {
            ++touching;
            EXPECT_TRUE(kept) << "triangle " << t;
        }
        dropped += !kept;
    }
    EXPECT_GT(touching, 50);
    EXPECT_GT(dropped, 2000);
}

TEST(AreaMaskTest, LooksAtTheTriangleNotJustItsBounds) {
    AreaMask mask;
    const PixelRect areas[] = {{80, 80, 10, 10}};
    mask.Set(areas);
    // The hypotenuse passes far below the area that the triangle's bounds hold.
    EXPECT_FALSE(mask.Reaches({0, 0}, {100, 0}, {0, 100}));
    EXPECT_TRUE(mask.Reaches({0, 0}, {200, 0}, {0, 200}));
    // A triangle that cannot be placed is kept, for the GPU to refuse.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(mask.Reaches({nan, 0}, {1, 0}, {0, 1}));
    // No areas: nothing reaches them.
    mask.Set({});
    EXPECT_FALSE(mask.Reaches({0, 0}, {2000, 0}, {0, 2000}));
}

}  // namespace
}  // namespace tessera::testing
