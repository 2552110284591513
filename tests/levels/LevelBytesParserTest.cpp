#include <gtest/gtest.h>

#include "levels/LevelBytesParser.h"
#include "support/LevelBytesWriter.h"

namespace tessera {
namespace {

using testing::LevelBytesWriter;

TEST(LevelBytesParserTest, ReadsSizePaletteAndRegions) {
    LevelBytesWriter file;
    file.Header(64, 32, {{255, 128, 0}, {0, 0, 255}});
    file.Regions({{1, 10, 20, 5, 3, 12, 21, 3, {0, 0, 5, 0, 5, 3}, {0, 1, 2}},
                  LevelBytesWriter::Square(-1, 0, 0, 2, 2)});
    file.Int(99);  // bytes after the last region are ignored
    LevelFileData data;
    std::string error;
    ASSERT_TRUE(LevelBytesParser::Parse(file.Bytes(), data, error)) << error;
    EXPECT_EQ(data.width, 64);
    EXPECT_EQ(data.height, 32);
    ASSERT_EQ(data.colors.size(), 2u);
    EXPECT_EQ(data.colors[0], (Color{1.0f, 128 / 255.0f, 0.0f, 1.0f}));
    ASSERT_EQ(data.regions.size(), 2u);
    const RegionData& region = data.regions[0];
    EXPECT_EQ(region.id, 0);
    EXPECT_EQ(region.colorIndex, 1);
    EXPECT_EQ(region.bounds, RegionBounds(10, 20, 14, 22));
    EXPECT_EQ(region.numberX, 12);
    EXPECT_EQ(region.numberY, 21);
    EXPECT_EQ(region.numberSize, 3);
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
    file.Int(0).Int(0).Int(0).Int(1).Int(1).Int(0).Int(0).Int(1).Int(-5).Int(-3);
    LevelFileData data;
    std::string error;
    ASSERT_TRUE(LevelBytesParser::Parse(file.Bytes(), data, error)) << error;
    EXPECT_TRUE(data.regions.at(0).vertices.empty());
    EXPECT_TRUE(data.regions.at(0).triangles.empty());

    LevelBytesWriter noRegions;
    noRegions.Header(4, 4, {}).Int(-7);
    ASSERT_TRUE(LevelBytesParser::Parse(noRegions.Bytes(), data, error)) << error;
    EXPECT_TRUE(data.regions.empty());
}

TEST(LevelBytesParserTest, HostileBoundsWrapInsteadOfOverflowing) {
    LevelBytesWriter file;
    file.Header(4, 4, {}).Int(1);
    file.Int(0).Int(0x7fffffff).Int(0).Int(2).Int(1).Int(0).Int(0).Int(1).Int(0).Int(0);
    LevelFileData data;
    std::string error;
    ASSERT_TRUE(LevelBytesParser::Parse(file.Bytes(), data, error)) << error;
    EXPECT_EQ(data.regions.at(0).bounds.maxX, static_cast<int>(0x80000000u));
}

struct BrokenFile {
    const char* name;
    LevelBytesWriter file;
    const char* errorStart;
};

TEST(LevelBytesParserTest, BrokenFilesFailWithoutPartialData) {
    std::vector<BrokenFile> cases;
    cases.push_back(
        {"empty", LevelBytesWriter{}, "Unexpected end of the level bytes at position 0"});
    cases.push_back({"negative colours", LevelBytesWriter{}.Int(2).Int(2).Int(-1),
                     "Negative colour count (-1)"});
    cases.push_back({"colour count beyond the end", LevelBytesWriter{}.Int(2).Int(2).Int(1 << 30),
                     "The colour count 1073741824 needs more bytes"});
    LevelBytesWriter midVertex;
    midVertex.Header(2, 2, {}).Int(1).Int(0).Int(0).Int(0).Int(1).Int(1).Int(0).Int(0).Int(1);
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
    EXPECT_TRUE(parser.Parse(data, error, [&] { return ++asked > 4; }));
    EXPECT_EQ(data.colors.size(), 1u);
    EXPECT_EQ(data.regions.size(), 1u);
}

}  // namespace
}  // namespace tessera
