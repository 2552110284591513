/*
 * Checks that 4x multisampled targets spanning several sample bands come out the same whichever
 * way the drawing is split up. A test fills the fixture's list of batches, and Render passes that
 * list through BeginTarget, Draw and EndTarget for a chosen target. TargetPixels reads the result
 * back, and two targets drawn by different routes are compared exactly, with no tolerance. The
 * list is shared by the draws of a test, so a change to a batch shows in the draws after it.
 */
#include "engine/render/SampleBand.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace tessera::testing {
namespace {

constexpr int kWidth = 64;
// Five bands, the last one short.
constexpr int kHeight = 4 * SampleBand::kRows + 90;

// Translucent slanted triangles over the whole target, so that band edges cut through them, with
// texture coordinates that vary across each.
void AddShards(DrawBatch& batch) {
    // Rows lie 10 pixels apart while a shard is 16.9 high, and columns 11 apart while it is 17.2
    // wide, so neighbours overlap and blend.
    for (int row = 0; row < kHeight / 10; ++row) {
        for (int column = 0; column < 6; ++column) {
            const auto base = static_cast<std::uint32_t>(batch.vertices.size());
            // Runs from -3.1 to 51.9, and the last shard's far corner reaches 69.1, so both sides
            // of the 64 pixel wide target cut shards as well.
            const float x = 11.0f * column - 3.1f;
            const float y = 10.0f * row - 4.3f;
            // Green wraps at 256: a row 52 would give 260, stored as 4.
            const Color32 color{static_cast<std::uint8_t>(40 * column),
                                static_cast<std::uint8_t>(5 * row), 180, 150};
            batch.vertices.push_back({{x, y}, color, {0.1f, 0.2f}});
            batch.vertices.push_back({{x + 17.2f, y + 3.6f}, color, {0.9f, 0.3f}});
            batch.vertices.push_back({{x + 5.3f, y + 16.9f}, color, {0.4f, 0.8f}});
            batch.indices.insert(batch.indices.end(), {base, base + 1, base + 2});
        }
    }
}

// Opaque, on whole pixels: every sample of a pixel inside is covered, as without multisampling.
constexpr Color32 kMarker{10, 200, 30, 255};
// The first marker has six rows on either side of the first band edge, the second four rows on
// either side of the last one.
constexpr PixelRect kMarkers[] = {{8, SampleBand::kRows - 6, 12, 12},
                                  {30, 4 * SampleBand::kRows - 4, 20, 8}};

void AddMarkers(DrawBatch& batch) {
    for (const PixelRect& marker : kMarkers) {
        const auto base = static_cast<std::uint32_t>(batch.vertices.size());
        const auto x0 = static_cast<float>(marker.x);
        const auto y0 = static_cast<float>(marker.y);
        const auto x1 = static_cast<float>(marker.x + marker.width);
        const auto y1 = static_cast<float>(marker.y + marker.height);
        batch.vertices.insert(batch.vertices.end(),
                              {Vertex{{x0, y0}, kMarker, {}}, Vertex{{x1, y0}, kMarker, {}},
                               Vertex{{x1, y1}, kMarker, {}}, Vertex{{x0, y1}, kMarker, {}}});
        // Two triangles that share the diagonal from the first corner to the third.
        batch.indices.insert(batch.indices.end(),
                             {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

// ReadPixels takes from the active target, so the target is made active for the copy and the
// previous one is put back afterwards.
std::vector<Color32> TargetPixels(RenderTexture& target) {
    RenderTexture* previous = RenderTexture::Active();
    RenderTexture::SetActive(&target);
    Texture2D copy(target.Width(), target.Height(), TextureFormat::RGBA32);
    copy.ReadPixels({0, 0, target.Width(), target.Height()}, 0, 0);
    RenderTexture::SetActive(previous);
    return copy.Pixels();
}

class SampleBandTest : public ::testing::Test {
protected:
    // A failed ASSERT leaves this helper but not the test that called it. Without areas the draw
    // covers the whole target.
    void Render(RenderTexture& target, std::optional<Color> clear,
                std::span<const PixelRect> areas = {}) {
        ASSERT_TRUE(renderer->BeginTarget(&target, clear, areas));
        renderer->Draw(batches);
        renderer->EndTarget();
    }

    // Declared before the renderer pointer, which is initialised from it, and before the batches,
    // which are therefore destroyed while the platform still exists.
    HeadlessPlatform platform{{.render = true, .screenWidth = 16, .screenHeight = 16}};
    Renderer* renderer = platform.GetRenderer();
    std::vector<std::unique_ptr<DrawBatch>> batches;
};

// Areas that straddle the edges between bands, drawn again after a change, leave exactly what a
// whole drawing leaves, and every band lands in its rows.
TEST_F(SampleBandTest, AreasAcrossBandEdgesMatchAWholeDrawing) {
    ASSERT_TRUE(renderer && renderer->Ready());
    batches.push_back(std::make_unique<DrawBatch>());
    AddShards(*batches[0]);
    auto gradient = std::make_shared<Texture2D>(2, 2);
    gradient->SetPixels(std::vector<Color32>{
        {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 90}});
    gradient->Apply();
    batches[0]->texture = gradient;
    // A later batch than the shards, so the opaque markers cover them and keep their exact colour.
    batches.push_back(std::make_unique<DrawBatch>());
    AddMarkers(*batches[1]);
    RenderTexture kept(kWidth, kHeight, 4);
    RenderTexture fresh(kWidth, kHeight, 4);
    Render(kept, Color::Clear());
    // Because 255 is odd, no green value equals its own inverse, so every shard vertex changes; 10
    // becomes 245, for instance.
    for (Vertex& vertex : batches[0]->vertices) {
        vertex.color.g = static_cast<std::uint8_t>(255 - vertex.color.g);
    }
    batches[0]->MarkChanged();
    // The first area has 20 rows above the first band edge and 21 below it; the second has 3 above
    // the last edge and 57 in the short band.
    const PixelRect areas[] = {{5, SampleBand::kRows - 20, 30, 41},
                               {20, 4 * SampleBand::kRows - 3, 40, 60}};
    Render(kept, Color::Clear(), areas);
    Render(fresh, Color::Clear());
    const std::vector<Color32> redrawn = TargetPixels(kept);
    const std::vector<Color32> expected = TargetPixels(fresh);
    int differing = 0;
    for (const PixelRect& area : areas) {
        for (int y = area.y; y < area.y + area.height; ++y) {
            for (int x = area.x; x < std::min(area.x + area.width, kWidth); ++x) {
                // Pixels are stored row by row. Counting the differences gives one failure instead
                // of one for each pixel.
                differing += !(redrawn[y * kWidth + x] == expected[y * kWidth + x]);
            }
        }
    }
    EXPECT_EQ(differing, 0);
    for (const PixelRect& marker : kMarkers) {
        // Goes one row past the marker at both ends, so a band that landed a row too high or too
        // low is noticed.
        for (int y = marker.y - 1; y <= marker.y + marker.height; ++y) {
            const bool inside = y >= marker.y && y < marker.y + marker.height;
            EXPECT_EQ(expected[y * kWidth + marker.x] == kMarker, inside) << "row " << y;
            EXPECT_FALSE(expected[y * kWidth + marker.x - 1] == kMarker) << "row " << y;
        }
    }
    // Guards the comparison above: if the areas were ignored and everything redrawn, the pixels
    // inside them would match too.
    EXPECT_NE(redrawn, expected) << "pixels outside the areas keep the first drawing";
}

// A multisampled target drawn without clearing goes on from what it holds, in every band, as if
// it had been drawn in one go; another target drawn in between leaves its samples in the band.
TEST_F(SampleBandTest, DrawingWithoutAClearGoesOnFromTheImage) {
    ASSERT_TRUE(renderer && renderer->Ready());
    const Color backdrop{0.8f, 0.2f, 0.1f, 1};
    RenderTexture target(kWidth, kHeight, 4);
    RenderTexture other(kWidth, kHeight, 4);
    RenderTexture reference(kWidth, kHeight, 4);
    // The list is still empty here, so this leaves just the backdrop in the target.
    Render(target, backdrop);
    Render(other, Color{0, 0.3f, 0.9f, 1});
    batches.push_back(std::make_unique<DrawBatch>());
    AddShards(*batches[0]);
    Render(target, std::nullopt);
    Render(reference, backdrop);
    EXPECT_EQ(TargetPixels(target), TargetPixels(reference));
}

}  // namespace
}  // namespace tessera::testing
