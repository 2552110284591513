/*
 * Pins down the two file formats of a level: the binary data and the two-line text file that names
 * it. TwoColourLevel supplies a small level whose fields are mostly different, so a swapped pair
 * shows. The bytes from LevelBytesWriter are checked at fixed offsets, then read back by the
 * game's LevelBytesParser and the tools' LevelReader. A change of layout therefore has to be made
 * in the writer and both readers together.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "builder/LevelBytesWriter.h"
#include "level_builder/LevelReader.h"
#include "level_builder/LevelTextFile.h"
#include "levels/LevelBytesParser.h"

namespace tessera {
namespace {

// Bounds include their last cell: x from 10 to 14 is 5 wide and y from 20 to 22 is 3 high.
// Vertices count from the region's minimum corner, which is why they end at (5, 3) and the copy
// can move to x 0 to 4 without touching them.
Level TwoColourLevel() {
    Level level;
    level.width = 40;
    level.height = 30;
    level.colors = {Rgb{255, 128, 0}, Rgb{0, 0, 255}};
    LevelRegion square;
    square.colorIndex = 1;
    square.minX = 10;
    square.minY = 20;
    square.maxX = 14;
    square.maxY = 22;
    square.numberX = 12;
    square.numberY = 21;
    square.numberSize = 3;
    square.vertices = {{0, 0}, {5, 0}, {5, 3}, {0, 3}};
    square.triangles = {0, 1, 2, 0, 2, 3};
    LevelRegion paper = square;
    paper.colorIndex = -1;
    paper.minX = 0;
    paper.maxX = 4;
    level.regions = {square, paper};
    return level;
}

TEST(LevelFormatTest, BytesStartWithLittleEndianFieldsInFileOrder) {
    const std::vector<std::uint8_t> bytes = LevelBytesWriter::Write(TwoColourLevel());
    // Reads the 4-byte field at an index counted in fields. memcpy avoids an unaligned read but
    // takes the machine's own byte order, so the order itself is checked on single bytes below.
    auto field = [&](std::size_t index) {
        std::int32_t value = 0;
        std::memcpy(&value, bytes.data() + index * 4, 4);
        return value;
    };
    // width, height, colour count, two colours, region count, then the first region record.
    EXPECT_EQ(bytes[0], 40);
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(field(1), 30);
    EXPECT_EQ(field(2), 2);
    EXPECT_EQ(field(3), 255);
    EXPECT_EQ(field(4), 128);
    EXPECT_EQ(field(5), 0);
    EXPECT_EQ(field(9), 2);
    // In order: colour index, minimum x and y, width, height, number x, y and size, vertex count.
    // The file holds sizes where Level holds maxima: 14 - 10 + 1 = 5.
    const std::vector<std::int32_t> record{1, 10, 20, 5, 3, 12, 21, 3, 4};
    for (std::size_t i = 0; i < record.size(); ++i) {
        EXPECT_EQ(field(10 + i), record[i]) << "region field " << i;
    }
    // The record starts at field 10 and its nine values end at 18, so the vertices start at 19
    // with x and y in turn. Field 21 is the x of the second vertex.
    float x = 0;
    std::memcpy(&x, bytes.data() + 21 * 4, 4);
    EXPECT_EQ(x, 5.0f);
}

TEST(LevelFormatTest, GameParserReadsBackEveryField) {
    const Level level = TwoColourLevel();
    const std::vector<std::uint8_t> bytes = LevelBytesWriter::Write(level);
    LevelFileData data;
    std::string error;
    LevelBytesParser parser(bytes);
    ASSERT_TRUE(parser.Parse(data, error)) << error;
    // Stopping exactly at the end shows that the parser took in every byte written.
    EXPECT_EQ(parser.Position(), bytes.size());
    EXPECT_EQ(data.width, 40);
    EXPECT_EQ(data.height, 30);
    ASSERT_EQ(data.colors.size(), 2u);
    EXPECT_EQ(data.colors[0], Color::FromBytes(255, 128, 0));
    ASSERT_EQ(data.regions.size(), 2u);
    const RegionData& square = data.regions[0];
    // The level sets no ids; the parsed ones match the order of the regions.
    EXPECT_EQ(square.id, 0);
    EXPECT_EQ(square.colorIndex, 1);
    EXPECT_EQ(square.bounds, RegionBounds(10, 20, 14, 22));
    EXPECT_EQ(square.numberX, 12);
    EXPECT_EQ(square.numberY, 21);
    EXPECT_EQ(square.numberSize, 3);
    ASSERT_EQ(square.vertices.size(), 4u);
    EXPECT_EQ(square.vertices[2], (Vector2{5, 3}));
    EXPECT_EQ(std::vector<int>(square.triangles.begin(), square.triangles.end()),
              (std::vector<int>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(data.regions[1].id, 1);
    EXPECT_EQ(data.regions[1].colorIndex, -1);

    LevelReader::Loaded loaded;
    ASSERT_TRUE(LevelReader::Read(bytes, loaded, error)) << error;
    // Writing the loaded level again compares all the fields the file carries at once, the second
    // region's included.
    EXPECT_EQ(LevelBytesWriter::Write(loaded.level), bytes);
}

TEST(LevelFormatTest, LevelFileIsTwoLinesWithoutTrailingFeed) {
    EXPECT_EQ((LevelTextFile{"cat01", "Pictures/cat01"}.Text()), "cat01\nPictures/cat01");
    LevelTextFile parsed;
    std::string error;
    EXPECT_TRUE(LevelTextFile::Parse("cat01\nPictures/cat01", parsed, error));
    EXPECT_EQ(parsed.id, "cat01");
    EXPECT_EQ(parsed.resourcesPath, "Pictures/cat01");
    // Each string breaks one rule: no path line, a feed after the path, an empty id.
    for (const char* broken : {"cat01", "cat01\nPictures/cat01\n", "\nPictures/cat01"}) {
        EXPECT_FALSE(LevelTextFile::Parse(broken, parsed, error)) << broken;
    }
}

}  // namespace
}  // namespace tessera
