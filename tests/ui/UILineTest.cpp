/*
 * Checks the geometry UILine builds: how many triangles it emits, where their vertices lie and in
 * which order they are stored. A test makes a line through Line(), hands it points and compares
 * GetMesh() with positions worked out by hand. Thickness is the distance from the centre line to
 * one edge, so a thickness of 2 gives a band 4 wide. Roundness is the number of triangles in a cap
 * or join.
 */
#include "ui/UILine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "UiKitFixture.h"

namespace tessera::testing {
namespace {

class UILineTest : public UiKitFixture {
protected:
    UILine* Line(float thickness, int roundness) {
        auto* line = Box("line")->GetGameObject()->AddComponent<UILine>();
        line->thickness = thickness;
        line->lineRoundness = roundness;
        return line;
    }
    // The extremes start inverted so that the first vertex replaces them; the result means
    // something only for a mesh with vertices.
    static Rect Bounds(const Mesh& mesh) {
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (const Vertex& vertex : mesh.Vertices()) {
            minX = std::min(minX, vertex.position.x);
            minY = std::min(minY, vertex.position.y);
            maxX = std::max(maxX, vertex.position.x);
            maxY = std::max(maxY, vertex.position.y);
        }
        return Rect::MinMax(minX, minY, maxX, maxY);
    }
    static bool Near(Vector2 a, Vector2 b) { return Vector2::Distance(a, b) < 1e-4f; }
};

TEST_F(UILineTest, RepeatedPointsAreDroppedAndOneSegmentGetsTwoCaps) {
    UILine* line = Line(2, 4);
    line->SetPoints({{0, 0}, {0, 0}, {10, 0}});
    EXPECT_EQ(line->LinePoints(), (std::vector<Vector2>{{0, 0}, {10, 0}}));
    const Mesh& mesh = line->GetMesh();
    // Four triangles per cap and two for the quad give 10 triangles, or 30 indices; the repeated
    // point adds none.
    EXPECT_EQ(mesh.IndexCount(), (4 + 2 + 4) * 3);
    const Rect bounds = Bounds(mesh);
    EXPECT_NEAR(bounds.x, -2, 1e-4f);
    EXPECT_NEAR(bounds.XMax(), 12, 1e-4f);
    EXPECT_NEAR(bounds.y, -2, 1e-4f);
    EXPECT_NEAR(bounds.YMax(), 2, 1e-4f);
    // The segment's quad follows the start cap: left edge first, then the right edge back.
    const auto& v = mesh.Vertices();
    // Cap triangles do not share vertices: 4 triangles take 12 entries, which puts the quad at
    // index 12.
    EXPECT_TRUE(Near(v[12].position, {0, 2}));
    EXPECT_TRUE(Near(v[13].position, {10, 2}));
    EXPECT_TRUE(Near(v[14].position, {10, -2}));
    EXPECT_TRUE(Near(v[15].position, {0, -2}));
    for (const Vertex& vertex : v) {
        EXPECT_EQ(vertex.uv, (Vector2{}));
    }
}

TEST_F(UILineTest, FewerThanTwoPointsDrawNothingAndNoRoundnessDrawsBareQuads) {
    UILine* line = Line(2, 4);
    line->SetPoints({{3, 3}});
    EXPECT_TRUE(line->GetMesh().Empty());
    UILine* square = Line(1, 0);
    square->SetPoints({{0, 0}, {10, 0}, {10, 10}});
    EXPECT_EQ(square->GetMesh().IndexCount(), 2 * 2 * 3);
}

TEST_F(UILineTest, ATurnIsFilledOnItsOuterSideAroundTheSharedPoint) {
    UILine* line = Line(2, 3);
    line->SetColor({1, 0, 0, 1});
    line->SetPoints({{0, 0}, {10, 0}, {10, 10}});
    const Mesh& mesh = line->GetMesh();
    ASSERT_EQ(mesh.IndexCount(), (3 + 2 + 3 + 2 + 3) * 3);
    // Start cap (9 vertices), first quad (4), second quad (4), then the join fan.
    const auto& v = mesh.Vertices();
    for (int i = 17; i < 26; ++i) {
        const Vector2 p = v[i].position;
        const float distance = Vector2::Distance(p, {10, 0});
        // A fan vertex is either the shared point or 2 away from it. The path turns from +x to +y,
        // so the outer side is the quarter with x at least 10 and y at most 0.
        EXPECT_TRUE(distance < 1e-4f || std::abs(distance - 2) < 1e-4f) << i;
        EXPECT_GE(p.x, 10 - 1e-4f) << i;
        EXPECT_LE(p.y, 1e-4f) << i;
    }
    EXPECT_TRUE(Near(v[17].position, {10, -2}) || Near(v[17].position, {12, 0}));
    for (const Vertex& vertex : v) {
        EXPECT_EQ(vertex.color, Color32::From({1, 0, 0, 1}));
    }
}

TEST_F(UILineTest, ChangingPointsDirectlyRebuildsAfterTheyAreMarkedUpdated) {
    UILine* line = Line(1, 2);
    line->SetPoints({{0, 0}, {5, 0}});
    const int segmentOnly = line->GetMesh().IndexCount();
    line->LinePoints().push_back({5, 5});
    // LinePoints() hands out the stored vector, so the push goes unnoticed and the mesh keeps its
    // old index count until LinePointsUpdated().
    EXPECT_EQ(line->GetMesh().IndexCount(), segmentOnly);
    line->LinePointsUpdated();
    EXPECT_GT(line->GetMesh().IndexCount(), segmentOnly);
}

}  // namespace
}  // namespace tessera::testing
