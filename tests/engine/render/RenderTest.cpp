/*
 * Draws through the real renderer without a window and compares pixels that are read back. The
 * fixture's tests build a small canvas, run frames and look at the screen or at a camera's render
 * texture. The later tests cover multisampling and redrawing parts of a target; the redraw test
 * skips the scene and hands batches straight to the Renderer between BeginTarget and EndTarget.
 * Expected positions count from the lower left corner, with y going up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Scene.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace tessera::testing {
namespace {

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kWhite{255, 255, 255, 255};

TEST(PngCodecTest, RoundTripKeepsRowsBottomUp) {
    // The two rows differ, so a swapped row order would show, and two pixels have an alpha below
    // 255, so a lost alpha would show as well.
    const std::vector<Color32> pixels = {kRed, kBlue, kWhite, {1, 2, 3, 128}, {9, 9, 9, 9}, kRed};
    const auto png = PngCodec::Encode(3, 2, pixels, true);
    auto decoded = PngCodec::Decode(png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 3);
    EXPECT_EQ(decoded->pixels, pixels);
    // Three bytes are too short even for the PNG signature, and the decoder must report that with
    // an empty result.
    EXPECT_FALSE(PngCodec::Decode(std::vector<std::uint8_t>{1, 2, 3}));
}

// Renders through GL on the offscreen driver into a 100 x 100 screen with a white background.
class RenderTest : public ::testing::Test {
protected:
    // The platform member is already constructed when this body runs, so the scene can be filled
    // here. The background is created first, so the boxes that tests add later are drawn over it.
    RenderTest() {
        root = GetScene().CreateObject("canvas");
        root->AddComponent<Canvas>();
        Box(root, "background", 0, 0, 100, 100)->SetColor(Color::White());
    }
    Scene& GetScene() { return platform.GetScene(); }
    // Anchors and pivot all sit at the lower left corner, so x and y place the box's own lower
    // left corner in the parent and w and h are its size. A box at 10 with width 30 therefore
    // fills pixels 10 to 39.
    Image* Box(GameObject* parent, const std::string& name, float x, float y, float w, float h) {
        auto* rect = parent->CreateChild(name)->AddComponent<RectTransform>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition({x, y});
        rect->SetSizeDelta({w, h});
        return rect->GetGameObject()->AddComponent<Image>();
    }
    // Captures the whole screen anew on each call, so it shows the latest frame that was run. A
    // failed capture gives a default colour, which lets the comparison fail instead of
    // dereferencing null.
    Color32 Pixel(int x, int y) {
        auto screen = platform.CaptureScreen();
        return screen ? screen->GetPixel(x, y) : Color32{};
    }

    HeadlessPlatform platform{
        {.render = true, .screenWidth = 100, .screenHeight = 100, .antiAliasing = 1}};
    GameObject* root = nullptr;
};

TEST_F(RenderTest, DrawsGraphicsWhereTheirRectanglesAre) {
    ASSERT_TRUE(platform.Renders());
    Box(root, "red", 10, 20, 30, 40)->SetColor(Color{1, 0, 0, 1});
    Image* half = Box(root, "half_blue", 60, 60, 20, 20);
    half->SetColor(Color{0, 0, 1, 0.5f});
    platform.RunFrame();
    // The box covers x 10 to 39 and y 20 to 59; these four pixels are its two extreme corners and
    // the nearest neighbours outside.
    EXPECT_EQ(Pixel(10, 20), kRed);
    EXPECT_EQ(Pixel(39, 59), kRed);
    EXPECT_EQ(Pixel(40, 59), kWhite);
    EXPECT_EQ(Pixel(9, 20), kWhite);
    const Color32 blended = Pixel(70, 70);
    // Half of the white background's red remains, 255 * 0.5 = 127.5, and the tolerance allows for
    // rounding. Blue is full in both layers and stays at 255.
    EXPECT_NEAR(blended.r, 127, 2);
    EXPECT_EQ(blended.b, 255);
}

TEST_F(RenderTest, FramesWithoutChangesAreNotDrawnAgain) {
    Image* box = Box(root, "box", 0, 0, 10, 10);
    // The first frames draw the new canvas; the count is taken only afterwards, so that the next
    // five frames can be expected to add nothing.
    platform.RunFrames(3);
    const int drawn = platform.DrawnFrames();
    platform.RunFrames(5);
    EXPECT_EQ(platform.DrawnFrames(), drawn);
    box->SetColor(Color{0, 0, 1, 1});
    platform.RunFrame();
    EXPECT_EQ(platform.DrawnFrames(), drawn + 1);
    EXPECT_EQ(Pixel(5, 5), kBlue);
    box->GetGameObject()->SetActive(false);
    platform.RunFrame();
    EXPECT_EQ(Pixel(5, 5), kWhite);
}

TEST_F(RenderTest, MasksClipAndRepeatTexturesTile) {
    auto* viewport = root->CreateChild("viewport")->AddComponent<RectTransform>();
    viewport->SetAnchors({0, 0}, {0, 0});
    viewport->SetPivot({0, 0});
    viewport->SetSizeDelta({50, 100});
    viewport->GetGameObject()->AddComponent<RectMask2D>();
    // Twice as wide as the viewport, so the mask has to cut it at x 50: pixel 45 is red and pixel
    // 55 shows the background.
    Box(viewport->GetGameObject(), "wide", 0, 0, 100, 20)->SetColor(Color{1, 0, 0, 1});

    auto texture = std::make_shared<Texture2D>(2, 1);
    texture->SetPixel(0, 0, kRed);
    texture->SetPixel(1, 0, kBlue);
    texture->SetFilter(FilterMode::Point);
    texture->SetWrapMode(TextureWrapMode::Repeat);
    texture->Apply();
    auto* rawRect = root->CreateChild("tiles")->AddComponent<RectTransform>();
    rawRect->SetAnchors({0, 0}, {0, 0});
    rawRect->SetPivot({0, 0});
    rawRect->SetAnchoredPosition({0, 50});
    rawRect->SetSizeDelta({40, 10});
    auto* raw = rawRect->GetGameObject()->AddComponent<RawImage>();
    raw->SetTexture(texture);
    // A width of 2 in texture coordinates repeats the two texels twice over 40 pixels, which gives
    // four bands of 10 pixels: red, blue, red, blue. The checks below sample the middle of each
    // band.
    raw->SetUvRect({0, 0, 2, 1});
    platform.RunFrame();
    EXPECT_EQ(Pixel(45, 10), kRed);
    EXPECT_EQ(Pixel(55, 10), kWhite);
    EXPECT_EQ(Pixel(5, 55), kRed);
    EXPECT_EQ(Pixel(15, 55), kBlue);
    EXPECT_EQ(Pixel(25, 55), kRed);
    EXPECT_EQ(Pixel(35, 55), kBlue);
}

TEST_F(RenderTest, CameraRendersItsCanvasIntoATargetThatCanBeReadBack) {
    auto target = std::make_shared<RenderTexture>(64, 32);
    auto* camera = GetScene().CreateObject("camera")->AddComponent<Camera>();
    camera->SetBackgroundColor(Color{0, 0, 1, 1});
    GameObject* offscreen = GetScene().CreateObject("offscreen_canvas");
    auto* canvas = offscreen->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    Box(offscreen, "red", 0, 0, 16, 8)->SetColor(Color{1, 0, 0, 1});
    camera->SetTargetTexture(target);
    platform.RunFrame();
    camera->Render();
    camera->SetTargetTexture(nullptr);

    // ReadPixels takes its pixels from the active render texture, so the target is made active for
    // the copy and the previous one is put back afterwards.
    RenderTexture* previous = RenderTexture::Active();
    RenderTexture::SetActive(target.get());
    Texture2D copy(20, 10, TextureFormat::RGB24);
    copy.ReadPixels({10, 0, 20, 10}, 0, 0);
    RenderTexture::SetActive(previous);
    // The copy starts at x 10 of the target, where red covers x 0 to 15 and y 0 to 7. Copy pixel
    // (5, 7) is therefore target pixel (15, 7), the last red one, while (6, 0) is target (16, 0)
    // and already blue.
    EXPECT_EQ(copy.GetPixel(0, 0), kRed);
    EXPECT_EQ(copy.GetPixel(5, 7), kRed);
    EXPECT_EQ(copy.GetPixel(6, 0), kBlue);
    EXPECT_EQ(copy.GetPixel(0, 8), kBlue);
    const auto png = copy.EncodeToPNG();
    auto decoded = PngCodec::Decode(png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 20);
}

TEST(MultisampleTest, FourSamplesSoftenEdgesThatOneSampleLeavesHard) {
    for (int samples : {1, 4}) {
        HeadlessPlatform platform{
            {.render = true, .screenWidth = 64, .screenHeight = 64, .antiAliasing = samples}};
        GameObject* root = platform.GetScene().CreateObject("canvas");
        root->AddComponent<Canvas>();
        auto* rect = root->CreateChild("diamond")->AddComponent<RectTransform>();
        rect->SetSizeDelta({30, 30});
        // Turned by 45 degrees, the edges cut through pixels instead of running along them. One
        // sample is either in or out, so it gives full or no colour, while four samples can be
        // partly covered.
        rect->SetLocalRotation(45);
        root->GetComponent<Canvas>();
        rect->GetGameObject()->AddComponent<Image>();
        platform.RunFrame();
        auto screen = platform.CaptureScreen();
        int partial = 0;
        for (const Color32& pixel : screen->Pixels()) {
            partial += pixel.r > 0 && pixel.r < 255;
        }
        if (samples == 1) {
            EXPECT_EQ(partial, 0);
        } else {
            // Each edge of 30 units spans about 21 rows when turned, so the four edges together
            // pass through far more than 40 pixels.
            EXPECT_GT(partial, 40);
        }
    }
}

// Adds translucent slanted triangles over a 64 x 64 target, rows from `firstRow` on, so that
// every pixel blends several of them with what lies underneath.
void AddShards(DrawBatch& batch, int firstRow, int rows) {
    for (int row = firstRow; row < firstRow + rows; ++row) {
        for (int column = 0; column < 8; ++column) {
            const auto base = static_cast<std::uint32_t>(batch.vertices.size());
            // Shards start 8 pixels apart but are 13.4 wide and 12.9 high, so neighbours overlap.
            // The fractional offsets keep their corners off the pixel grid, and the first column
            // and row begin outside the target.
            const float x = 8.0f * column - 2.3f;
            const float y = 8.0f * row - 1.7f;
            const Color32 color{static_cast<std::uint8_t>(30 * column),
                                static_cast<std::uint8_t>(30 * row), 200, 140};
            batch.vertices.push_back({{x, y}, color, {}});
            batch.vertices.push_back({{x + 13.4f, y + 2.2f}, color, {}});
            batch.vertices.push_back({{x + 4.1f, y + 12.9f}, color, {}});
            batch.indices.insert(batch.indices.end(), {base, base + 1, base + 2});
        }
    }
}

void AddRectangle(DrawBatch& batch, Rect rect, Color32 color) {
    const auto base = static_cast<std::uint32_t>(batch.vertices.size());
    batch.vertices.push_back({{rect.x, rect.y}, color, {}});
    batch.vertices.push_back({{rect.XMax(), rect.y}, color, {}});
    batch.vertices.push_back({{rect.XMax(), rect.YMax()}, color, {}});
    batch.vertices.push_back({{rect.x, rect.YMax()}, color, {}});
    batch.indices.insert(batch.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Reads the whole target back with its alpha and leaves the active render texture as it was.
std::vector<Color32> TargetPixels(RenderTexture& target) {
    RenderTexture* previous = RenderTexture::Active();
    RenderTexture::SetActive(&target);
    Texture2D copy(target.Width(), target.Height(), TextureFormat::RGBA32);
    copy.ReadPixels({0, 0, target.Width(), target.Height()}, 0, 0);
    RenderTexture::SetActive(previous);
    return copy.Pixels();
}

struct MaskedRedraw {
    const char* name;
    // Samples per pixel of both render textures that the test compares.
    int samples;
    // Of the rectangle drawn over the lower rows of shards.
    std::uint8_t coverAlpha;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in its messages instead
// of the struct's raw bytes.
void PrintTo(const MaskedRedraw& c, std::ostream* out) {
    *out << c.name;
}

class MaskedRedrawTest : public ::testing::TestWithParam<MaskedRedraw> {};

// Drawing again only inside a few separate rectangles, one of them reaching past the target,
// leaves exactly what drawing the whole changed batches afresh leaves. A rectangle drawn over
// one of them hides what lies below only when it is opaque.
TEST_P(MaskedRedrawTest, RedrawingSeveralAreasMatchesAWholeDrawing) {
    const MaskedRedraw& c = GetParam();
    HeadlessPlatform platform{{.render = true, .screenWidth = 64, .screenHeight = 64}};
    Renderer* renderer = platform.GetRenderer();
    ASSERT_TRUE(renderer && renderer->Ready());
    // One target is drawn and then patched, the other is drawn once from the final batches. Both
    // need the same sample count, or their edges would differ for that reason alone.
    RenderTexture kept(64, 64, c.samples);
    RenderTexture fresh(64, 64, c.samples);
    std::vector<std::unique_ptr<DrawBatch>> batches;
    batches.push_back(std::make_unique<DrawBatch>());
    batches.push_back(std::make_unique<DrawBatch>());
    AddShards(*batches[0], 0, 4);
    // The rectangle comes first in its batch, so it lies over the shards of the first batch and
    // under those of its own. It fills the whole first redraw area, which spans 4 to 22.
    AddRectangle(*batches[1], Rect::MinMax(1.5f, 2.0f, 30.5f, 29.7f), {90, 160, 70, c.coverAlpha});
    AddShards(*batches[1], 2, 6);
    ASSERT_TRUE(renderer->BeginTarget(&kept, Color::Clear()));
    renderer->Draw(batches);
    renderer->EndTarget();
    const std::vector<Color32> before = TargetPixels(kept);

    // A shard under the rectangle and one far from it change colour; the areas cover them with
    // room to spare.
    auto recolor = [](DrawBatch& batch, std::uint32_t firstVertex) {
        for (std::uint32_t k = 0; k < 3; ++k) {
            batch.vertices[firstVertex + k].color = {250, 250, 20, 200};
        }
        // The vertices are written in place, so the batch has to be told that they changed.
        batch.MarkChanged();
    };
    // Shard 9 is row 1, column 1 and spans about 5.7 to 19.1 in x, inside the first area.
    recolor(*batches[0], 9 * 3);
    // The rectangle's 4 vertices come before the shards. Shard 38 is the batch's fifth row, column
    // 6, so it starts near (45.7, 46.3), inside the second area, which runs on to 74 in a target
    // of 64.
    recolor(*batches[1], 4 + 38 * 3);
    const PixelRect areas[] = {{4, 4, 18, 18}, {44, 44, 30, 30}};
    // With areas given, what the first drawing left outside them has to survive in this target,
    // since the comparison covers all its pixels.
    ASSERT_TRUE(renderer->BeginTarget(&kept, Color::Clear(), areas));
    renderer->Draw(batches);
    renderer->EndTarget();
    ASSERT_TRUE(renderer->BeginTarget(&fresh, Color::Clear()));
    renderer->Draw(batches);
    renderer->EndTarget();

    const std::vector<Color32> redrawn = TargetPixels(kept);
    // Guards against a redraw that does nothing. It holds under an opaque rectangle too, because
    // the second shard is not beneath it.
    EXPECT_NE(redrawn, before);
    EXPECT_EQ(redrawn, TargetPixels(fresh));
}

// Pairs one and four samples with an opaque cover and with alpha 254, the highest value that still
// lets something through.
INSTANTIATE_TEST_SUITE_P(
    Cases, MaskedRedrawTest,
    ::testing::Values(MaskedRedraw{"SingleSampledUnderAnOpaqueRectangle", 1, 255},
                      MaskedRedraw{"MultisampledUnderAnOpaqueRectangle", 4, 255},
                      MaskedRedraw{"SingleSampledUnderATranslucentRectangle", 1, 254},
                      MaskedRedraw{"MultisampledUnderATranslucentRectangle", 4, 254}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessera::testing
