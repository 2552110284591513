/*
 * Turns small SVG drawings, generator art and photos into levels and checks the result: region and
 * colour counts, gaps, number placement, fidelity and repeatability. The SVG tests call BuildSvg
 * and look into the returned Level. The generator and photo tests fill a PictureBuild::Request and
 * read figures from the Outcome, whose success has to be checked first. Several tests draw the
 * finished level back into a grid with RegionRaster, where a cell holds the index of the region
 * covering it or a negative value where none does. Pixel limits follow from the drawing's 100
 * units scaled to the requested long side.
 */
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "ToolFixtures.h"
#include "builder/LevelBytesWriter.h"
#include "builder/RegionRaster.h"
#include "builder/SplitMix.h"
#include "level_builder/FidelityMeter.h"
#include "level_builder/LevelValidator.h"
#include "level_builder/PictureBuild.h"
#include "support/TempDir.h"

namespace tessera {
namespace {

using testing::BuildSvg;
using testing::CountColorable;
using testing::Svg;

// Two outlined squares, red and blue, on white paper.
const std::string kTwoSquares = Svg(
    100,
    "<rect x='10' y='10' width='35' height='35' fill='#e02020' stroke='#000' stroke-width='3'/>"
    "<rect x='55' y='55' width='35' height='35' fill='#2040e0' stroke='#000' stroke-width='3'/>");

// The two zeros stand in for the file size and the parsed size, which have to agree; these levels
// never went through a file. ADD_FAILURE lists every problem and lets the calling test carry on,
// where an assertion would stop at the first.
void ExpectValid(const Level& level) {
    const LevelValidator::Report report = LevelValidator::Inspect(level, 0, 0);
    for (const std::string& problem : report.problems) {
        ADD_FAILURE() << problem;
    }
}

// Gives the first region painted in exactly this colour, or nullptr. The sign test must come
// before the palette lookup, because blank regions carry a negative colorIndex. The pointer leads
// into level.regions, so it holds only as long as that vector is neither changed nor destroyed.
const LevelRegion* RegionOfColor(const Level& level, Rgb color) {
    for (const LevelRegion& region : level.regions) {
        if (region.colorIndex >= 0 && level.colors[region.colorIndex] == color) {
            return &region;
        }
    }
    return nullptr;
}

// Counts by subtraction, so the coloured and blank counts add up to the number of regions. The
// cast comes first to keep the arithmetic signed.
int CountBlank(const Level& level) {
    return static_cast<int>(level.regions.size()) - CountColorable(level);
}

TEST(LevelBuilderTest, OutlinedFillsBecomeNumberedRegionsAndOutlinesStayUncovered) {
    const LevelBuilder::Result built = BuildSvg(kTwoSquares, 200);
    const Level& level = built.level;
    ASSERT_EQ(level.colors.size(), 2u);
    EXPECT_EQ(CountColorable(level), 2);
    ExpectValid(level);
    EXPECT_GE(FidelityMeter::Measure(level, built.expected), 0.97);

    // The art's y runs down and the level's up, so the red square is at the top left.
    const LevelRegion* red = RegionOfColor(level, Rgb{0xe0, 0x20, 0x20});
    ASSERT_NE(red, nullptr);
    EXPECT_LT(red->numberX, level.width / 2);
    EXPECT_GT(red->numberY, level.height / 2);
    // At 200 pixels for 100 units, the square is 70 pixels wide, and the inner half of its stroke
    // takes 3 from each side. That leaves about 64 pixels of red, so 40 is a loose lower limit.
    EXPECT_GE(red->numberSize, 40);

    // Walking left from the red number: red, then the uncovered outline, then blank paper.
    const Grid<std::int32_t> owners = RegionRaster::Draw(level);
    int x = red->numberX;
    const int y = red->numberY;
    const int redId = owners.At(x, y);
    // Stopping at x = 0 keeps the walk inside the grid even if the outline is never found.
    while (x > 0 && owners.At(x, y) == redId) {
        --x;
    }
    int outline = 0;
    while (x > 0 && owners.At(x, y) < 0) {
        --x;
        ++outline;
    }
    // The stroke is 3 units, or 6 pixels, wide; asking for 4 leaves room for cells claimed by the
    // regions on either side.
    EXPECT_GE(outline, 4);
    // This has to be an assertion: the value indexes level.regions on the next line, and a
    // negative one would read outside the vector.
    ASSERT_GE(owners.At(x, y), 0);
    EXPECT_LT(level.regions[owners.At(x, y)].colorIndex, 0) << "white paper is never coloured";
}

TEST(LevelBuilderTest, FillsWithoutOutlinesGetAThinGapBetweenThem) {
    const LevelBuilder::Result built =
        BuildSvg(Svg(100,
                     "<rect width='50' height='100' fill='#e02020'/>"
                     "<rect x='50' width='50' height='100' fill='#2040e0'/>"),
                 200);
    const Level& level = built.level;
    ASSERT_EQ(CountColorable(level), 2);
    ExpectValid(level);
    const Grid<std::int32_t> owners = RegionRaster::Draw(level);
    const int y = owners.Height() / 2;
    const LevelRegion* red = RegionOfColor(level, Rgb{0xe0, 0x20, 0x20});
    ASSERT_NE(red, nullptr);
    // The regions lie side by side in the vector, so the pointer difference is the region's index,
    // the same value the owner grid stores.
    const int redId = static_cast<int>(red - level.regions.data());
    int lastRed = -1;
    int firstOther = -1;
    // lastRed moves along with each red cell, while firstOther is set once, at the first covered
    // cell of another region after red. With lastRed 98 and firstOther 101, the gap is 101 - 98 -
    // 1 = 2 cells.
    for (int x = 0; x < owners.Width(); ++x) {
        if (owners.At(x, y) == redId) {
            lastRed = x;
        } else if (lastRed >= 0 && owners.At(x, y) >= 0 && firstOther < 0) {
            firstOther = x;
        }
    }
    // If no second region turns up, firstOther is still -1 and the gap comes out negative, so the
    // lower limit below fails as well.
    const int gap = firstOther - lastRed - 1;
    EXPECT_GE(gap, 1);
    EXPECT_LE(gap, 3);
    EXPECT_GE(FidelityMeter::Measure(level, built.expected), 0.97);
}

// The two reds differ by 2, 1 and 1 in their channels, so they must share a palette entry yet stay
// two regions. The green speck is one unit wide, about 2 by 2 pixels here, and must leave neither
// a colour nor a region. The #fcfcfc square is only 3 below white in each channel, so it is kept
// as a region without a number colour.
TEST(LevelBuilderTest, PaletteMergesNearIdenticalFillsAndDropsSpecks) {
    const LevelBuilder::Result built =
        BuildSvg(Svg(100,
                     "<rect x='5' y='5' width='40' height='90' fill='#e02020' stroke='#000' "
                     "stroke-width='2'/>"
                     "<rect x='55' y='5' width='40' height='90' fill='#e22121' stroke='#000' "
                     "stroke-width='2'/>"
                     "<rect x='70' y='45' width='1' height='1' fill='#20e020'/>"
                     "<rect x='20' y='40' width='10' height='10' fill='#fcfcfc' stroke='#000' "
                     "stroke-width='1'/>"),
                 200);
    const Level& level = built.level;
    ASSERT_EQ(level.colors.size(), 1u)
        << "two reds a shade apart are one colour; the speck is gone";
    EXPECT_EQ(CountColorable(level), 2);
    EXPECT_EQ(CountBlank(level), 2) << "the paper and the near-white square";
    ExpectValid(level);
}

// At 3 pixels per unit the ring's middle line has radius 120 and its band runs from 96 to 144
// around (150, 150). A number placed at the centre of the bounding box would land in the hole, at
// distance 0.
TEST(LevelBuilderTest, NumberSitsInTheRingNotInItsHole) {
    const LevelBuilder::Result built = BuildSvg(
        Svg(100, "<circle cx='50' cy='50' r='40' fill='none' stroke='#e09020' stroke-width='16'/>"),
        300);
    const Level& level = built.level;
    ASSERT_EQ(CountColorable(level), 1);
    ExpectValid(level);
    for (const LevelRegion& region : level.regions) {
        if (region.colorIndex >= 0) {
            const double dx = region.numberX - 150.0;
            const double dy = region.numberY - 150.0;
            EXPECT_NEAR(std::hypot(dx, dy), 120.0, 6.0);
            EXPECT_GE(region.numberSize, 25);
            // The band is 48 pixels wide, and a square whose diagonal is 48 has sides of about 34,
            // which lies within these limits.
            EXPECT_LE(region.numberSize, 36);
        }
    }
}

// Both runs get the same request, seed included, so a result that depended on state left by the
// first run would show up as different bytes.
TEST(LevelBuilderTest, SameArtAndOptionsGiveTheSameBytes) {
    const std::string art = "generator:mandala?seed=3&rings=3&symmetry=6";
    PictureBuild::Request request;
    request.art = art;
    request.options.longSide = 400;
    const PictureBuild::Outcome first = PictureBuild::Run(request);
    const PictureBuild::Outcome second = PictureBuild::Run(request);
    ASSERT_TRUE(first.Succeeded()) << first.Failure();
    EXPECT_EQ(first.bytes, second.bytes);
    // Keeps the comparison meaningful: two nearly empty levels would be equal too.
    EXPECT_GT(first.report.colorableRegions, 40);
}

TEST(LevelBuilderTest, PhotosAreQuantisedToTheRequestedColours) {
    tessera::testing::TempDir dir;
    constexpr int kSide = 120;
    std::vector<unsigned char> pixels(kSide * kSide * 3);
    // The fixed seed gives the same noise on each run, so a failure can be repeated.
    SplitMix random(3);
    const unsigned char bands[3][3] = {{200, 40, 40}, {40, 160, 60}, {50, 60, 200}};
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            for (int c = 0; c < 3; ++c) {
                // Multiplying before dividing picks the band: x = 39 gives 117 / 120 = 0 and x =
                // 40 gives 120 / 120 = 1. Dividing first would give band 0 everywhere.
                const int noisy = bands[x * 3 / kSide][c] + static_cast<int>(random.Range(-12, 12));
                pixels[(y * kSide + x) * 3 + c] =
                    static_cast<unsigned char>(std::clamp(noisy, 0, 255));
            }
        }
    }
    const std::string path = (dir / "photo.png").string();
    // The last argument is the length of a row in bytes, three per pixel with no padding. The call
    // returns 0 when the file can't be written.
    ASSERT_TRUE(stbi_write_png(path.c_str(), kSide, kSide, 3, pixels.data(), kSide * 3));
    PictureBuild::Request request;
    request.art = path;
    request.options.longSide = 240;
    request.options.photoColors = 3;
    const PictureBuild::Outcome outcome = PictureBuild::Run(request);
    ASSERT_TRUE(outcome.Succeeded()) << outcome.Failure();
    EXPECT_TRUE(outcome.photographic);
    EXPECT_EQ(outcome.colors, 3);
    // Each band is a third of the photo, more than a region may take.
    EXPECT_GE(outcome.report.colorableRegions, 9);
}

// Real photographs, as a player's camera roll holds them: the level passes the same checks the
// library's pictures pass, no dark area is left as uncolourable line, and a few colours asked
// for are all there.
TEST(LevelBuilderTest, FixturePhotosPassTheChecksWithEveryDarkAreaPaintable) {
    const std::filesystem::path folder = TESSERA_PHOTO_FIXTURES;
    // One photo stands for the whole set: if it is there, the other three are expected too, and a
    // missing one fails the test instead of skipping it.
    if (!std::filesystem::exists(folder / "chelsea.png")) {
        GTEST_SKIP() << "the fixture photos are not installed (python3-skimage, scripts/setup)";
    }
    for (const char* name : {"astronaut.png", "chelsea.png", "coffee.png", "motorcycle_left.png"}) {
        for (const int colors : {6, 24}) {
            PictureBuild::Request request;
            request.art = (folder / name).string();
            request.options.photoColors = colors;
            const PictureBuild::Outcome outcome = PictureBuild::Run(request);
            // An expectation, not an assertion, so one bad photo doesn't hide the results of the
            // others among the eight builds.
            EXPECT_TRUE(outcome.Succeeded())
                << name << " at " << colors << ": " << outcome.Failure();
            EXPECT_TRUE(outcome.photographic) << name;
            // Even the palette colour nearest to black must stay the gate's minimum difference
            // away from it, or a painted area would look like line.
            EXPECT_GE(outcome.quality.closestToBlack.difference, QualityGate::kMinColorDifference)
                << name << " at " << colors;
            // With 24 colours the exact count is left open; only the small palette has to come out
            // complete.
            if (colors == 6) {
                EXPECT_EQ(outcome.colors, colors) << name;
            }
        }
    }
}

}  // namespace
}  // namespace tessera
