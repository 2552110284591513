/*
 * Checks LevelValidator from both sides: a sound level passes with the right figures, and each
 * kind of damage is reported with its own message. TwoSquares builds the sound level from Square,
 * and a table of Corruption entries then spoils one thing at a time in a fresh copy. Only the
 * first reported problem is compared, so the order of the validator's checks matters to these
 * tests.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>

#include "level_builder/LevelValidator.h"

namespace tessera {
namespace {

// A side of 20 at (2, 2) gives inclusive bounds up to 21, a number of size 10 at (12, 12) and
// local vertices up to (20, 20). The two triangles share the diagonal from vertex 0 to vertex 2.
LevelRegion Square(int colorIndex, int x, int y, int side) {
    LevelRegion region;
    region.colorIndex = colorIndex;
    region.minX = x;
    region.minY = y;
    region.maxX = x + side - 1;
    region.maxY = y + side - 1;
    region.numberX = x + side / 2;
    region.numberY = y + side / 2;
    region.numberSize = side / 2;
    const float s = static_cast<float>(side);
    region.vertices = {{0, 0}, {s, 0}, {s, s}, {0, s}};
    region.triangles = {0, 1, 2, 0, 2, 3};
    return region;
}

// The squares take columns 2 to 21 and 30 to 49, so columns 22 to 29 lie free between them and
// both fit the 64 by 32 picture.
Level TwoSquares() {
    Level level;
    level.width = 64;
    level.height = 32;
    level.colors = {Rgb{200, 0, 0}};
    level.regions = {Square(0, 2, 2, 20), Square(-1, 30, 2, 20)};
    return level;
}

// `expected` is a piece of the message, not all of it, and must occur in the first problem the
// damaged level gives.
struct Corruption {
    const char* name;
    std::function<void(Level&)> apply;
    const char* expected;
};

TEST(LevelValidatorTest, AcceptsAValidLevelAndMeasuresIt) {
    const LevelValidator::Report report = LevelValidator::Inspect(TwoSquares(), 100, 100);
    // The streamed text is evaluated only when the check fails, so front() isn't called on an
    // empty list here.
    EXPECT_TRUE(report.Passed()) << report.problems.front();
    EXPECT_EQ(report.colorableRegions, 1);
    EXPECT_EQ(report.blankRegions, 1);
    EXPECT_EQ(report.vertices, 8);
    EXPECT_EQ(report.triangles, 4);
    EXPECT_EQ(report.largest.id, 0);
    EXPECT_DOUBLE_EQ(report.largest.area, 400.0);
}

TEST(LevelValidatorTest, ReportsEachKindOfFault) {
    const std::vector<Corruption> corruptions{
        {"colour beyond palette", [](Level& l) { l.regions[0].colorIndex = 3; },
         "beyond the palette"},
        {"index out of range", [](Level& l) { l.regions[0].triangles[4] = 9; }, "triangle indices"},
        {"count not triples", [](Level& l) { l.regions[0].triangles.pop_back(); },
         "triangle indices"},
        {"flat triangle",
         [](Level& l) {
             // (10, 10) lies on the shared diagonal, so triangle 0, 2, 3 has no area although its
             // corners stay within the bounds.
             l.regions[0].vertices[3] = {10, 10};
         },
         "degenerate"},
        {"vertex past bounds",
         [](Level& l) {
             l.regions[0].vertices[2] = {25, 20};
         },
         "outside its bounds"},
        {"bounds past picture", [](Level& l) { l.regions[1].maxX = 70; }, "outside the picture"},
        // Their width overflows 32 bits and wraps to a small positive number.
        {"bounds wrapped around the int32 range",
         [](Level& l) {
             // In 32 bits, maxX - minX + 1 wraps to 2, which a test for a positive width alone
             // would accept.
             l.regions[1].minX = std::numeric_limits<std::int32_t>::max();
             l.regions[1].maxX = std::numeric_limits<std::int32_t>::min();
         },
         "outside the picture"},
        {"overlap", [](Level& l) { l.regions[1] = Square(-1, 12, 2, 20); }, "overlap"},
        {"number outside", [](Level& l) { l.regions[0].numberX = 40; }, "outside the region"},
        {"number box too big", [](Level& l) { l.regions[0].numberSize = 30; }, "mostly outside"},
        {"number size zero", [](Level& l) { l.regions[0].numberSize = 0; }, "not positive"},
    };
    for (const Corruption& corruption : corruptions) {
        // A new level for each entry keeps one kind of damage from carrying over into the next.
        Level level = TwoSquares();
        corruption.apply(level);
        const LevelValidator::Report report = LevelValidator::Inspect(level, 100, 100);
        ASSERT_FALSE(report.Passed()) << corruption.name;
        EXPECT_NE(report.problems.front().find(corruption.expected), std::string::npos)
            << corruption.name << ": " << report.problems.front();
    }
    // Four bytes more in the file than the counts account for, with the level itself sound.
    const LevelValidator::Report trailing = LevelValidator::Inspect(TwoSquares(), 104, 100);
    ASSERT_FALSE(trailing.Passed());
    EXPECT_NE(trailing.problems.front().find("counts describe"), std::string::npos);
}

}  // namespace
}  // namespace tessera
