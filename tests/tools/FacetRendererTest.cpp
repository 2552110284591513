#include <gtest/gtest.h>

#include <cmath>

#include "ToolFixtures.h"
#include "builder/Lab.h"
#include "level_builder/LevelReader.h"
#include "level_builder/PictureBuild.h"
#include "support/TempDir.h"

namespace tessera {
namespace {

// A red square and a blue disc, outlined, on white paper: in art units (y down) the square
// spans 10..90 and the disc is centred at (140, 140) with radius 50.
const std::string kArt = testing::Svg(
    200,
    "<rect x='10' y='10' width='80' height='80' fill='#d02828' stroke='#000' stroke-width='3'/>"
    "<circle cx='140' cy='140' r='50' fill='#2848d0' stroke='#000' stroke-width='3'/>");

PictureBuild::Outcome BuildFacets(const testing::TempDir& dir, int panes, std::uint64_t seed,
                                  Level* level = nullptr) {
    dir.Write("art.svg", kArt);
    PictureBuild::Request request;
    request.art = (dir / "art.svg").string();
    request.options.longSide = 1024;
    request.options.facets = panes;
    request.options.facetSeed = seed;
    PictureBuild::Outcome outcome = PictureBuild::Run(request);
    if (level != nullptr) {
        LevelReader::Loaded loaded;
        std::string error;
        EXPECT_TRUE(LevelReader::Read(outcome.bytes, loaded, error)) << error;
        *level = loaded.level;
    }
    return outcome;
}

double HueDegrees(Rgb rgb) {
    const Lab lab = Lab::FromRgb(rgb);
    return std::atan2(lab.b, lab.a) * 180.0 / 3.14159265358979;
}

TEST(FacetRendererTest, PanesKeepToTheColourAreaTheyWereCutFrom) {
    testing::TempDir dir;
    Level level;
    const PictureBuild::Outcome outcome = BuildFacets(dir, 150, 1, &level);
    ASSERT_TRUE(outcome.Succeeded()) << outcome.Failure();
    EXPECT_GE(outcome.report.colorableRegions, 80);
    EXPECT_LE(outcome.report.colorableRegions, 220);

    // The art's ink spans 10 to 190 units, so the square covers the left 44% and the top 44% of
    // the picture (y runs up in the level) and the disc the rest: a red pane stays in the
    // square's box, a blue one in the disc's.
    const double red = HueDegrees(Rgb{0xd0, 0x28, 0x28});
    const double w = level.width;
    const double h = level.height;
    for (const LevelRegion& region : level.regions) {
        if (region.colorIndex < 0) {
            continue;
        }
        const bool isRed = std::abs(HueDegrees(level.colors[region.colorIndex]) - red) < 20;
        if (isRed) {
            EXPECT_LT(region.maxX, 0.47 * w) << "a red pane leaves the square";
            EXPECT_GT(region.minY, 0.53 * h) << "a red pane leaves the square";
        } else {
            EXPECT_GT(region.minX, 0.41 * w) << "a blue pane leaves the disc";
            EXPECT_LT(region.maxY, 0.59 * h) << "a blue pane leaves the disc";
        }
    }
}

TEST(FacetRendererTest, PanesTakeShadesOfTheSourceColoursOnly) {
    testing::TempDir dir;
    Level level;
    ASSERT_TRUE(BuildFacets(dir, 150, 1, &level).Succeeded());
    EXPECT_GT(level.colors.size(), 2u) << "the panes vary in shade";
    const double red = HueDegrees(Rgb{0xd0, 0x28, 0x28});
    const double blue = HueDegrees(Rgb{0x28, 0x48, 0xd0});
    for (const Rgb& color : level.colors) {
        const double hue = HueDegrees(color);
        EXPECT_TRUE(std::abs(hue - red) < 20 || std::abs(hue - blue) < 20)
            << int(color.r) << " " << int(color.g) << " " << int(color.b);
    }
}

TEST(FacetRendererTest, TheSeedDecidesTheCutAndTooManyPanesStillGiveTappableRegions) {
    testing::TempDir dir;
    const PictureBuild::Outcome first = BuildFacets(dir, 150, 1);
    const PictureBuild::Outcome again = BuildFacets(dir, 150, 1);
    const PictureBuild::Outcome other = BuildFacets(dir, 150, 2);
    EXPECT_EQ(first.bytes, again.bytes);
    EXPECT_NE(first.bytes, other.bytes);

    const PictureBuild::Outcome crowded = BuildFacets(dir, 100000, 1);
    EXPECT_TRUE(crowded.Succeeded()) << crowded.Failure();
    EXPECT_LT(crowded.report.colorableRegions, 1000) << "panes are never cut narrower than a tap";
}

}  // namespace
}  // namespace tessera
