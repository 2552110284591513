/*
 * Runs AreaCulling over small hand-built batches and checks which triangles remain for a redraw
 * area. The parameterised cases share two batches and vary the covering rectangle and the way the
 * areas are handed over, then call Cull once per batch in drawing order. Surviving index triples
 * are traced back to their place in the original batch, so a case can state its result as first
 * indices.
 */
#include "engine/render/AreaCulling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace tessera::testing {
namespace {

void AddTriangle(DrawBatch& batch, Vector2 at, Color32 color = {200, 40, 40, 255}) {
    // Taken before the insert, so that the new indices count on from the earlier vertices: a
    // batch's second triangle gets 3, 4, 5.
    const auto base = static_cast<std::uint32_t>(batch.vertices.size());
    batch.vertices.insert(batch.vertices.end(),
                          {Vertex{at, color, {}}, Vertex{{at.x + 4, at.y}, color, {}},
                           Vertex{{at.x, at.y + 4}, color, {}}});
    batch.indices.insert(batch.indices.end(), {base, base + 1, base + 2});
}

void AddRectangle(DrawBatch& batch, PixelRect rect, Color32 color) {
    const auto base = static_cast<std::uint32_t>(batch.vertices.size());
    const auto x0 = static_cast<float>(rect.x);
    const auto y0 = static_cast<float>(rect.y);
    const auto x1 = static_cast<float>(rect.x + rect.width);
    const auto y1 = static_cast<float>(rect.y + rect.height);
    batch.vertices.insert(batch.vertices.end(),
                          {Vertex{{x0, y0}, color, {}}, Vertex{{x1, y0}, color, {}},
                           Vertex{{x1, y1}, color, {}}, Vertex{{x0, y1}, color, {}}});
    batch.indices.insert(batch.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

struct CullCase {
    // Ends the generated test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    // Of the rectangle the second batch starts with.
    PixelRect cover;
    std::uint8_t coverAlpha;
    // Whether each area waits for the cover that hides it.
    bool grouped;
    // The triangles of each batch, by first index, that are sent.
    std::vector<std::uint32_t> first;
    std::vector<std::uint32_t> second;
};

void PrintTo(const CullCase& c, std::ostream* out) {
    *out << c.name;
}

class AreaCullingTest : public ::testing::TestWithParam<CullCase> {};

// The first batch holds a triangle inside the area (first index 0) and one far from it (3); the
// second a rectangle (0, 3), then a triangle inside the area (6).
TEST_P(AreaCullingTest, SendsOnlyTrianglesThatCanShowInTheArea) {
    const CullCase& c = GetParam();
    std::vector<std::unique_ptr<DrawBatch>> batches;
    batches.push_back(std::make_unique<DrawBatch>());
    AddTriangle(*batches[0], {10, 10});
    AddTriangle(*batches[0], {50, 50});
    batches.push_back(std::make_unique<DrawBatch>());
    AddRectangle(*batches[1], c.cover, {90, 160, 70, c.coverAlpha});
    AddTriangle(*batches[1], {11, 11});
    // The area spans 8 to 18 on both axes: the triangles at 10 and 11 lie inside, the one at 50
    // outside.
    const PixelRect areas[] = {{8, 8, 10, 10}};
    AreaCulling culling;
    if (c.grouped) {
        culling.GroupByCover(batches, areas);
    } else {
        culling.Set(areas);
    }
    const std::vector<std::vector<std::uint32_t>> expected{c.first, c.second};
    for (std::size_t b = 0; b < batches.size(); ++b) {
        const std::vector<std::uint32_t>& indices = batches[b]->indices;
        const bool leftOut = culling.Cull(*batches[b], b);
        const std::span<const std::uint32_t> culled = culling.Culled();
        std::vector<std::uint32_t> sent;
        // Each shape has vertices of its own, so an index triple occurs once in a batch and
        // matches one first index. Matches are collected in the order of the culled list, so the
        // comparison below checks drawing order too.
        for (std::size_t t = 0; t < culled.size(); t += 3) {
            for (std::size_t first = 0; first < indices.size(); first += 3) {
                if (std::equal(culled.begin() + t, culled.begin() + t + 3,
                               indices.begin() + first)) {
                    sent.push_back(static_cast<std::uint32_t>(first));
                }
            }
        }
        EXPECT_EQ(sent, expected[b]) << "batch " << b;
        EXPECT_EQ(leftOut, sent.size() * 3 < batches[b]->indices.size()) << "batch " << b;
    }
}

// The cover from 9 to 15 hides the whole triangle at 10, yet it does not fill the area from 8 to
// 18, so that triangle is still sent. The cover from 30 to 50 misses the area, so its own two
// triangles drop out and only first index 6 is left.
INSTANTIATE_TEST_SUITE_P(
    Cases, AreaCullingTest,
    ::testing::Values(
        CullCase{"FarTrianglesAreLeftOut", {0, 0, 40, 40}, 255, false, {0}, {0, 3, 6}},
        CullCase{"AnOpaqueCoverHidesWhatLiesBelow", {0, 0, 40, 40}, 255, true, {}, {0, 3, 6}},
        CullCase{"ATranslucentCoverHidesNothing", {0, 0, 40, 40}, 254, true, {0}, {0, 3, 6}},
        CullCase{"ACoverSmallerThanTheAreaHidesNothing", {9, 9, 6, 6}, 255, true, {0}, {0, 3, 6}},
        CullCase{"ACoverOffTheAreaIsLeftOutToo", {30, 30, 20, 20}, 255, true, {0}, {6}}),
    [](const auto& info) { return std::string(info.param.name); });

// A triangle that names vertices the batch does not have is left to the GPU to refuse.
TEST(AreaCulling, KeepsTrianglesItCannotPlace) {
    DrawBatch batch;
    AddTriangle(batch, {50, 50});
    batch.indices.insert(batch.indices.end(), {0, 1, 9});
    AreaCulling culling;
    const PixelRect areas[] = {{0, 0, 10, 10}};
    culling.Set(areas);
    // True because of the triangle at 50, which is dropped; the other one names vertex 9 of a
    // batch that has three.
    EXPECT_TRUE(culling.Cull(batch, 0));
    EXPECT_EQ(std::vector<std::uint32_t>(culling.Culled().begin(), culling.Culled().end()),
              (std::vector<std::uint32_t>{0, 1, 9}));
}

}  // namespace
}  // namespace tessera::testing
