/*
 * Checks how graphics build their meshes and how they report what changed between mesh versions.
 * Two small graphics with fixed vertices stand in for game code: one counts its builds, the other
 * recolours runs of its vertices. The change tests share one pattern: fetch the mesh, note its
 * version, make a change, then ask what happened since that version. The remaining tests check the
 * vertices, indices and texture coordinates that text, images and outlines produce.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace tessera::testing {
namespace {

using GraphicTest = UiFixture;

// A graphic whose game code fills its own mesh, counting how often it is asked to.
class CountingMesh final : public Graphic {
public:
    int builds = 0;

protected:
    void OnPopulateMesh(Mesh& mesh) override {
        // A rise in this count shows that a call to GetMesh really rebuilt instead of returning
        // the mesh it had.
        ++builds;
        mesh.AddVertex({0, 0}, {255, 0, 0, 255}, {0, 0});
        mesh.AddVertex({10, 0}, {0, 255, 0, 255}, {1, 0});
        mesh.AddVertex({0, 10}, {0, 0, 255, 255}, {0, 1});
        mesh.AddTriangle(0, 1, 2);
    }
};

// Repaints its own vertices the way a picture repaints a coloured region.
class RepaintableMesh final : public Graphic {
public:
    // A run is a first vertex and a count, so {1, 2} means vertices 1 and 2.
    void Repaint(VertexRun run) { RecolorVertices(run, {9, 9, 9, 255}); }
    void RepaintAll(std::span<const VertexRun> runs) {
        std::vector<VertexPaint> paints;
        for (const VertexRun run : runs) {
            paints.push_back({run, {9, 9, 9, 255}});
        }
        // All runs go in with one call, so they make a single version step however many there are.
        RecolorVertices(paints);
    }

protected:
    void OnPopulateMesh(Mesh& mesh) override {
        for (int i = 0; i < 4; ++i) {
            // The vertices lie at (0, 1), (2, 2), (4, 3) and (6, 4). No two share a coordinate, so
            // the bounds of a run show exactly which vertices it held.
            mesh.AddVertex({2.0f * i, 1.0f + i}, {255, 255, 255, 255});
        }
        mesh.AddTriangle(0, 1, 2);
        mesh.AddTriangle(0, 2, 3);
    }
};

// One change to a mesh and the two answers expected afterwards. An empty optional means the
// graphic must decline to answer, which differs from an answer with an empty list.
struct ChangeCase {
    // This also becomes the suffix of the test's name, so it must be unique and hold nothing but
    // letters and digits.
    const char* name;
    std::function<void(RepaintableMesh&)> change;
    // Empty: the change is not known to stay inside any area.
    std::optional<std::vector<Rect>> areas;
    // Empty: more than colours changed.
    std::optional<std::vector<VertexRun>> recolored;
};

// GoogleTest finds this overload by argument type and prints the name instead of the raw bytes of
// the struct.
void PrintTo(const ChangeCase& c, std::ostream* out) {
    *out << c.name;
}

class GraphicChangeTest : public UiFixture, public ::testing::WithParamInterface<ChangeCase> {};

// What a version of the mesh says about the step from the one before: what copies of it may
// rely on to bring only part of themselves up to date.
TEST_P(GraphicChangeTest, EachVersionTellsWhatChanged) {
    const ChangeCase& c = GetParam();
    auto* graphic =
        Box(canvasObject, "mesh", 0, 0, 10, 10)->GetGameObject()->AddComponent<RepaintableMesh>();
    // The first build has to be done before the version is noted, or it would count as part of the
    // change.
    graphic->GetMesh();
    const std::uint64_t version = graphic->MeshVersion();
    c.change(*graphic);
    // Marking vertices dirty just schedules a rebuild; fetching the mesh carries it out, so that
    // the new version exists.
    graphic->GetMesh();
    ASSERT_GT(graphic->MeshVersion(), version);
    std::vector<Rect> areas;
    // The return value says whether the graphic can answer at all; the list is compared only where
    // an answer is expected.
    EXPECT_EQ(graphic->ChangedAreasSince(version, areas), c.areas.has_value());
    if (c.areas) {
        EXPECT_EQ(areas, *c.areas);
    }
    std::vector<VertexRun> runs;
    EXPECT_EQ(graphic->RecoloredSince(version, runs), c.recolored.has_value());
    if (c.recolored) {
        EXPECT_EQ(runs, *c.recolored);
    }
}

// The cases go from changes that can be described exactly to ones that cannot. In the last one the
// run {3, 2} would need vertex 4, but the mesh ends at vertex 3, so nothing may be claimed about
// it.
INSTANTIATE_TEST_SUITE_P(
    Changes, GraphicChangeTest,
    ::testing::Values(
        ChangeCase{"RepaintInPlace",
                   [](RepaintableMesh& g) { g.Repaint({1, 2}); },
                   std::vector<Rect>{Rect::MinMax(2, 2, 4, 3)},
                   std::vector<VertexRun>{{1, 2}}},
        ChangeCase{"RepaintSeveralRunsAtOnce",
                   [](RepaintableMesh& g) {
                       // The middle run is empty and must leave no trace in either answer. The
                       // other two hold one vertex each, so their areas are rectangles of zero
                       // size at (0, 1) and (6, 4).
                       const VertexRun runs[] = {{0, 1}, {2, 0}, {3, 1}};
                       g.RepaintAll(runs);
                   },
                   std::vector<Rect>{Rect::MinMax(0, 1, 0, 1), Rect::MinMax(6, 4, 6, 4)},
                   std::vector<VertexRun>{{0, 1}, {3, 1}}},
        ChangeCase{"RebuildInsideAreas",
                   [](RepaintableMesh& g) {
                       // The two areas are reported separately, not merged into one. A rebuild may
                       // change more than colours, so there is no recolouring to tell.
                       g.SetVerticesDirty(Rect{1, 1, 2, 2});
                       g.SetVerticesDirty(Rect{5, 5, 1, 1});
                   },
                   std::vector<Rect>{Rect{1, 1, 2, 2}, Rect{5, 5, 1, 1}}, std::nullopt},
        ChangeCase{"RepaintWhileARebuildIsDue",
                   [](RepaintableMesh& g) {
                       g.SetVerticesDirty(Rect{1, 1, 2, 2});
                       // Vertices 2 and 3 span (4, 3) to (6, 4), and that area joins the one
                       // already marked. The pending rebuild still rules out calling the step a
                       // mere recolouring.
                       g.Repaint({2, 2});
                   },
                   std::vector<Rect>{Rect{1, 1, 2, 2}, Rect::MinMax(4, 3, 6, 4)}, std::nullopt},
        ChangeCase{"WholeRebuild", [](RepaintableMesh& g) { g.SetVerticesDirty(); }, std::nullopt,
                   std::nullopt},
        ChangeCase{"AreaThenWhole",
                   [](RepaintableMesh& g) {
                       g.SetVerticesDirty(Rect{1, 1, 2, 2});
                       // A request for the whole mesh overrides the area named before it.
                       g.SetVerticesDirty();
                   },
                   std::nullopt, std::nullopt},
        ChangeCase{"AreaButResized",
                   [](RepaintableMesh& g) {
                       g.SetVerticesDirty(Rect{1, 1, 2, 2});
                       // A new size can move vertices anywhere, so the area marked earlier no
                       // longer bounds the change.
                       g.GetRectTransform()->SetSizeDelta({20, 10});
                   },
                   std::nullopt, std::nullopt},
        ChangeCase{"RepaintUnderAnEffect",
                   [](RepaintableMesh& g) {
                       g.GetGameObject()->AddComponent<Outline>();
                       // This applies the outline before the repaint. Its copies go ahead of the
                       // graphic's own vertices, so the run {0, 1} no longer means the graphic's
                       // own first vertex in the finished mesh.
                       g.GetMesh();
                       g.Repaint({0, 1});
                   },
                   std::nullopt, std::nullopt},
        ChangeCase{"RepaintPastTheMesh", [](RepaintableMesh& g) { g.Repaint({3, 2}); },
                   std::nullopt, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GraphicTest, LongForgottenVersionsTellNothing) {
    auto* graphic =
        Box(canvasObject, "mesh", 0, 0, 10, 10)->GetGameObject()->AddComponent<RepaintableMesh>();
    graphic->GetMesh();
    const std::uint64_t first = graphic->MeshVersion();
    std::uint64_t recent = first;
    for (std::size_t i = 0; i < Graphic::kMaxChanges + 10; ++i) {
        // The version is read before the repaint, so after the loop it lies exactly one step
        // behind the mesh, while the first version lies more steps back than are kept.
        recent = graphic->MeshVersion();
        graphic->Repaint({0, 1});
    }
    std::vector<VertexRun> runs;
    EXPECT_FALSE(graphic->RecoloredSince(first, runs));
    runs.clear();
    EXPECT_TRUE(graphic->RecoloredSince(recent, runs));
    EXPECT_EQ(runs, (std::vector<VertexRun>{{0, 1}}));
}

// Whoever is behind a whole rebuild refreshes in full anyway, so the steps before it are let go:
// a graphic rebuilt again and again keeps no growing history.
TEST_F(GraphicTest, AWholeRebuildLetsGoOfTheStepsBeforeIt) {
    auto* graphic =
        Box(canvasObject, "mesh", 0, 0, 10, 10)->GetGameObject()->AddComponent<RepaintableMesh>();
    graphic->GetMesh();
    const std::uint64_t first = graphic->MeshVersion();
    // The steps made here are recolourings that could be told one by one, until the whole rebuild
    // makes them pointless.
    for (int i = 0; i < 20; ++i) {
        graphic->Repaint({0, 1});
    }
    graphic->SetVerticesDirty();
    graphic->GetMesh();
    // Read after the mesh is fetched, so that the rebuild is behind this version and just the last
    // repaint is ahead of it.
    const std::uint64_t rebuilt = graphic->MeshVersion();
    graphic->Repaint({2, 1});

    // What remains is the rebuild itself and the repaint after it.
    EXPECT_EQ(graphic->KeptChanges(), 2u);
    std::vector<VertexRun> runs;
    EXPECT_FALSE(graphic->RecoloredSince(first, runs));
    std::vector<Rect> areas;
    EXPECT_FALSE(graphic->ChangedAreasSince(first, areas));
    runs.clear();
    EXPECT_TRUE(graphic->RecoloredSince(rebuilt, runs));
    EXPECT_EQ(runs, (std::vector<VertexRun>{{2, 1}}));
}

// A step larger than what is remembered must not be told in part, as if the rest had not
// changed.
TEST_F(GraphicTest, AStepTooLargeToRememberTellsNothing) {
    auto* graphic =
        Box(canvasObject, "mesh", 0, 0, 10, 10)->GetGameObject()->AddComponent<RepaintableMesh>();
    graphic->GetMesh();
    const std::uint64_t before = graphic->MeshVersion();
    // The runs are all the same vertex, which shows that the limit concerns how many are given,
    // not how much of the mesh they cover.
    const std::vector<VertexRun> runs(Graphic::kMaxChanges + 3, VertexRun{1, 1});
    graphic->RepaintAll(runs);
    // The oversized repaint is still one step, so it can only be told whole or not at all.
    ASSERT_EQ(graphic->MeshVersion(), before + 1);
    std::vector<VertexRun> told;
    EXPECT_FALSE(graphic->RecoloredSince(before, told));
    std::vector<Rect> areas;
    EXPECT_FALSE(graphic->ChangedAreasSince(before, areas));

    const std::uint64_t after = graphic->MeshVersion();
    // One oversized step does not spoil the record: a small step after it is told as usual.
    graphic->Repaint({2, 1});
    told.clear();
    EXPECT_TRUE(graphic->RecoloredSince(after, told));
    EXPECT_EQ(told, (std::vector<VertexRun>{{2, 1}}));
}

TEST_F(GraphicTest, MeshesRebuildOnlyWhenDirtyOrResized) {
    auto* graphic =
        Box(canvasObject, "mesh", 0, 0, 10, 10)->GetGameObject()->AddComponent<CountingMesh>();
    EXPECT_EQ(graphic->GetMesh().VertexCount(), 3);
    // Nothing has changed since the last fetch, so this must not build again.
    graphic->GetMesh();
    EXPECT_EQ(graphic->builds, 1);
    graphic->SetVerticesDirty();
    graphic->GetMesh();
    EXPECT_EQ(graphic->builds, 2);
    graphic->GetRectTransform()->SetSizeDelta({20, 10});
    graphic->GetMesh();
    EXPECT_EQ(graphic->builds, 3);
    // Moving the rectangle leaves its size alone, so the mesh is kept.
    graphic->GetRectTransform()->SetAnchoredPosition({50, 50});
    graphic->GetMesh();
    EXPECT_EQ(graphic->builds, 3);
}

TEST_F(GraphicTest, TextMeshHasSixStreamVerticesPerGlyphInCharacterOrder) {
    RectTransform* rect = Box(canvasObject, "digits", 0, 0, 2000, 400);
    auto* text = rect->GetGameObject()->AddComponent<Text>();
    text->SetText("0123456789");
    text->SetFontSize(300);
    // Overflow in both directions keeps digits of this size from being wrapped or cut off, so all
    // ten reach the mesh.
    text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    text->SetVerticalOverflow(VerticalWrapMode::Overflow);
    const std::vector<Vertex> stream = text->GetMesh().TriangleStream();
    // Ten glyphs of two triangles each give 10 * 6 = 60 vertices, with shared corners written out
    // again.
    ASSERT_EQ(stream.size(), 60u);
    // Starts far to the left so that the first glyph passes the order check too.
    float previousLeft = -1e9f;
    for (int glyph = 0; glyph < 10; ++glyph) {
        const Vertex* q = &stream[glyph * 6];
        SCOPED_TRACE(glyph);
        // top-left, top-right, bottom-right, bottom-right, bottom-left, top-left
        EXPECT_LT(q[0].position.x, q[1].position.x);
        EXPECT_EQ(q[0].position.y, q[1].position.y);
        EXPECT_EQ(q[1].position.x, q[2].position.x);
        // The top edge has the larger y, since mesh coordinates grow upwards.
        EXPECT_GT(q[1].position.y, q[2].position.y);
        EXPECT_EQ(q[2], q[3]);
        EXPECT_EQ(q[4].position.x, q[0].position.x);
        EXPECT_EQ(q[4].position.y, q[2].position.y);
        EXPECT_EQ(q[5], q[0]);
        // Left edges that keep moving right prove that the glyphs follow the order of the
        // characters.
        EXPECT_GT(q[0].position.x, previousLeft);
        previousLeft = q[0].position.x;
    }
}

TEST_F(GraphicTest, TextWrapsAlignsAndTruncates) {
    RectTransform* rect = Box(canvasObject, "text", 0, 0, 300, 1000);
    auto* text = rect->GetGameObject()->AddComponent<Text>();
    text->SetText("one two three four five six seven");
    text->SetFontSize(40);
    // The text must be wider than its box, or the wrapping checked below would never be needed.
    EXPECT_GT(text->PreferredWidth(), 300);
    text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    // Without wrapping the text is one line, so this is the height of a single line.
    const float single = text->PreferredHeight();
    text->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    EXPECT_GE(text->PreferredHeight(), 2 * single);
    for (const Vertex& vertex : text->GetMesh().Vertices()) {
        // Half a unit is allowed beyond the box width of 300.
        EXPECT_LE(vertex.position.x, 300.5f);
    }

    // One and a half lines leave room for the first line but not the second, so truncating must
    // drop some glyphs and keep others.
    rect->SetSizeDelta({300, single * 1.5f});
    text->SetVerticalOverflow(VerticalWrapMode::Truncate);
    const int truncated = text->GetMesh().VertexCount();
    text->SetVerticalOverflow(VerticalWrapMode::Overflow);
    EXPECT_LT(truncated, text->GetMesh().VertexCount());
    EXPECT_GT(truncated, 0);

    text->SetText("ab");
    text->SetAlignment(TextAnchor::UpperRight);
    // With four vertices to a glyph, index 5 is the second corner of the second glyph, the top
    // right of \"b\". The tolerance leaves room for blank space beside the letter.
    const float right = text->GetMesh().Vertices()[5].position.x;
    EXPECT_NEAR(right, 300, 6);
}

TEST_F(GraphicTest, ImageTypesBuildTheirShapes) {
    auto texture = std::make_shared<Texture2D>(30, 30);
    Image* image = ImageBox(canvasObject, "image", 0, 0, 200, 100);
    EXPECT_EQ(image->GetMesh().VertexCount(), 4);
    // Borders of 10 on a 30 by 30 texture leave a middle of 10 by 10, so slicing gives nine cells
    // of six indices each; without the centre there are eight.
    image->SetSprite(Sprite::Create(texture, SpriteBorder{10, 10, 10, 10}));
    image->SetType(Image::Type::Sliced);
    EXPECT_EQ(image->GetMesh().IndexCount(), 9 * 6);
    image->SetFillCenter(false);
    EXPECT_EQ(image->GetMesh().IndexCount(), 8 * 6);

    image->SetType(Image::Type::Filled);
    image->SetFillAmount(0.25f);
    // A quarter of the width of 200 puts the right edge at 50.
    EXPECT_EQ(image->GetMesh().Vertices()[1].position.x, 50);
    image->SetFillMethod(Image::FillMethod::Radial360);
    image->SetFillAmount(0.5f);
    // Centre, twelve o'clock, the right-hand corners and six o'clock.
    EXPECT_EQ(image->GetMesh().VertexCount(), 5);
    // The five vertices form a fan of three triangles around the centre.
    EXPECT_EQ(image->GetMesh().IndexCount(), 3 * 3);
}

TEST_F(GraphicTest, OutlineAddsFourShiftedCopiesUnderTheGraphic) {
    Image* image = ImageBox(canvasObject, "outlined", 0, 0, 100, 100);
    image->SetColor(Color::White());
    auto* outline = image->GetGameObject()->AddComponent<Outline>();
    outline->SetEffectColor(Color::Black());
    outline->SetEffectDistance({3, 3});
    const Mesh& mesh = image->GetMesh();
    // Four shifted copies and the original make five quads, so 5 * 4 = 20 vertices and, below, 5 *
    // 6 = 30 indices.
    ASSERT_EQ(mesh.VertexCount(), 20);
    EXPECT_EQ(mesh.Vertices()[0].color, (Color32{0, 0, 0, 255}));
    // The top left corner (0, 100) is moved by the effect distance (3, 3).
    EXPECT_EQ(mesh.Vertices()[0].position, (Vector2{3, 103}));
    // The copies take up vertices 0 to 15. The graphic's own come last, so that they are drawn
    // over the copies.
    EXPECT_EQ(mesh.Vertices()[16].color, (Color32{255, 255, 255, 255}));
    EXPECT_EQ(mesh.IndexCount(), 30);
}

TEST_F(GraphicTest, RawImageUsesItsUvRect) {
    auto* raw = Box(canvasObject, "raw", 0, 0, 10, 10)->GetGameObject()->AddComponent<RawImage>();
    raw->SetUvRect({0.5f, 0, 2, 3});
    const auto& vertices = raw->GetMesh().Vertices();
    // The rectangle starts at (0.5, 0) and is 2 wide and 3 high. The top left vertex gets v = 0 +
    // 3, and the bottom right one below gets u = 0.5 + 2.
    EXPECT_EQ(vertices[0].uv, (Vector2{0.5f, 3}));
    EXPECT_EQ(vertices[2].uv, (Vector2{2.5f, 0}));
}

}  // namespace
}  // namespace tessera::testing
