/*
 * Checks how region numbers are laid out as a mesh of digit quads, and which parts of that mesh
 * are reported as changed. The fixture first takes a copy of the ten digits the component renders
 * without a level, then shows levels written in memory and reads the rebuilt mesh back as boxes.
 * Expected sizes are worked out from the copied digits, so they do not depend on the metrics of
 * one font. Tests that edit the set of coloured regions directly must then tell the component,
 * through SetVerticesDirty, RefreshColoring or RefreshRegion, before they read the mesh again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "PictureFixture.h"
#include "engine/render/Font.h"
#include "picture/ColorNumbersText.h"

namespace tessera::testing {
namespace {

// Zero still has one digit, while a negative number has none. 305 gives 5, 0, 3, so whoever draws
// the number has to walk the digits backwards.
TEST(ColorNumbersDigitsTest, AreLeastSignificantFirst) {
    struct Case {
        int number;
        std::vector<int> digits;
    };
    const Case cases[] = {{0, {0}}, {7, {7}}, {10, {0, 1}}, {305, {5, 0, 3}}, {-1, {}}};
    for (const Case& c : cases) {
        const ColorNumbersText::Digits digits = ColorNumbersText::GetDigits(c.number);
        EXPECT_EQ(std::vector<int>(digits.View().begin(), digits.View().end()), c.digits)
            << c.number;
    }
}

// One glyph as drawn: the box its six stream vertices span.
struct Quad {
    float left, right, bottom, top;
    float Width() const { return right - left; }
    float Height() const { return top - bottom; }
    Vector2 Center() const { return {(left + right) / 2, (bottom + top) / 2}; }
};

// Anchors and pivot sit at the lower left corner and the rect is as large as the 400 x 400
// picture, so mesh positions can be compared with picture pixels directly: a square from 0 to 100
// has its number centred at 50.
class ColorNumbersTextTest : public PictureFixture {
protected:
    ColorNumbersTextTest() {
        GameObject* object = canvasObject->CreateChild("color_numbers_text");
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetSizeDelta({400, 400});
        numbers = object->AddComponent<ColorNumbersText>();
        numbers->SetMinNumberSize(10);
        numbers->SetMaxNumberSize(100);
        // Without a level the mesh is the ten rendered digits themselves.
        source = numbers->GetMesh().TriangleStream();
    }

    // Regions of colour 0 (number 1) with the given number sizes, in a row.
    LevelData* LevelWithSizes(const std::vector<int>& sizes) {
        // Squares are 100 pixels wide and fill rows of four: index 3 starts at (300, 0) and index
        // 4 at (0, 100).
        std::vector<LevelBytesWriter::Region> regions;
        // Four squares a row, so that every one lies inside the 400 x 400 picture.
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            LevelBytesWriter::Region region =
                LevelBytesWriter::Square(0, static_cast<int>(i % 4) * 100,
                                         static_cast<int>(i / 4) * 100, 100, 100, sizes[i]);
            regions.push_back(region);
        }
        return Show(std::move(regions));
    }

    // The palette has twelve entries so that colour index 9, the first with a two-digit number, is
    // valid. The returned level is the one the component shows, so a test can colour its regions
    // through the save data.
    LevelData* Show(std::vector<LevelBytesWriter::Region> regions) {
        LevelBytesWriter bytes;
        std::vector<std::vector<int>> palette(12, {90, 90, 90});
        bytes.Header(400, 400, palette).Regions(regions);
        LevelData* level = MakeLevel("numbers", bytes);
        numbers->SetLevelData(level);
        return level;
    }

    // Relies on the vertex order of a glyph: vertex 0 is the top left corner, vertex 1 gives the
    // right edge and vertex 2 the bottom edge. Six vertices make one glyph, and an empty stream
    // gives no quads.
    std::vector<Quad> Quads() {
        const std::vector<Vertex> stream = numbers->GetMesh().TriangleStream();
        std::vector<Quad> quads;
        for (std::size_t q = 0; q + 6 <= stream.size(); q += 6) {
            quads.push_back({stream[q].position.x, stream[q + 1].position.x,
                             stream[q + 2].position.y, stream[q].position.y});
        }
        return quads;
    }

    // Width and height of a source digit, one glyph unit added as the text layer's quads
    // cover whole pixels.
    Vector2 GlyphSize(int digit) const {
        // Source digits lie in the order 0 to 9, six vertices each, so digit 1 starts at vertex 6.
        const Vertex* q = &source[static_cast<std::size_t>(digit) * 6];
        return {std::abs(q[0].position.x - q[1].position.x) + 1,
                std::abs(q[0].position.y - q[2].position.y) + 1};
    }

    ColorNumbersText* numbers = nullptr;
    // A copy made before a level is set, since showing a level replaces the mesh the digits came
    // from.
    std::vector<Vertex> source;
};

TEST_F(ColorNumbersTextTest, RendersTheTenDigitsAsItsSource) {
    // Ten digits of six vertices each; GlyphSize indexes into this layout.
    ASSERT_EQ(source.size(), 60u);
    EXPECT_EQ(numbers->GetText(), "0123456789");
    EXPECT_EQ(numbers->FontSize(), 300);
}

TEST_F(ColorNumbersTextTest, SingleDigitTallerThanWideIsScaledByItsHeight) {
    const Vector2 one = GlyphSize(1);
    ASSERT_GT(one.y, one.x);
    LevelWithSizes({40});
    const std::vector<Quad> quads = Quads();
    ASSERT_EQ(quads.size(), 1u);
    // The height is the larger extent, so it alone is stretched to the number size of 40 and the
    // width follows in proportion.
    const float scale = 40 / one.y;
    EXPECT_FLOAT_EQ(quads[0].Height(), 40);
    EXPECT_FLOAT_EQ(quads[0].Width(), one.x * scale);
    EXPECT_FLOAT_EQ(quads[0].Center().x, 50);
    EXPECT_FLOAT_EQ(quads[0].Center().y, 50);
}

// The size is clamped to 10..100 before it is compared with the threshold, and an equal size still
// shows. The region of size 5 therefore survives a threshold of 10, while 100.5 hides even the
// region of size 150, which counts as 100.
TEST_F(ColorNumbersTextTest, NumberSizesAreClampedAndFilteredByMinSizeToShow) {
    struct Case {
        float minSizeToShow;
        std::vector<float> heights;
    };
    // Number sizes 5, 10, 50, 100 and 150 draw at 10, 10, 50, 100 and 100.
    const Case cases[] = {{0, {10, 10, 50, 100, 100}},
                          {10, {10, 10, 50, 100, 100}},
                          {50, {50, 100, 100}},
                          {100, {100, 100}},
                          {100.5f, {}}};
    LevelWithSizes({5, 10, 50, 100, 150});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minSizeToShow);
        numbers->SetMinSizeToShow(c.minSizeToShow);
        std::vector<float> heights;
        for (const Quad& quad : Quads()) {
            heights.push_back(quad.Height());
        }
        ASSERT_EQ(heights.size(), c.heights.size());
        for (std::size_t i = 0; i < heights.size(); ++i) {
            EXPECT_NEAR(heights[i], c.heights[i], 1e-3f);
        }
    }
}

// Colour index 9 stands for number 10, and the 200 pixel square starting at 100 puts its centre at
// (200, 200). Spacing and padding are given in glyph units and shrink with the digits.
TEST_F(ColorNumbersTextTest, ColorIndexNineDrawsTenCentredOnTheNumberPosition) {
    numbers->SetLetterSpacing(12);
    numbers->SetPadding(5);
    Show({LevelBytesWriter::Square(9, 100, 100, 200, 200, 60)});
    const std::vector<Vertex> stream = numbers->GetMesh().TriangleStream();
    const std::vector<Quad> quads = Quads();
    ASSERT_EQ(quads.size(), 2u);
    // Texture coordinates and colours come from the glyphs of 1 and then 0.
    for (int k = 0; k < 6; ++k) {
        // The first quad drawn is the leading digit, so it must match source glyph 1 (vertices 6
        // to 11), and the second must match glyph 0 (vertices 0 to 5).
        EXPECT_EQ(stream[k].uv, source[6 + k].uv);
        EXPECT_EQ(stream[k].color, source[6 + k].color);
        EXPECT_EQ(stream[6 + k].uv, source[k].uv);
    }
    const Vector2 one = GlyphSize(1);
    const Vector2 zero = GlyphSize(0);
    const float totalWidth = one.x + zero.x + 12 + 2 * 5;
    const float blockHeight = std::max(one.y, zero.y) + 2 * 5;
    // The whole block, padding included, has to fit the number size, so the larger of its two
    // extents is scaled to 60.
    const float scale = 60 / std::max(totalWidth, blockHeight);
    // The left edge of the block lies half its scaled width from the centre at 200, and the first
    // digit starts one scaled padding further in.
    EXPECT_FLOAT_EQ(quads[0].left, 200 - totalWidth * scale / 2 + 5 * scale);
    EXPECT_FLOAT_EQ(quads[1].left - quads[0].right, 12 * scale);
    EXPECT_FLOAT_EQ(quads[1].right + 5 * scale, 200 + totalWidth * scale / 2);
    // Each digit is centred on the number's row by its own height.
    EXPECT_FLOAT_EQ(quads[0].Center().y, 200);
    EXPECT_FLOAT_EQ(quads[1].Center().y, 200);
    EXPECT_FLOAT_EQ(quads[1].Height(), zero.y * scale);
}

// Colour index -1 marks a region that cannot be coloured, so two of the three squares have
// numbers. Once region 0 is coloured, only the square from 200 to 300 is left, centred at 250.
TEST_F(ColorNumbersTextTest, OnlyBlankColourableRegionsShowNumbers) {
    LevelData* level = Show({LevelBytesWriter::Square(0, 0, 0, 100, 100, 40),
                             LevelBytesWriter::Square(-1, 100, 0, 100, 100, 40),
                             LevelBytesWriter::Square(2, 200, 0, 100, 100, 40)});
    EXPECT_EQ(Quads().size(), 2u);
    level->LevelSaveData().coloredRegions.insert(0);
    // The save data was edited directly, so the mesh has to be marked for a rebuild by hand.
    numbers->SetVerticesDirty();
    const std::vector<Quad> quads = Quads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ(quads[0].Center().x, 250);
}

// After a region is coloured or uncoloured, the rebuild promises change only inside the blocks
// of the numbers that vanish or appear, each holding its glyphs; a number too small to show
// changes nothing.
TEST_F(ColorNumbersTextTest, RefreshLimitsTheChangeToTheNumbersThatCameOrWent) {
    numbers->SetPadding(8);
    LevelData* level = LevelWithSizes({40, 60, 20});
    numbers->SetMinSizeToShow(30);
    const std::vector<Quad> before = Quads();
    ASSERT_EQ(before.size(), 2u);
    const std::uint64_t version = numbers->MeshVersion();
    std::set<int>& colored = level->LevelSaveData().coloredRegions;
    // Region 2 has size 20, under the threshold of 30, so colouring it along with region 1 must
    // not add a second area.
    colored = {1, 2};
    numbers->RefreshColoring();
    ASSERT_EQ(Quads().size(), 1u);
    std::vector<Rect> areas;
    ASSERT_TRUE(numbers->ChangedAreasSince(version, areas));
    ASSERT_EQ(areas.size(), 1u);
    const Quad& gone = before[1];
    EXPECT_TRUE(areas[0].Contains({gone.left, gone.bottom}));
    EXPECT_LE(gone.right, areas[0].XMax());
    EXPECT_LE(gone.top, areas[0].YMax());
    // The padded block is scaled to the number size as a whole, so padding of 8 cannot make the
    // area wider than 60.
    EXPECT_LE(areas[0].width, 60);

    // The version is read again so that the next query covers just the number that comes back, not
    // the earlier removal.
    const std::uint64_t coloredVersion = numbers->MeshVersion();
    colored.clear();
    numbers->RefreshColoring();
    EXPECT_EQ(Quads().size(), 2u);
    areas.clear();
    ASSERT_TRUE(numbers->ChangedAreasSince(coloredVersion, areas));
    EXPECT_EQ(areas.size(), 1u);
}

// Of the regions told by id, only the one whose state changed marks its number's block changed;
// ids the picture lacks change nothing.
TEST_F(ColorNumbersTextTest, RegionsToldByIdChangeOnlyTheNumbersThatCameOrWent) {
    LevelData* level = LevelWithSizes({40, 60, 50});
    const std::vector<Quad> before = Quads();
    ASSERT_EQ(before.size(), 3u);
    const std::uint64_t version = numbers->MeshVersion();
    level->LevelSaveData().coloredRegions = {1};
    // The level has regions 0 to 2, so -1 and 3 lie just outside on either side, and 0 and 2 are
    // told without having changed.
    for (const int id : {-1, 0, 1, 2, 3}) {
        numbers->RefreshRegion(id);
    }
    const std::vector<Quad> after = Quads();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_FLOAT_EQ(after[1].Center().x, before[2].Center().x);
    std::vector<Rect> areas;
    ASSERT_TRUE(numbers->ChangedAreasSince(version, areas));
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_TRUE(areas[0].Contains(before[1].Center()));
    EXPECT_FALSE(areas[0].Contains(before[0].Center()) || areas[0].Contains(before[2].Center()));
}

TEST_F(ColorNumbersTextTest, SurvivesTheGlyphAtlasGrowingWhileTheDigitsRender) {
    std::shared_ptr<Font> font;
    for (const char* file : {"/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf",
                             "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}) {
        // Keeps the first font that loads; the second path is tried only when the first gave none.
        font = font ? font : Font::LoadFile(file);
    }
    ASSERT_TRUE(font);
    // Ten digits rasterised at 900 pixels do not fit the first atlas of a fresh font.
    numbers->GetCanvas()->SetScaleFactor(3);
    numbers->SetFont(font);
    // Read before the level is shown and its mesh fetched, so that growth of the atlas in between
    // appears as a different version.
    const std::uint64_t atlasBefore = font->AtlasVersion();
    LevelWithSizes({40, 60});
    const std::vector<Quad> quads = Quads();
    EXPECT_NE(font->AtlasVersion(), atlasBefore);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_FLOAT_EQ(quads[0].Center().x, 50);
    EXPECT_FLOAT_EQ(quads[1].Center().x, 150);
}

// Quads and GlyphSize step through vertices in sixes, which holds only while index i names vertex
// i. Two single-digit numbers give 12 vertices.
TEST_F(ColorNumbersTextTest, TheMeshIsATriangleStream) {
    LevelWithSizes({40, 60});
    const Mesh& mesh = numbers->GetMesh();
    ASSERT_EQ(mesh.VertexCount(), 12);
    for (int i = 0; i < mesh.IndexCount(); ++i) {
        EXPECT_EQ(mesh.Indices()[i], static_cast<std::uint32_t>(i));
    }
}

}  // namespace
}  // namespace tessera::testing
