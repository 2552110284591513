/*
 * Measures hand-built levels and checks the problems reported from those measures. A sound level
 * of two squares is the starting point: it must pass as it is, and other tests change a colour or
 * add a region so that a given rule has to speak. Measuring and reporting are separate steps, so a
 * test can look at the numbers or at the messages. Messages are matched by a fragment, which
 * leaves the rest of their wording free.
 */
#include <gtest/gtest.h>

#include "builder/QualityGate.h"

namespace tessera {
namespace {

LevelRegion Square(int colorIndex, int x, int y, int side, int numberSize) {
    LevelRegion region;
    region.colorIndex = colorIndex;
    region.minX = x;
    region.minY = y;
    // The bounds name the last pixel inside, so a side of 60 starting at 10 ends at 69, while the
    // outline below spans the full 60.
    region.maxX = x + side - 1;
    region.maxY = y + side - 1;
    region.numberX = x + side / 2;
    region.numberY = y + side / 2;
    region.numberSize = numberSize;
    const auto s = static_cast<float>(side);
    // The outline starts at zero whatever x and y are; the region's place in the picture comes
    // from its minimum corner. The two triangles share the diagonal from corner 0 to corner 2 and
    // turn the same way.
    region.vertices = {{0, 0}, {s, 0}, {s, s}, {0, s}};
    region.triangles = {0, 1, 2, 0, 2, 3};
    return region;
}

// Two well-spaced colours in two large squares on a 200 pixel picture, shown two screen
// pixels per picture pixel at the largest zoom.
Level GoodLevel() {
    Level level;
    level.width = 200;
    level.height = 200;
    level.colors = {Rgb{200, 30, 30}, Rgb{30, 60, 200}};
    level.regions = {Square(0, 10, 10, 60, 40), Square(1, 100, 100, 60, 40)};
    return level;
}

bool Mentions(const std::vector<std::string>& problems, const std::string& text) {
    for (const std::string& problem : problems) {
        if (problem.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(QualityGateTest, LargestZoomFollowsThePictureFrameOfTheReferenceScreen) {
    EXPECT_DOUBLE_EQ(QualityGate::ZoomScale(1024, 1024), 2.0);
    // At this scale 2064 picture pixels span 3096 screen pixels, while 1024 at 2.0 span only 2048,
    // so a small picture is not enlarged to the same extent.
    EXPECT_DOUBLE_EQ(QualityGate::ZoomScale(2064, 2064), 1.5);
    EXPECT_DOUBLE_EQ(QualityGate::ZoomScale(1032, 2520), 1.5) << "a tall picture fits by height";
}

TEST(QualityGateTest, AWellMadeLevelPassesWithItsMeasures) {
    const QualityGate::Measures m = QualityGate::Measure(GoodLevel());
    EXPECT_TRUE(QualityGate::Problems(m).empty());
    EXPECT_EQ(m.closestPair.first, 0);
    EXPECT_EQ(m.closestPair.second, 1);
    EXPECT_GT(m.closestPair.difference, QualityGate::kMinColorDifference);
    // A 60 pixel square has an inscribed circle 60 pixels across: 120 screen pixels.
    EXPECT_NEAR(m.SmallestTapDiameter(), 120.0, 2.5);
    EXPECT_GT(m.numberRoom, 1.0);
}

TEST(QualityGateTest, EachRuleReportsWhatFailsIt) {
    struct Case {
        const char* name;
        void (*spoil)(Level&);
        const char* expected;
    };
    // Messages number colours from one but regions from zero, so the square added after the first
    // two is region 2. A side of 5 covers 10 screen pixels, below the 24 needed; a side of 14
    // covers 28 and is wide enough, which leaves its number of size 20 as the fault.
    const Case cases[] = {
        {"lookalike colours",
         [](Level& l) {
             l.colors[1] = Rgb{205, 32, 30};
         },
         "colours 1 and 2 are only"},
        {"near white",
         [](Level& l) {
             l.colors[1] = Rgb{250, 250, 246};
         },
         "from the blank white"},
        {"near black",
         [](Level& l) {
             l.colors[0] = Rgb{14, 12, 12};
         },
         "from the line black"},
        {"too small to tap", [](Level& l) { l.regions.push_back(Square(1, 170, 20, 5, 10)); },
         "1 region(s) narrower than 24 screen pixels at the largest zoom; region 2 is"},
        {"number too big for its region",
         [](Level& l) { l.regions.push_back(Square(1, 170, 20, 14, 20)); },
         "1 number(s) do not fit inside their region; region 2 has"},
    };
    for (const Case& c : cases) {
        // A fresh level for each case keeps the changes from adding up.
        Level level = GoodLevel();
        c.spoil(level);
        const std::vector<std::string> problems =
            QualityGate::Problems(QualityGate::Measure(level));
        EXPECT_TRUE(Mentions(problems, c.expected))
            << c.name << ": " << (problems.empty() ? "no problem" : problems.front());
    }
}

TEST(QualityGateTest, ASmallNumberIsJudgedAtTheSizeItIsDrawn) {
    Level level = GoodLevel();
    // Numbers are never drawn below ten picture pixels, so a size of 2 needs as much room as 10.
    level.regions.push_back(Square(1, 170, 20, 13, 2));
    const QualityGate::Measures m = QualityGate::Measure(level);
    // A side of 60 holds a number of 40, a ratio of 1.5, but 13 to 10 is only 1.3 and too tight.
    // Judged at its stated size of 2, the number would have ample room.
    EXPECT_EQ(m.numbersCramped, 1);
    EXPECT_EQ(m.tightestNumber, 2);
}

}  // namespace
}  // namespace tessera
