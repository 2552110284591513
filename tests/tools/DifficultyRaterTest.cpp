/*
 * Checks difficulty labels against a table of region counts and smallest radii, on both sides of
 * the steps at 60 and 200 regions.
 */
#include <gtest/gtest.h>

#include "level_builder/DifficultyRater.h"

namespace tessera {
namespace {

// Zoom stays at 2.0, so the radius is all that varies between cases: 12 regions rate easy at 30
// but medium at 8.
QualityGate::Measures SmallestRegion(double radius) {
    QualityGate::Measures m;
    m.zoomScale = 2.0;
    m.smallestRegion = 0;
    m.smallestRadius = radius;
    return m;
}

TEST(DifficultyRaterTest, RegionCountSetsTheLabelAndFiddlyRegionsRaiseItOneStep) {
    const struct {
        int regions;
        double radius;
        const char* expected;
    } cases[] = {
        {12, 30, "easy"},   {59, 30, "easy"},    {60, 30, "medium"},   {199, 30, "medium"},
        {200, 30, "hard"},  {600, 30, "expert"}, {2000, 30, "expert"}, {12, 8, "medium"},
        {250, 8, "expert"}, {900, 8, "expert"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DifficultyRater::Rate(c.regions, SmallestRegion(c.radius)), c.expected)
            << c.regions << " regions, smallest radius " << c.radius;
    }
}

}  // namespace
}  // namespace tessera
