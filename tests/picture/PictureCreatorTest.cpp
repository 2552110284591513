/*
 * Checks how a level's regions are split into vertex-limited batches and how a PictureCreator
 * turns those batches into images. The batch cases call PartitionIntoBatches directly and need no
 * scene. The other tests build a level with LevelWithRegions, put a creator over it with
 * MakeCreator and then call Setup, before which the creator has no images. Vertex counts around
 * 60000 decide how many images a test gets. Repeated Setup calls show what is reused, blanked or
 * keyed when the level or the highlight changes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "PictureFixture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CachedLayer.h"
#include "picture/PictureCreator.h"

namespace tessera::testing {
namespace {

using Batch = PictureCreator::Batch;

struct BatchCase {
    const char* name;
    std::vector<int> vertexCounts;
    std::vector<Batch> batches;
};

// The case's name, where the test output would otherwise print the struct's raw bytes.
void PrintTo(const BatchCase& c, std::ostream* out) {
    *out << c.name;
}

class BatchingTest : public ::testing::TestWithParam<BatchCase> {};

TEST_P(BatchingTest, SplitsRegionsAtTheVertexLimit) {
    // The regions hold spans into this buffer, so it has to outlive them. Its size of one over the
    // limit is the largest count a case may ask for, since first() must not exceed the span.
    static const std::vector<Vector2> points(PictureCreator::MaxVerticesPerImage + 1);
    std::vector<RegionData> regions;
    for (int count : GetParam().vertexCounts) {
        RegionData region;
        region.vertices = std::span(points).first(static_cast<std::size_t>(count));
        regions.push_back(region);
    }
    EXPECT_EQ(PictureCreator::PartitionIntoBatches(regions), GetParam().batches);
}

// The limit is 60000, so 30000 + 30000 fits and 30000 + 30001 does not. A region over the limit is
// not divided: 60001 closes the still empty batch {0, 0}, takes {0, 1} alone, and the 5 after it
// starts {1, 1}. In the restart case 1 + 59999 fills {1, 2} exactly and 1 + 10 goes to {3, 2}. No
// regions still give one empty batch.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, BatchingTest,
    ::testing::Values(
        BatchCase{"NoRegions", {}, {{0, 0}}},
        BatchCase{"ExactlyTheLimitInOneBatch", {30000, 30000}, {{0, 2}}},
        BatchCase{"OneVertexMoreOpensASecondBatch", {30000, 30001}, {{0, 1}, {1, 1}}},
        BatchCase{"FirstRegionAloneAboveTheLimit", {60001, 5}, {{0, 0}, {0, 1}, {1, 1}}},
        BatchCase{
            "RunningCountRestartsInEachBatch", {60000, 1, 59999, 1, 10}, {{0, 1}, {1, 2}, {3, 2}}},
        BatchCase{"EmptyRegionsStayWithTheirNeighbours", {60000, 0, 0}, {{0, 3}}}),
    [](const auto& info) { return info.param.name; });

class PictureCreatorTest : public PictureFixture {
protected:
    // Regions of the given vertex counts, all of colour 0, as fans of that many points.
    LevelData* LevelWithRegions(const std::string& id, const std::vector<int>& vertexCounts) {
        LevelBytesWriter bytes;
        bytes.Header(64, 64, {{200, 40, 40}});
        std::vector<LevelBytesWriter::Region> regions;
        for (int count : vertexCounts) {
            // Only the number of points matters here, so the coordinates just cycle: a count of 4
            // gives (0,0), (1,1), (2,2), (3,0).
            std::vector<float> outline;
            for (int i = 0; i < count; ++i) {
                outline.insert(outline.end(),
                               {static_cast<float>(i % 8), static_cast<float>(i % 3)});
            }
            regions.push_back(Polygon(0, 0, 0, std::move(outline), 4, 4, 8));
        }
        bytes.Regions(regions);
        return MakeLevel(id, bytes);
    }

    // The level must already hold its file data, because PictureElement reads the size from it.
    // Calling Setup is left to the test.
    PictureCreator* MakeCreator(const LevelData& level) {
        return PictureElement("picture_creator", level)
            ->GetGameObject()
            ->AddComponent<PictureCreator>();
    }

    std::shared_ptr<Texture2D> highlight = std::make_shared<Texture2D>(64, 64);
};

TEST_F(PictureCreatorTest, ConfiguresOneImagePerBatchCarryingTheHighlightKeys) {
    // 30000 + 30001 is one over the limit, so region 0 is alone and regions 1 and 2 share the
    // second batch with 30011 vertices.
    LevelData* level = LevelWithRegions("two_batches", {30000, 30001, 10});
    PictureCreator* creator = MakeCreator(*level);
    creator->Setup(level, highlight);

    const auto& images = creator->PictureImages();
    ASSERT_EQ(images.size(), 2u);
    struct Expected {
        int first, count;
        bool background, drawsKeys, textured;
    };
    // The background belongs to the first image alone. The highlight turns on the keys but does
    // not become the images' own texture, hence textured is false twice.
    const Expected expected[] = {{0, 1, true, true, false}, {1, 2, false, true, false}};
    for (std::size_t i = 0; i < images.size(); ++i) {
        SCOPED_TRACE(i);
        const PictureImage& image = *images[i];
        EXPECT_EQ(image.Level(), level);
        EXPECT_EQ(image.FirstRegionIndex(), expected[i].first);
        EXPECT_EQ(image.RegionCount(), expected[i].count);
        EXPECT_EQ(image.DrawsBackground(), expected[i].background);
        EXPECT_EQ(image.DrawsLayerKey(), expected[i].drawsKeys);
        EXPECT_EQ(image.GetTexture() != nullptr, expected[i].textured);
        EXPECT_TRUE(image.Enabled());
        EXPECT_EQ(image.GetGameObject()->Name(), "picture_image");
        EXPECT_EQ(image.GetGameObject()->Parent(), creator->GetGameObject());
        EXPECT_EQ(image.GetRectTransform()->WorldCorners(), creator->RectT()->WorldCorners());
    }
}

TEST_F(PictureCreatorTest, WithoutHighlightTextureOnlyTheBatchesAreUsed) {
    LevelData* level = LevelWithRegions("small", {4, 4});
    PictureCreator* creator = MakeCreator(*level);
    creator->Setup(level, nullptr);
    ASSERT_EQ(creator->PictureImages().size(), 1u);
    EXPECT_EQ(creator->PictureImages()[0]->RegionCount(), 2);
    EXPECT_TRUE(creator->PictureImages()[0]->DrawsBackground());
    EXPECT_FALSE(creator->PictureImages()[0]->DrawsLayerKey());
}

TEST_F(PictureCreatorTest, ImagesArePooledAndSpareOnesLeftBlank) {
    LevelData* large = LevelWithRegions("large", {60000, 60000, 60000});
    LevelData* small = LevelWithRegions("small", {4});
    PictureCreator* creator = MakeCreator(*large);
    creator->Setup(large, highlight);
    // A copy, so that the list after the second Setup is compared with the old pointers: equality
    // means the same components were reused in order.
    const std::vector<PictureImage*> first = creator->PictureImages();
    ASSERT_EQ(first.size(), 3u);

    creator->Setup(small, nullptr);
    EXPECT_EQ(creator->PictureImages(), first);
    EXPECT_EQ(creator->GetGameObject()->Children().size(), 3u);
    EXPECT_FALSE(first[0]->DrawsLayerKey()) << "no keys without a highlight";
    for (PictureImage* spare : {first[1], first[2]}) {
        EXPECT_FALSE(spare->Enabled());
        EXPECT_EQ(spare->Level(), nullptr);
        EXPECT_TRUE(spare->GetMesh().Empty());
    }
}

// A colour choice is one key for the cached layer to show; no image is drawn again.
TEST_F(PictureCreatorTest, SelectionGoesToTheLayerAboveAndClearEndsIt) {
    LevelData* level = LevelWithRegions("two_batches", {60000, 4});
    auto* layer = canvasObject->AddComponent<CachedLayer>();
    PictureCreator* creator = MakeCreator(*level);
    creator->Setup(level, highlight);
    std::vector<std::uint64_t> versions;
    for (PictureImage* image : creator->PictureImages()) {
        // Asking for the mesh brings it up to date, so a dirty flag or new version seen below can
        // only come from the selection.
        image->GetMesh();
        versions.push_back(image->MeshVersion());
    }
    // The level's palette has just colour 0, so this also shows that the index is passed on
    // without a check against the level.
    creator->SetSelectedColor(2);
    EXPECT_EQ(creator->SelectedColor(), 2);
    EXPECT_EQ(layer->SelectedKey(), PictureImage::KeyOf(2));
    for (std::size_t i = 0; i < versions.size(); ++i) {
        EXPECT_FALSE(creator->PictureImages()[i]->IsDirty());
        EXPECT_EQ(creator->PictureImages()[i]->MeshVersion(), versions[i]);
    }
    creator->Setup(level, nullptr);
    creator->SetSelectedColor(2);
    EXPECT_EQ(layer->SelectedKey(), 0) << "a picture without a highlight keys nothing";
    // Highlight and selection are put back first, so that Clear has something to end.
    creator->Setup(level, highlight);
    creator->SetSelectedColor(1);
    creator->Clear();
    EXPECT_EQ(layer->SelectedKey(), 0);
    for (PictureImage* image : creator->PictureImages()) {
        EXPECT_EQ(image->Level(), nullptr);
        EXPECT_FALSE(image->Enabled());
    }
}

TEST_F(PictureCreatorTest, CallsBeforeTheFirstSetupCreateNothing) {
    LevelData* level = LevelWithRegions("small", {4});
    PictureCreator* creator = MakeCreator(*level);
    creator->SetSelectedColor(0);
    creator->SetAllDirty();
    creator->Clear();
    EXPECT_TRUE(creator->PictureImages().empty());
    EXPECT_TRUE(creator->GetGameObject()->Children().empty());
}

TEST_F(PictureCreatorTest, SetupOfALevelWithoutDataLogsAndDrawsNothing) {
    LevelData* level = LevelWithRegions("small", {4});
    PictureCreator* creator = MakeCreator(*level);
    // A successful Setup comes first so that an image exists; the failing one must then switch it
    // off, not leave the old picture showing.
    creator->Setup(level, nullptr);
    LevelData unloaded;
    LogCapture log;
    creator->Setup(&unloaded, nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error,
                             "[PictureCreator] Setup | LevelFileData has not been loaded."));
    EXPECT_FALSE(creator->PictureImages()[0]->Enabled());
}

}  // namespace
}  // namespace tessera::testing
