#include "engine/ui/CachedLayer.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/PixelRect.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace tessera::testing {
namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 320;
constexpr Color kBackdrop = Color::FromBytes(236, 238, 242);
constexpr Color kTile = Color::FromBytes(200, 60, 40);
constexpr Color kChanged = Color::FromBytes(20, 160, 90);
constexpr PixelRect kViewport{20, 30, 200, 260};

// A viewport that clips a content element larger than itself, as a picture's scroll area does:
// an opaque backdrop on the content, which holds the layer, and below it rotated tiles whose
// slanted edges need anti-aliasing and a translucent veil over part of them.
class LayerScene {
public:
    explicit LayerScene(int screenAntiAliasing)
        : platform_({.render = true,
                     .screenWidth = kWidth,
                     .screenHeight = kHeight,
                     .antiAliasing = screenAntiAliasing}) {
        GameObject* root = platform_.GetScene().CreateObject("canvas");
        root->AddComponent<Canvas>();
        RectTransform* viewport = Box(
            root, "viewport", {static_cast<float>(kViewport.x), static_cast<float>(kViewport.y)},
            {static_cast<float>(kViewport.width), static_cast<float>(kViewport.height)});
        viewport->GetGameObject()->AddComponent<RectMask2D>();
        content_ = Box(viewport->GetGameObject(), "content", {-40, -40}, {280, 340});
        content_->GetGameObject()->AddComponent<Image>()->SetColor(kBackdrop);
        layer_ = content_->GetGameObject()->AddComponent<CachedLayer>();
        for (int i = 0; i < 6; ++i) {
            RectTransform* tile = Box(content_->GetGameObject(), "tile" + std::to_string(i),
                                      {40.0f + 35 * i, 60.0f + 37 * i}, {48, 30});
            tile->SetLocalRotation(17.0f * i + 9);
            auto* image = tile->GetGameObject()->AddComponent<Image>();
            image->SetColor(Color::FromBytes(40 * i, 200 - 25 * i, 90 + 20 * i));
            tiles_.push_back(image);
        }
        RectTransform* veil = Box(content_->GetGameObject(), "veil", {60, 100}, {150, 90});
        veil->GetGameObject()->AddComponent<Image>()->SetColor({1, 1, 1, 0.5f});
        marker_ = Box(content_->GetGameObject(), "marker", {150, 250}, {20, 20})
                      ->GetGameObject()
                      ->AddComponent<Image>();
        marker_->SetColor(kTile);
        platform_.RunFrames(2);
    }

    HeadlessPlatform& Platform() { return platform_; }
    CachedLayer& Layer() { return *layer_; }
    RectTransform& Content() { return *content_; }
    Image& Marker() { return *marker_; }

    std::vector<Color32> Screen() {
        auto screen = platform_.CaptureScreen();
        return screen ? screen->Pixels() : std::vector<Color32>{};
    }
    Color32 ScreenPixel(Vector2 point) {
        return Screen()[static_cast<int>(point.y) * kWidth + static_cast<int>(point.x)];
    }
    // The middle of the marker on the screen.
    Vector2 MarkerCentre() const {
        return marker_->GetRectTransform()->LocalToWorld().Apply({10, 10});
    }
    void MoveContent(Vector2 step, int frames) {
        for (int i = 0; i < frames; ++i) {
            content_->SetAnchoredPosition(content_->AnchoredPosition() + step);
            platform_.RunFrame();
        }
    }
    void Zoom(float factor, int frames) {
        for (int i = 0; i < frames; ++i) {
            content_->SetLocalScale(content_->LocalScale() * factor);
            platform_.RunFrame();
        }
    }

private:
    static RectTransform* Box(GameObject* parent, const std::string& name, Vector2 position,
                              Vector2 size) {
        auto* rect = parent->CreateChild(name)->AddComponent<RectTransform>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition(position);
        rect->SetSizeDelta(size);
        return rect;
    }

    HeadlessPlatform platform_;
    RectTransform* content_ = nullptr;
    CachedLayer* layer_ = nullptr;
    std::vector<Image*> tiles_;
    Image* marker_ = nullptr;
};

int DifferingPixels(const std::vector<Color32>& a, const std::vector<Color32>& b,
                    PixelRect area = {0, 0, kWidth, kHeight}) {
    if (a.size() != b.size()) {
        return static_cast<int>(std::max(a.size(), b.size()));
    }
    int differing = 0;
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            differing += !(a[y * kWidth + x] == b[y * kWidth + x]);
        }
    }
    return differing;
}

bool SameColor(Color32 pixel, Color color) {
    return pixel == Color32::From(color);
}

struct Gesture {
    const char* name;
    Vector2 step;
    float zoom;
    bool opaque;
};

void PrintTo(const Gesture& gesture, std::ostream* out) {
    *out << gesture.name;
}

class CachedLayerAfterGesture : public ::testing::TestWithParam<Gesture> {};

// With a multisampled screen, drawing the subtree directly is the reference: once the content
// stops, the layer must show it pixel for pixel, whatever the motion before. Compared inside the
// viewport: llvmpipe lets multisampled drawing bleed half a pixel past a scissor edge, which the
// layer, clipped at whole pixels, does not.
TEST_P(CachedLayerAfterGesture, ShowsExactlyWhatADirectDrawingShows) {
    LayerScene scene(CachedLayer::kDefaultAntiAliasing);
    ASSERT_TRUE(scene.Platform().Renders());
    scene.Layer().SetOpaque(GetParam().opaque);
    scene.MoveContent(GetParam().step, 12);
    scene.Zoom(GetParam().zoom, 8);
    scene.Platform().RunFrames(2);
    const std::vector<Color32> cached = scene.Screen();
    scene.Layer().SetEnabled(false);
    scene.Platform().RunFrame();
    EXPECT_EQ(DifferingPixels(cached, scene.Screen(), kViewport), 0);
}

// With the single-sampled screen the viewer uses, the reference is the layer rendered afresh
// at the final place, as if the content had never moved.
TEST_P(CachedLayerAfterGesture, ShowsExactlyAFreshRenderOnASingleSampledScreen) {
    LayerScene scene(1);
    ASSERT_TRUE(scene.Platform().Renders());
    scene.Layer().SetOpaque(GetParam().opaque);
    scene.MoveContent(GetParam().step, 12);
    scene.Zoom(GetParam().zoom, 8);
    scene.Platform().RunFrames(2);
    const std::vector<Color32> cached = scene.Screen();
    scene.Layer().SetEnabled(false);
    scene.Platform().RunFrame();
    scene.Layer().SetEnabled(true);
    scene.Platform().RunFrame();
    EXPECT_EQ(DifferingPixels(cached, scene.Screen()), 0);
}

INSTANTIATE_TEST_SUITE_P(Gestures, CachedLayerAfterGesture,
                         ::testing::Values(Gesture{"WholePixelPan", {3, -2}, 1.0f, true},
                                           Gesture{"FractionalPan", {1.37f, 0.61f}, 1.0f, false},
                                           Gesture{"ZoomIn", {-1, 1}, 1.07f, true},
                                           Gesture{"ZoomOut", {2, 2}, 0.96f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CachedLayer, RendersItsContentAgainWhenAGraphicInsideChanges) {
    LayerScene scene(1);
    ASSERT_TRUE(scene.Platform().Renders());
    auto renders = [&] { return scene.Layer().RestRenders() + scene.Layer().PartialRenders(); };
    const int before = renders();
    EXPECT_TRUE(SameColor(scene.ScreenPixel(scene.MarkerCentre()), kTile));

    scene.Marker().SetColor(kChanged);
    scene.Platform().RunFrame();
    EXPECT_EQ(renders(), before + 1);
    EXPECT_TRUE(SameColor(scene.ScreenPixel(scene.MarkerCentre()), kChanged));

    scene.Platform().RunFrames(3);
    EXPECT_EQ(renders(), before + 1) << "an unchanged layer was rendered";
}

TEST(CachedLayer, MovingTheLayerMovesItsImageWithoutRenderingItsContent) {
    LayerScene scene(1);
    ASSERT_TRUE(scene.Platform().Renders());
    const int renders = scene.Layer().RestRenders();
    const int drawn = scene.Platform().DrawnFrames();

    scene.MoveContent({-4, 3}, 10);
    EXPECT_EQ(scene.Layer().RestRenders(), renders);
    EXPECT_LE(scene.Layer().OverviewRenders(), 1);
    EXPECT_EQ(scene.Platform().DrawnFrames(), drawn + 10);
    EXPECT_TRUE(SameColor(scene.ScreenPixel(scene.MarkerCentre()), kTile));

    scene.Platform().RunFrames(3);
    EXPECT_EQ(scene.Layer().RestRenders(), renders + 1) << "the layer at rest is rendered once";
}

// Slanted, translucent patches at fractional places: a patch repainted in place or dropped in a
// rebuild says which vertices or which area changed, as a picture's regions do.
class Patchwork final : public Graphic {
public:
    static constexpr int kColumns = 9;
    static constexpr int kRows = 11;

    void Repaint(int patch, Color color) {
        colors_[patch] = color;
        RecolorVertices({static_cast<std::uint32_t>(patch * 4), 4}, Color32::From(color));
    }
    void Drop(int patch) {
        dropped_[patch] = true;
        SetVerticesDirty(PatchBounds(patch));
    }
    static Vector2 Corner(int patch, int k) {
        const float x = 3.3f + 19.7f * static_cast<float>(patch % kColumns);
        const float y = 2.6f + 23.1f * static_cast<float>(patch / kColumns);
        const Vector2 offsets[] = {{0, 0}, {15.2f, 3.7f}, {12.9f, 19.4f}, {-2.4f, 16.1f}};
        return Vector2{x, y} + offsets[k];
    }
    static Rect PatchBounds(int patch) {
        return Rect::MinMax(Corner(patch, 3).x, Corner(patch, 0).y, Corner(patch, 1).x,
                            Corner(patch, 2).y);
    }

protected:
    void OnPopulateMesh(Mesh& mesh) override {
        for (int patch = 0; patch < kColumns * kRows; ++patch) {
            const Color32 color = Color32::From(dropped_[patch] ? Color::Clear() : colors_[patch]);
            for (int k = 0; k < 4; ++k) {
                mesh.AddVertex(Corner(patch, k), color);
            }
            const auto base = static_cast<std::uint32_t>(patch * 4);
            mesh.AddTriangle(base, base + 1, base + 2);
            mesh.AddTriangle(base, base + 2, base + 3);
        }
    }

private:
    std::array<Color, kColumns* kRows> colors_ = [] {
        std::array<Color, kColumns * kRows> colors{};
        for (int i = 0; i < kColumns * kRows; ++i) {
            colors[i] = Color::FromBytes(30 + 2 * i, 220 - i, 60 + i, 150 + i);
        }
        return colors;
    }();
    std::array<bool, kColumns * kRows> dropped_{};
};

struct PartialChange {
    const char* name;
    int screenAntiAliasing;
    float zoom;
    bool rebuild;
};

void PrintTo(const PartialChange& change, std::ostream* out) {
    *out << change.name;
}

class CachedLayerPartialChange : public ::testing::TestWithParam<PartialChange> {};

// A change inside the resting layer renders only its rectangle again, on the layer and on the
// screen; the screen must then be exactly what rendering the layer afresh shows.
TEST_P(CachedLayerPartialChange, MatchesAFreshRenderPixelForPixel) {
    const PartialChange& change = GetParam();
    LayerScene scene(change.screenAntiAliasing);
    ASSERT_TRUE(scene.Platform().Renders());
    auto* rect =
        scene.Content().GetGameObject()->CreateChild("patchwork")->AddComponent<RectTransform>();
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0, 0});
    rect->SetAnchoredPosition({-3.4f, 5.8f});
    rect->SetSizeDelta({200, 260});
    auto* patchwork = rect->GetGameObject()->AddComponent<Patchwork>();
    scene.Content().SetLocalScale({change.zoom, change.zoom});
    scene.Platform().RunFrames(2);
    const int fullRenders = scene.Layer().RestRenders();
    const int partialRenders = scene.Layer().PartialRenders();

    for (const int patch : {40, 41, 70}) {
        if (change.rebuild) {
            patchwork->Drop(patch);
        } else {
            patchwork->Repaint(patch, Color::FromBytes(250, 240, 30, 120));
        }
    }
    scene.Platform().RunFrame();
    EXPECT_EQ(scene.Layer().RestRenders(), fullRenders);
    EXPECT_EQ(scene.Layer().PartialRenders(), partialRenders + 1);
    const std::vector<Color32> partial = scene.Screen();

    scene.Layer().SetEnabled(false);
    scene.Platform().RunFrame();
    scene.Layer().SetEnabled(true);
    scene.Platform().RunFrame();
    EXPECT_EQ(scene.Layer().RestRenders(), fullRenders + 1);
    EXPECT_EQ(DifferingPixels(partial, scene.Screen()), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CachedLayerPartialChange,
    ::testing::Values(PartialChange{"RepaintedOnSingleSampledScreen", 1, 1.37f, false},
                      PartialChange{"RepaintedOnMultisampledScreen", 4, 0.83f, false},
                      PartialChange{"RebuiltOnSingleSampledScreen", 1, 1.21f, true},
                      PartialChange{"RebuiltOnMultisampledScreen", 4, 1.0f, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CachedLayer, ChangesMadeWhileMovingShowOnceItComesToRest) {
    LayerScene scene(1);
    ASSERT_TRUE(scene.Platform().Renders());
    scene.MoveContent({2, 0}, 2);
    scene.Marker().SetColor(kChanged);
    scene.MoveContent({2, 0}, 2);
    EXPECT_TRUE(SameColor(scene.ScreenPixel(scene.MarkerCentre()), kTile));

    scene.Platform().RunFrame();
    EXPECT_TRUE(SameColor(scene.ScreenPixel(scene.MarkerCentre()), kChanged));
}

// The picture of the partial-change test with a patch column and a small tile left of the
// viewport, where only the overview shows them once the content moves right.
class OverviewScene {
public:
    OverviewScene() : scene_(1) {
        GameObject* content = scene_.Content().GetGameObject();
        auto* rect = content->CreateChild("patchwork")->AddComponent<RectTransform>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition({-3.4f, 5.8f});
        rect->SetSizeDelta({200, 260});
        patchwork_ = rect->GetGameObject()->AddComponent<Patchwork>();
        auto* tile = content->CreateChild("hidden_tile")->AddComponent<RectTransform>();
        tile->SetAnchors({0, 0}, {0, 0});
        tile->SetPivot({0, 0});
        tile->SetAnchoredPosition({4, 280});
        tile->SetSizeDelta({20, 16});
        hiddenTile_ = tile->GetGameObject()->AddComponent<Image>();
        hiddenTile_->SetColor(kTile);
        scene_.Platform().RunFrames(2);
    }

    LayerScene& Scene() { return scene_; }

    // Patches 36 and 46 lie in the first two columns, out of view.
    void ChangePatchesOutOfView() {
        patchwork_->Repaint(36, Color::FromBytes(250, 240, 30, 120));
        patchwork_->Drop(46);
        scene_.Platform().RunFrame();
    }
    void ChangeTileOutOfView() {
        hiddenTile_->SetColor(kChanged);
        scene_.Platform().RunFrame();
    }
    // A move there and back makes the overview; the view comes to rest where it was.
    void MakeOverview() {
        scene_.MoveContent({9, 0}, 1);
        scene_.MoveContent({-9, 0}, 1);
        scene_.Platform().RunFrames(2);
    }
    std::vector<Color32> FirstFrameOfAPanRight() {
        scene_.MoveContent({45, 0}, 1);
        return scene_.Screen();
    }

private:
    LayerScene scene_;
    Patchwork* patchwork_ = nullptr;
    Image* hiddenTile_ = nullptr;
};

struct ChangeBeforePan {
    const char* name;
    void (OverviewScene::*change)();
    bool patchesTheOverview;
};

void PrintTo(const ChangeBeforePan& change, std::ostream* out) {
    *out << change.name;
}

class CachedLayerFirstPanAfterChange : public ::testing::TestWithParam<ChangeBeforePan> {};

// A change at rest that the layer's rendering saw in full is rendered into the kept overview
// alone; one it could not see, in a graphic wholly out of view, renders the overview afresh.
// Either way the first frame of the pan shows what an overview made after the change shows.
TEST_P(CachedLayerFirstPanAfterChange, ShowsTheChangeOutOfViewLikeAFreshOverview) {
    const ChangeBeforePan& change = GetParam();
    OverviewScene reference;
    ASSERT_TRUE(reference.Scene().Platform().Renders());
    (reference.*change.change)();
    const std::vector<Color32> expected = reference.FirstFrameOfAPanRight();

    OverviewScene kept;
    kept.MakeOverview();
    CachedLayer& layer = kept.Scene().Layer();
    const int wholeOverviews = layer.OverviewRenders();
    const int partialOverviews = layer.PartialOverviewRenders();
    (kept.*change.change)();
    const std::vector<Color32> shown = kept.FirstFrameOfAPanRight();

    EXPECT_EQ(layer.OverviewRenders(), wholeOverviews + (change.patchesTheOverview ? 0 : 1));
    EXPECT_EQ(layer.PartialOverviewRenders(),
              partialOverviews + (change.patchesTheOverview ? 1 : 0));
    EXPECT_EQ(DifferingPixels(shown, expected), 0);
    EXPECT_GT(DifferingPixels(shown, OverviewScene().FirstFrameOfAPanRight()), 0)
        << "the change does not show in the pan's first frame";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CachedLayerFirstPanAfterChange,
    ::testing::Values(
        ChangeBeforePan{"PatchesOfAGraphicInView", &OverviewScene::ChangePatchesOutOfView, true},
        ChangeBeforePan{"GraphicWhollyOutOfView", &OverviewScene::ChangeTileOutOfView, false}),
    [](const auto& info) { return std::string(info.param.name); });

// White rectangles, each carrying its key value.
class KeyRects final : public Graphic {
public:
    struct Keyed {
        Rect area;
        int key;
    };
    std::vector<Keyed> rects;

    bool DrawsLayerKey() const override { return true; }

protected:
    void OnPopulateMesh(Mesh& mesh) override {
        const Color32 white = Color32::From(Color::White());
        for (const Keyed& keyed : rects) {
            const Vector2 key{static_cast<float>(keyed.key), 0};
            const auto base = static_cast<std::uint32_t>(mesh.VertexCount());
            mesh.Vertices().push_back({keyed.area.Min(), white, key});
            mesh.Vertices().push_back({{keyed.area.x, keyed.area.YMax()}, white, key});
            mesh.Vertices().push_back({keyed.area.Max(), white, key});
            mesh.Vertices().push_back({{keyed.area.XMax(), keyed.area.y}, white, key});
            mesh.AddTriangle(base, base + 1, base + 2);
            mesh.AddTriangle(base, base + 2, base + 3);
        }
    }
};

constexpr Color kPatternColor = Color::FromBytes(200, 120, 60);
constexpr Color kInk = Color::FromBytes(60, 70, 90);

// The layer scene's content emptied to a white page with three keyed rectangles, two of key 1
// (one left of the viewport, seen only once the content moves right) and one of key 2, and a
// half-covering ink veil over the first; the pattern is one flat colour, so what each pixel should
// show is known.
class KeyedScene {
public:
    KeyedScene() : scene_(1) {
        GameObject* content = scene_.Content().GetGameObject();
        content->GetComponent<Image>()->SetColor(Color::White());
        for (const auto& child : content->Children()) {
            child->SetActive(false);
        }
        auto* rect = content->CreateChild("keys")->AddComponent<RectTransform>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetSizeDelta({280, 340});
        keys_ = rect->GetGameObject()->AddComponent<KeyRects>();
        keys_->rects = {{kFirst, 1}, {kOutOfView, 1}, {kSecond, 2}};
        auto* veil = content->CreateChild("ink")->AddComponent<RectTransform>();
        veil->SetAnchors({0, 0}, {0, 0});
        veil->SetPivot({0, 0});
        veil->SetAnchoredPosition(kFirst.Min());
        veil->SetSizeDelta({kFirst.width / 2, kFirst.height});
        veil->GetGameObject()->AddComponent<Image>()->SetColor({kInk.r, kInk.g, kInk.b, 0.5f});
        auto pattern = std::make_shared<Texture2D>(2, 2);
        const std::vector<Color32> pixels(4, Color32::From(kPatternColor));
        pattern->SetPixels(pixels);
        pattern->Apply();
        pattern->SetWrapMode(TextureWrapMode::Repeat);
        scene_.Layer().SetOpaque(true);
        scene_.Layer().SetPattern(pattern, rect, Affine2D{0.5f, 0, 0, 0.5f, 0, 0}, kInk);
        scene_.Platform().RunFrames(2);
    }

    LayerScene& Scene() { return scene_; }
    KeyRects& Keys() { return *keys_; }
    // A pixel of the screen at a point of the content.
    Color32 At(Vector2 contentPoint) {
        return scene_.ScreenPixel(scene_.Content().LocalToWorld().Apply(contentPoint));
    }
    static Vector2 Middle(const Rect& rect) { return (rect.Min() + rect.Max()) / 2; }

    static constexpr Rect kFirst{80, 100, 60, 40};
    static constexpr Rect kSecond{160, 180, 50, 50};
    static constexpr Rect kOutOfView{6, 200, 20, 30};

private:
    LayerScene scene_;
    KeyRects* keys_ = nullptr;
};

bool Near(Color32 pixel, Color color, int tolerance = 2) {
    const Color32 expected = Color32::From(color);
    return std::abs(pixel.r - expected.r) <= tolerance &&
           std::abs(pixel.g - expected.g) <= tolerance &&
           std::abs(pixel.b - expected.b) <= tolerance;
}

Color Mixed(Color a, Color b, float share) {
    return {a.r + (b.r - a.r) * share, a.g + (b.g - a.g) * share, a.b + (b.b - a.b) * share, 1};
}

// The key chosen shows the pattern in place of the white of its areas, the ink drawn over the
// white staying on top, and no other area changes; a choice renders nothing into the layer.
TEST(CachedLayerPattern, TheSelectedKeyShowsThePatternUnderTheInkWithoutRendering) {
    KeyedScene keyed;
    ASSERT_TRUE(keyed.Scene().Platform().Renders());
    CachedLayer& layer = keyed.Scene().Layer();
    const Vector2 inked = KeyedScene::kFirst.Min() + Vector2{10, 20};
    const Vector2 bare = KeyedScene::kFirst.Max() - Vector2{10, 20};
    const Vector2 second = KeyedScene::Middle(KeyedScene::kSecond);
    EXPECT_TRUE(Near(keyed.At(bare), Color::White())) << "nothing is selected yet";
    const Color inkOverWhite = Mixed(Color::White(), kInk, 0.5f);
    const Color inkOverPattern = Mixed(kPatternColor, kInk, 0.5f);
    const int renders = layer.RestRenders() + layer.PartialRenders();

    struct Expected {
        int key;
        Color bare, inked, second;
    };
    for (const Expected& expected : {Expected{1, kPatternColor, inkOverPattern, Color::White()},
                                     Expected{2, Color::White(), inkOverWhite, kPatternColor},
                                     Expected{0, Color::White(), inkOverWhite, Color::White()}}) {
        SCOPED_TRACE(expected.key);
        layer.SelectKey(expected.key);
        keyed.Scene().Platform().RunFrame();
        EXPECT_TRUE(Near(keyed.At(bare), expected.bare));
        EXPECT_TRUE(Near(keyed.At(inked), expected.inked, 3));
        EXPECT_TRUE(Near(keyed.At(second), expected.second));
        EXPECT_TRUE(Near(keyed.At({70, 80}), Color::White()));
    }
    EXPECT_EQ(layer.RestRenders() + layer.PartialRenders(), renders);
}

// The kept key moves with the images: the rest image's where it still covers the view, the
// overview's for what comes into view, and a change of the key graphic shows as any change does.
TEST(CachedLayerPattern, ThePatternFollowsTheKeyWhileMovingAndAfterAChange) {
    KeyedScene keyed;
    ASSERT_TRUE(keyed.Scene().Platform().Renders());
    CachedLayer& layer = keyed.Scene().Layer();
    layer.SelectKey(1);
    keyed.Scene().Platform().RunFrame();
    const Vector2 bare = KeyedScene::kFirst.Max() - Vector2{10, 20};
    const Vector2 outOfView = KeyedScene::Middle(KeyedScene::kOutOfView);
    ASSERT_TRUE(Near(keyed.At(bare), kPatternColor));

    keyed.Scene().MoveContent({45, 0}, 1);
    EXPECT_TRUE(Near(keyed.At(bare), kPatternColor)) << "rest image";
    EXPECT_TRUE(Near(keyed.At(outOfView), kPatternColor, 4)) << "overview";
    keyed.Scene().Platform().RunFrames(2);
    EXPECT_TRUE(Near(keyed.At(outOfView), kPatternColor)) << "at rest again";

    const int partial = layer.PartialRenders();
    keyed.Keys().rects[0].key = 0;
    keyed.Keys().SetVerticesDirty(KeyedScene::kFirst);
    keyed.Scene().Platform().RunFrame();
    EXPECT_EQ(layer.PartialRenders(), partial + 1);
    EXPECT_TRUE(Near(keyed.At(bare), Color::White()));
    EXPECT_TRUE(Near(keyed.At(outOfView), kPatternColor));
}

// Told where the selected key lies, the moving layer draws its images plainly and only those
// areas through the pattern, and shows what it shows when it is not told, opaque or blended.
TEST(CachedLayerPattern, WhileMovingOnlyTheSelectedKeysAreasGoThroughThePattern) {
    const std::vector<Rect> keyAreas{KeyedScene::kFirst, KeyedScene::kOutOfView};
    for (const bool opaque : {true, false}) {
        SCOPED_TRACE(opaque ? "opaque" : "blended");
        auto firstMovingFrame = [&](bool told) {
            KeyedScene keyed;
            CachedLayer& layer = keyed.Scene().Layer();
            layer.SetOpaque(opaque);
            keyed.Scene().Platform().RunFrame();
            layer.SelectKey(1);
            if (told) {
                layer.ShowKeyAreas(keyAreas);
            }
            keyed.Scene().MoveContent({45.3f, 0.3f}, 1);
            EXPECT_TRUE(
                Near(keyed.At(KeyedScene::Middle(KeyedScene::kOutOfView)), kPatternColor, 4));
            const Vector2 second = keyed.Scene().Content().LocalToWorld().Apply(
                KeyedScene::Middle(KeyedScene::kSecond));
            for (const CachedLayer::Piece& piece : layer.Pieces()) {
                EXPECT_EQ(piece.patternAreasOnly, told);
                const std::vector<Vertex>& corners = piece.patternMesh.Vertices();
                for (std::size_t i = 0; i + 3 < corners.size(); i += 4) {
                    const Rect quad =
                        Rect::MinMax(corners[i].position.x, corners[i + 2].position.y,
                                     corners[i + 2].position.x, corners[i].position.y);
                    EXPECT_FALSE(quad.Contains(second)) << "another key's area";
                }
            }
            return keyed.Scene().Screen();
        };
        const std::vector<Color32> told = firstMovingFrame(true);
        EXPECT_EQ(DifferingPixels(told, firstMovingFrame(false)), 0);
    }
}

}  // namespace
}  // namespace tessera::testing
