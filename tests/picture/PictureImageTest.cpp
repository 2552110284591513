#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "PictureFixture.h"
#include "picture/PictureImage.h"

namespace tessera::testing {
namespace {

constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kRed{200, 40, 40, 255};
constexpr Color32 kBlue{40, 80, 220, 255};

// Three squares of colours 0, 1 and none, each drawn as two triangles of four vertices.
class PictureImageTest : public PictureFixture {
protected:
    PictureImageTest() {
        LevelBytesWriter bytes;
        bytes.Header(32, 16, {{200, 40, 40}, {40, 80, 220}});
        bytes.Regions({LevelBytesWriter::Square(0, 0, 0, 8, 8),
                       LevelBytesWriter::Square(1, 8, 0, 8, 8),
                       LevelBytesWriter::Square(-1, 16, 4, 8, 8)});
        level = MakeLevel("squares", bytes);
        rect = PictureElement("picture_image", *level);
        image = rect->GetGameObject()->AddComponent<PictureImage>();
    }

    std::span<const RegionData> Regions() const { return level->LevelFileData()->regions; }
    std::set<int>& Colored() { return level->LevelSaveData().coloredRegions; }

    // The colour of each visible region's first vertex, in mesh order, after the background.
    // A hidden region keeps its vertices in the mesh, fully transparent.
    std::vector<Color32> DrawnColors(int skip) {
        const Mesh& mesh = image->GetMesh();
        std::vector<Color32> colors;
        for (int v = skip; v < mesh.VertexCount(); v += 4) {
            if (mesh.Vertices()[v].color.a > 0) {
                colors.push_back(mesh.Vertices()[v].color);
            }
        }
        return colors;
    }

    LevelData* level = nullptr;
    RectTransform* rect = nullptr;
    PictureImage* image = nullptr;
};

TEST_F(PictureImageTest, BackgroundQuadComesFirstAndShiftsTheRegionIndices) {
    image->Setup(level, Regions(), 0, true, false);
    const Mesh& mesh = image->GetMesh();
    ASSERT_EQ(mesh.VertexCount(), 4 + 12);
    const Vector2 corners[] = {{0, 0}, {0, 16}, {32, 16}, {32, 0}};
    for (int v = 0; v < 4; ++v) {
        EXPECT_EQ(mesh.Vertices()[v], (Vertex{corners[v], kBlack, {0, 0}}));
    }
    const std::vector<std::uint32_t> firstTriangles(mesh.Indices().begin(),
                                                    mesh.Indices().begin() + 12);
    EXPECT_EQ(firstTriangles, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    // The third square's corner is (16, 4): stored vertices are relative to it.
    EXPECT_EQ(mesh.Vertices()[12].position, (Vector2{16, 4}));
    EXPECT_EQ(mesh.Vertices()[14].position, (Vector2{24, 12}));
}

TEST_F(PictureImageTest, LaterBatchesStartTheirIndicesAtZero) {
    image->Setup(level, Regions().subspan(1), 1, false, false);
    const Mesh& mesh = image->GetMesh();
    ASSERT_EQ(mesh.VertexCount(), 8);
    EXPECT_EQ(mesh.Indices(), (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    EXPECT_EQ(mesh.Vertices()[0].position, (Vector2{8, 0}));
}

TEST_F(PictureImageTest, PositionsAreRelativeToThePivot) {
    rect->SetPivot({0.5f, 0.25f});
    image->Setup(level, Regions(), 0, true, false);
    const Mesh& mesh = image->GetMesh();
    EXPECT_EQ(mesh.Vertices()[0].position, (Vector2{-16, -4}));
    EXPECT_EQ(mesh.Vertices()[2].position, (Vector2{16, 12}));
    EXPECT_EQ(mesh.Vertices()[4].position, (Vector2{-16, -4}));
}

struct KeyCase {
    const char* name;
    std::set<int> colored;
    std::vector<Color32> colors;
    // The key of each region, from its vertices' first texture coordinate.
    std::vector<float> keys;
};

// The case's name, where the test output would otherwise print the struct's raw bytes.
void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

class PictureImageKeyTest : public PictureImageTest,
                            public ::testing::WithParamInterface<KeyCase> {};

// The regions look the same whichever colour is selected; with keys each blank region also
// carries its colour's key, so the layer can show any colour's highlight.
TEST_P(PictureImageKeyTest, BlankRegionsCarryTheirColoursKey) {
    const KeyCase& c = GetParam();
    Colored() = c.colored;
    image->Setup(level, Regions(), 0, false, true);
    EXPECT_TRUE(image->DrawsLayerKey());
    EXPECT_EQ(DrawnColors(0), c.colors);
    std::vector<float> keys;
    for (int v = 0; v < image->GetMesh().VertexCount(); v += 4) {
        keys.push_back(image->GetMesh().Vertices()[v].uv.x);
    }
    EXPECT_EQ(keys, c.keys);
    image->Setup(level, Regions(), 0, false, false);
    EXPECT_FALSE(image->DrawsLayerKey());
    for (const Vertex& vertex : image->GetMesh().Vertices()) {
        EXPECT_EQ(vertex.uv, (Vector2{0, 0}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Progress, PictureImageKeyTest,
    ::testing::Values(
        KeyCase{"NothingColored", {}, {kWhite, kWhite, kWhite}, {1, 2, 0}},
        KeyCase{"SomeColored", {0, 1}, {kRed, kBlue, kWhite}, {0, 0, 0}},
        KeyCase{"OneColored", {0}, {kRed, kWhite, kWhite}, {0, 2, 0}},
        // A damaged record that lists the uncolourable region has no palette
        // colour to show for it, and the region has no key either way.
        KeyCase{"NegativeColorIndexStaysWhite", {2}, {kWhite, kWhite, kWhite}, {1, 2, 0}}),
    [](const auto& info) { return info.param.name; });

TEST_F(PictureImageTest, ColoredKeysCountFromTheFirstRegionIndex) {
    Colored() = {1};
    image->Setup(level, Regions().subspan(1), 1, false, false);
    EXPECT_EQ(DrawnColors(0), (std::vector<Color32>{kBlue, kWhite}));
}

struct RefreshCase {
    const char* name;
    bool keys;
    std::set<int> before;
    std::set<int> after;
    // The vertex runs repainted in place; none when nothing visible changed.
    std::vector<VertexRun> repainted;
};

void PrintTo(const RefreshCase& c, std::ostream* out) {
    *out << c.name;
}

class PictureImageRefreshTest : public PictureImageTest,
                                public ::testing::WithParamInterface<RefreshCase> {
protected:
    // Draws the case's progress before, then sets the progress after without telling the image;
    // returns the mesh version drawn.
    std::uint64_t DrawBeforeThenTakeAfter(const RefreshCase& c) {
        Colored() = c.before;
        image->Setup(level, Regions(), 0, true, c.keys);
        image->GetMesh();
        const std::uint64_t version = image->MeshVersion();
        Colored() = c.after;
        return version;
    }
};

// Repainting after a change of progress leaves the mesh a rebuild would make, and touches only
// the vertices of the regions whose state changed.
TEST_P(PictureImageRefreshTest, RepaintsChangedRegionsAsARebuildWouldDrawThem) {
    const RefreshCase& c = GetParam();
    const std::uint64_t version = DrawBeforeThenTakeAfter(c);
    image->RefreshColoring();
    EXPECT_FALSE(image->IsDirty());
    std::vector<VertexRun> runs;
    EXPECT_TRUE(image->RecoloredSince(version, runs));
    EXPECT_EQ(runs, c.repainted);
    const std::vector<Vertex> repainted = image->GetMesh().Vertices();
    image->SetVerticesDirty();
    EXPECT_EQ(repainted, image->GetMesh().Vertices());
}

INSTANTIATE_TEST_SUITE_P(
    Progress, PictureImageRefreshTest,
    ::testing::Values(RefreshCase{"SelectedRegionColoredInItsBatch", false, {}, {0}, {{4, 4}}},
                      RefreshCase{"RegionColoredLosesItsKey", true, {}, {0}, {{4, 4}}},
                      RefreshCase{"OtherRegionColored", false, {}, {1}, {{8, 4}}},
                      RefreshCase{
                          "ClearedRegionsGetTheirKeysBack", true, {0, 1}, {}, {{4, 4}, {8, 4}}},
                      RefreshCase{"ProgressCleared", false, {0, 1}, {}, {{4, 4}, {8, 4}}},
                      RefreshCase{"NothingChanged", false, {1}, {1}, {}}),
    [](const auto& info) { return info.param.name; });

// Told by id, ids the image does not draw among them, the image repaints what the refresh of
// every region repaints.
TEST_P(PictureImageRefreshTest, RegionsToldByIdRepaintAsTheWholeRefreshDoes) {
    const RefreshCase& c = GetParam();
    const std::uint64_t version = DrawBeforeThenTakeAfter(c);
    for (const int id : {-1, 0, 1, 2, 3}) {
        image->RefreshRegion(id);
    }
    std::vector<VertexRun> runs;
    EXPECT_TRUE(image->RecoloredSince(version, runs));
    EXPECT_EQ(runs, c.repainted);
    const std::vector<Vertex> repainted = image->GetMesh().Vertices();
    image->SetVerticesDirty();
    EXPECT_EQ(repainted, image->GetMesh().Vertices());
}

// A later batch counts its regions from its first id: region 1 is the first in its mesh.
TEST_F(PictureImageTest, ALaterBatchRepaintsTheRegionToldByIdAtItsOwnPlace) {
    image->Setup(level, Regions().subspan(1), 1, false, false);
    image->GetMesh();
    const std::uint64_t version = image->MeshVersion();
    Colored() = {0, 1};
    for (const int id : {0, 1, 2}) {
        image->RefreshRegion(id);
    }
    std::vector<VertexRun> runs;
    EXPECT_TRUE(image->RecoloredSince(version, runs));
    EXPECT_EQ(runs, (std::vector<VertexRun>{{0, 4}}));
    EXPECT_EQ(DrawnColors(0), (std::vector<Color32>{kBlue, kWhite}));
}

TEST_F(PictureImageTest, RefreshBeforeAnyDrawingRebuilds) {
    image->Setup(level, Regions(), 0, false, false);
    Colored() = {0};
    image->RefreshColoring();
    EXPECT_TRUE(image->IsDirty());
    EXPECT_EQ(DrawnColors(0), (std::vector<Color32>{kRed, kWhite, kWhite}));
}

TEST_F(PictureImageTest, ClearLeavesAnEmptyDisabledImage) {
    image->Setup(level, Regions(), 0, true, false);
    ASSERT_FALSE(image->GetMesh().Empty());
    image->Clear();
    EXPECT_TRUE(image->GetMesh().Empty());
    EXPECT_FALSE(image->Enabled());
}

TEST_F(PictureImageTest, ProgressIsReadAtRebuildTime) {
    image->Setup(level, Regions(), 0, false, false);
    EXPECT_EQ(DrawnColors(0)[0], kWhite);
    Colored().insert(0);
    EXPECT_EQ(DrawnColors(0)[0], kWhite) << "nothing rebuilds until asked";
    image->SetVerticesDirty();
    EXPECT_EQ(DrawnColors(0)[0], kRed);
}

}  // namespace
}  // namespace tessera::testing
