/*
 * Checks a coverage texture first through its own getter and then through what it draws on screen.
 * Both tests write the same small block, whose values differ in every texel, so a flipped or
 * shifted copy shows up as a wrong number. The drawing test writes a second block between two
 * frames to see that it arrives without disturbing the first.
 */
#include "engine/render/CoverageTexture.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "engine/platform/HeadlessPlatform.h"
#include "engine/runtime/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace tessera::testing {
namespace {

// A 2 x 3 block as a rasteriser gives it: the top row first, rows padded to a pitch of 4.
constexpr int kPitch = 4;
constexpr std::array<std::uint8_t, 12> kBlock = {10, 20, 0, 0,  //
                                                 30, 40, 0, 0,  //
                                                 50, 60, 0, 0};

TEST(CoverageTextureTest, BlocksLandTopRowUpAndStayInsideTheImage) {
    CoverageTexture texture(4, 4);
    EXPECT_EQ(texture.GetCoverage(0, 0), 0);
    // The block's three rows fill y 2 down to 0, so its first row (10, 20) lands at y 2 and its
    // last (50, 60) at y 0.
    texture.WriteTopDown({1, 0, 2, 3}, kBlock, kPitch);
    EXPECT_EQ(texture.GetCoverage(1, 2), 10);
    EXPECT_EQ(texture.GetCoverage(2, 2), 20);
    EXPECT_EQ(texture.GetCoverage(1, 0), 50);
    EXPECT_EQ(texture.GetCoverage(2, 0), 60);
    // This block would fill x 3 to 4 and y 2 to 4 of a 4 x 4 image. Only column 3 of its lower two
    // rows fits: 30 at y 3 and 50 at y 2.
    texture.WriteTopDown({3, 2, 2, 3}, kBlock, kPitch);
    EXPECT_EQ(texture.GetCoverage(3, 3), 30) << "the rows above the image are left out";
    EXPECT_EQ(texture.GetCoverage(3, 2), 50);
    EXPECT_EQ(texture.GetCoverage(4, 2), 0);
}

// Drawn over black with point sampling, a texel shows white at its coverage: the first block
// and, after it was drawn, a second one sent on its own.
TEST(CoverageTextureTest, DrawsWhiteWithTheCoverageAsAlpha) {
    HeadlessPlatform platform{
        {.render = true, .screenWidth = 8, .screenHeight = 8, .antiAliasing = 1}};
    ASSERT_TRUE(platform.Renders());
    GameObject* root = platform.GetScene().CreateObject("canvas");
    root->AddComponent<Canvas>();
    auto* backdrop = root->CreateChild("backdrop")->AddComponent<RectTransform>();
    backdrop->StretchToParent();
    backdrop->GetGameObject()->AddComponent<Image>()->SetColor(Color::Black());
    // As large as the screen, so that one texel falls on one pixel and white at coverage 10 over
    // black reads back as 10.
    auto texture = std::make_shared<CoverageTexture>(8, 8);
    texture->SetFilter(FilterMode::Point);
    texture->WriteTopDown({0, 0, 2, 3}, kBlock, kPitch);
    auto* rect = root->CreateChild("coverage")->AddComponent<RectTransform>();
    rect->StretchToParent();
    rect->GetGameObject()->AddComponent<RawImage>()->SetTexture(texture);
    platform.RunFrame();
    EXPECT_EQ(platform.CaptureScreen()->GetPixel(0, 2), (Color32{10, 10, 10, 255}));
    EXPECT_EQ(platform.CaptureScreen()->GetPixel(1, 0), (Color32{60, 60, 60, 255}));

    texture->WriteTopDown({5, 5, 2, 3}, kBlock, kPitch);
    // The image still holds the same texture object, so the graphic is marked as changed by hand
    // before the next frame.
    rect->GetGameObject()->GetComponent<RawImage>()->SetVerticesDirty();
    platform.RunFrame();
    const auto screen = platform.CaptureScreen();
    EXPECT_EQ(screen->GetPixel(6, 7), (Color32{20, 20, 20, 255}));
    EXPECT_EQ(screen->GetPixel(0, 1), (Color32{30, 30, 30, 255}));
    EXPECT_EQ(screen->GetPixel(3, 3), (Color32{0, 0, 0, 255}));
}

}  // namespace
}  // namespace tessera::testing
