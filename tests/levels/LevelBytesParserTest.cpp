/*
 * Feeds hand-built byte streams to the level parser and checks the picture data or the error text
 * that comes back. LevelBytesWriter appends values in file order: width, height, palette, region
 * count, then for each region its colour index, bounds, number position and size, vertices and
 * triangle indices. PictureWith and Triangle build a small picture so that a table case can break
 * one rule at a time. Refused input must give false, an error and no regions, while a parse
 * stopped on request gives true with what was read so far.
 */
#include <gtest/gtest.h>

#include <limits>

#include "levels/LevelBytesParser.h"
#include "support/LevelBytesWriter.h"

namespace tessera {
namespace {

using testing::LevelBytesWriter;

TEST(LevelBytesParserTest, ReadsSizePaletteAndRegions) {
    LevelBytesWriter file;
    file.Header(64, 32, {{255, 128, 0}, {0, 0, 255}});
    // The eight leading values are colour index 1, corner (10, 20), size 5 x 3, number position
    // (12, 21) and number size 3; the lists hold x, y pairs and triangle indices.
    file.Regions({{1, 10, 20, 5, 3, 12, 21, 3, {0, 0, 5, 0, 5, 3}, {0, 1, 2}},
                  LevelBytesWriter::Square(-1, 0, 0, 2, 2)});
    file.Int(99);  // bytes after the last region are ignored
    LevelFileData data;
    std::string error;
    ASSERT_TRUE(LevelBytesParser::Parse(file.Bytes(), data, error)) << error;
    EXPECT_EQ(data.width, 64);
    EXPECT_EQ(data.height, 32);
    ASSERT_EQ(data.colors.size(), 2u);
    // Channels are stored as 0 to 255 and divided by 255, so 128 becomes about 0.502. The writer
    // is given no alpha; the parser fills in 1.
    EXPECT_EQ(data.colors[0], (Color{1.0f, 128 / 255.0f, 0.0f, 1.0f}));
    ASSERT_EQ(data.regions.size(), 2u);
    const RegionData& region = data.regions[0];
    // The id is not written to the file: it is the region's position in the list, and the saved
    // set of coloured regions refers to regions by it.
    EXPECT_EQ(region.id, 0);
    EXPECT_EQ(region.colorIndex, 1);
    // Both corners are inclusive: x runs from 10 to 10 + 5 - 1 = 14 and y from 20 to 20 + 3 - 1 =
    // 22.
    EXPECT_EQ(region.bounds, RegionBounds(10, 20, 14, 22));
    EXPECT_EQ(region.numberX, 12);
    EXPECT_EQ(region.numberY, 21);
    EXPECT_EQ(region.numberSize, 3);
    // Vertices stay relative to the region's corner: with x = 10 and width 5 they lie at 0 and 5,
    // not at 10 and 15.
    EXPECT_EQ(std::vector<Vector2>(region.vertices.begin(), region.vertices.end()),
              (std::vector<Vector2>{{0, 0}, {5, 0}, {5, 3}}));
    EXPECT_EQ(std::vector<int>(region.triangles.begin(), region.triangles.end()),
              (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(data.regions[1].id, 1);
    EXPECT_EQ(data.regions[1].colorIndex, -1);
}

TEST(LevelBytesParserTest, NegativeListCountsReadAsEmpty) {
    LevelBytesWriter file;
    file.Header(4, 4, {}).Int(1);
    // One region with colour -1, 1 x 1 bounds at (0, 0) and a number of size 1 at (0, 0), then -5
    // vertices and -3 indices. No entries follow either count, so the parser must go straight on
    // after each.
    file.Int(-1).Int(0).Int(0).Int(1).Int(1).Int(0).Int(0).Int(1).Int(-5).Int(-3);
    LevelFileData data;
    std::string error;
    ASSERT_TRUE(LevelBytesParser::Parse(file.Bytes(), data, error)) << error;
    EXPECT_TRUE(data.regions.at(0).vertices.empty());
    EXPECT_TRUE(data.regions.at(0).triangles.empty());

    LevelBytesWriter noRegions;
    noRegions.Header(4, 4, {}).Int(-7);
    // The same data object still holds the region of the first parse, so this also checks that a
    // new parse replaces the old list.
    ASSERT_TRUE(LevelBytesParser::Parse(noRegions.Bytes(), data, error)) << error;
    EXPECT_TRUE(data.regions.empty());
}

// One picture of 8 x 6 pixels with two colours and one region, changed by each case.
LevelBytesWriter PictureWith(const LevelBytesWriter::Region& region, int width = 8,
                             int height = 6) {
    // With a palette of two, 1 is the highest colour index that passes and 2 the first that is
    // refused.
    LevelBytesWriter file;
    file.Header(width, height, {{1, 2, 3}, {4, 5, 6}}).Regions({region});
    return file;
}

LevelBytesWriter::Region Triangle(std::vector<float> vertices,
                                  std::vector<int> indices = {0, 1, 2}) {
    // Colour 0, a 4 x 3 area at (2, 1) and a number of size 1 at (3, 2). The vertices are relative
    // to (2, 1), so they should span 0 to 4 across and 0 to 3 down.
    return {0, 2, 1, 4, 3, 3, 2, 1, std::move(vertices), std::move(indices)};
}

// Ordered comparisons with NaN are false, so a check that only refuses values below or above the
// bounds would let it through.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

TEST(LevelBytesParserTest, PicturesThatCannotBeDrawnExactlyOrFinishedAreRefusedWhole) {
    using Region = LevelBytesWriter::Region;
    // Covers columns 2 to 5 and rows 1 to 3 of the 8 x 6 picture. Moving x to 5 makes it end at 5
    // + 4 = 9, one past the width of 8.
    const Region square = LevelBytesWriter::Square(1, 2, 1, 4, 3);
    // The region is taken by value, so each case changes its own copy and the shared square stays
    // valid for the next.
    auto with = [](Region region, auto change) {
        change(region);
        return region;
    };
    // Two cases need care with numbers. A corner at x = 2147483647 plus width 4 does not fit in a
    // 32-bit int, so the edge must be checked without that sum overflowing. A vertex at 5.5 is 1.5
    // past the width of 4, where one pixel of overhang is accepted.
    const struct {
        const char* name;
        LevelBytesWriter file;
        const char* error;
    } cases[] = {
        {"zero width", PictureWith(square, 0, 6),
         "The picture size 0 x 6 is outside the 1 to 16384 pixels a side the game can show"},
        {"too large to show", PictureWith(square, 2147483647, 2147483647),
         "The picture size 2147483647 x 2147483647 is outside the 1 to 16384 pixels a side the "
         "game can show"},
        {"one beyond the largest side", PictureWith(square, 16385, 6),
         "The picture size 16385 x 6 is outside the 1 to 16384 pixels a side the game can show"},
        {"colour without a swatch", PictureWith(with(square, [](Region& r) { r.colorIndex = 2; })),
         "Region 0 has colour index 2, beyond the palette of 2"},
        {"bounds past the right edge", PictureWith(with(square, [](Region& r) { r.x = 5; })),
         "Region 0 has bounds of 4 x 3 at (5, 1) outside the 8 x 6 picture"},
        {"bounds that wrap around", PictureWith(with(square, [](Region& r) { r.x = 2147483647; })),
         "Region 0 has bounds of 4 x 3 at (2147483647, 1) outside the 8 x 6 picture"},
        {"negative corner", PictureWith(with(square, [](Region& r) { r.y = -1; })),
         "Region 0 has bounds of 4 x 3 at (2, -1) outside the 8 x 6 picture"},
        {"empty bounds", PictureWith(with(square, [](Region& r) { r.w = 0; })),
         "Region 0 has bounds of 0 x 3 at (2, 1) outside the 8 x 6 picture"},
        {"NaN vertex", PictureWith(Triangle({0, 0, kNaN, 0, 4, 3})),
         "Region 0 has a vertex that is not finite or lies outside its bounds"},
        {"infinite vertex", PictureWith(Triangle({0, 0, 4, 0, 4, kInfinity})),
         "Region 0 has a vertex that is not finite or lies outside its bounds"},
        {"vertex far outside", PictureWith(Triangle({0, 0, 5.5f, 0, 4, 3})),
         "Region 0 has a vertex that is not finite or lies outside its bounds"},
        {"vertex far below", PictureWith(Triangle({0, -1.5f, 4, 0, 4, 3})),
         "Region 0 has a vertex that is not finite or lies outside its bounds"},
        {"half a triangle", PictureWith(Triangle({0, 0, 4, 0, 4, 3}, {0, 1, 2, 0})),
         "Region 0 has 4 triangle indices, which are not whole triangles"},
        {"index at the vertex count", PictureWith(Triangle({0, 0, 4, 0, 4, 3}, {0, 1, 3})),
         "Region 0 has a triangle index outside its 3 vertices"},
        {"negative index", PictureWith(Triangle({0, 0, 4, 0, 4, 3}, {0, -1, 2})),
         "Region 0 has a triangle index outside its 3 vertices"},
        {"index too large among many",
         PictureWith(with(square, [](Region& r) { r.indices = {0, 1, 2, 0, 4, 3}; })),
         "Region 0 has a triangle index outside its 4 vertices"},
        {"colour but nothing to tap", PictureWith(Triangle({}, {})),
         "Region 0 has a colour but no triangles"},
    };
    for (const auto& c : cases) {
        LevelFileData data;
        std::string error;
        EXPECT_FALSE(LevelBytesParser::Parse(c.file.Bytes(), data, error)) << c.name;
        // The whole message is compared because LoadManager passes it on in its own log line.
        EXPECT_EQ(error, c.error) << c.name;
        EXPECT_TRUE(data.regions.empty()) << c.name;
    }
}

TEST(LevelBytesParserTest, RegionsAtTheLimitsAreAccepted) {
    using Region = LevelBytesWriter::Region;
    // These sit just inside the limits of the refused table. For the 4 x 3 triangle, x may reach
    // -1 and 5 and y may reach 4, each one pixel out. A region with no triangles passes when its
    // colour is negative, since nobody has to tap it.
    const struct {
        const char* name;
        LevelBytesWriter file;
    } cases[] = {
        {"bounds filling the picture", PictureWith(LevelBytesWriter::Square(0, 0, 0, 8, 6))},
        {"largest picture", PictureWith(LevelBytesWriter::Square(0, 0, 0, 8, 6), 16384, 16384)},
        {"vertices within a pixel of the bounds", PictureWith(Triangle({-0.9f, -1, 5, 0, 4, 4}))},
        {"blank region without triangles", PictureWith(Region{-1, 0, 0, 1, 1, 0, 0, 1, {}, {}})},
    };
    for (const auto& c : cases) {
        LevelFileData data;
        std::string error;
        EXPECT_TRUE(LevelBytesParser::Parse(c.file.Bytes(), data, error))
            << c.name << ": " << error;
        EXPECT_EQ(data.regions.size(), 1u) << c.name;
    }
}

struct BrokenFile {
    const char* name;
    LevelBytesWriter file;
    // Only the beginning of the message is pinned; the rest may carry byte counts and positions.
    const char* errorStart;
};

TEST(LevelBytesParserTest, BrokenFilesFailWithoutPartialData) {
    std::vector<BrokenFile> cases;
    cases.push_back(
        {"empty", LevelBytesWriter{}, "Unexpected end of the level bytes at position 0"});
    cases.push_back({"negative colours", LevelBytesWriter{}.Int(2).Int(2).Int(-1),
                     "Negative colour count (-1)"});
    // A colour takes three ints, 12 bytes, so this count asks for 12884901888 bytes. Kept in 32
    // bits that product would wrap to exactly 0 and seem to fit.
    cases.push_back({"colour count beyond the end", LevelBytesWriter{}.Int(2).Int(2).Int(1 << 30),
                     "The colour count 1073741824 needs more bytes"});
    LevelBytesWriter midVertex;
    midVertex.Header(2, 2, {}).Int(1).Int(-1).Int(0).Int(0).Int(1).Int(1).Int(0).Int(0).Int(1);
    // Three vertices need six floats, 24 bytes, but only three floats follow.
    midVertex.Int(3).Float(0).Float(0).Float(1);
    cases.push_back({"truncated vertex list", midVertex, "The vertex count 3 needs more bytes"});
    LevelBytesWriter hugeRegions;
    hugeRegions.Header(2, 2, {}).Int(0x7fffffff);
    cases.push_back({"region count beyond the end", hugeRegions,
                     "The region count 2147483647 needs more bytes"});
    for (const BrokenFile& broken : cases) {
        LevelFileData data;
        std::string error;
        EXPECT_FALSE(LevelBytesParser::Parse(broken.file.Bytes(), data, error)) << broken.name;
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // that the error begins with the expected text.
        EXPECT_EQ(error.rfind(broken.errorStart, 0), 0u) << broken.name << ": " << error;
        EXPECT_TRUE(data.regions.empty()) << broken.name;
    }
}

TEST(LevelBytesParserTest, StopRequestEndsBetweenEntries) {
    LevelBytesWriter file;
    file.Header(8, 8, {{1, 2, 3}});
    file.Regions(
        {LevelBytesWriter::Square(0, 0, 0, 2, 2), LevelBytesWriter::Square(0, 2, 0, 2, 2)});
    int asked = 0;
    LevelBytesParser parser(file.Bytes());
    LevelFileData data;
    std::string error;
    // The callback answers no four times and yes from the fifth time on, which falls after the
    // first region. A stopped parse still returns true, so a caller that asks for a stop must
    // remember that the data may be incomplete.
    EXPECT_TRUE(parser.Parse(data, error, [&] { return ++asked > 4; }));
    EXPECT_EQ(data.colors.size(), 1u);
    EXPECT_EQ(data.regions.size(), 1u);
}

}  // namespace
}  // namespace tessera
