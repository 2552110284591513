#include "engine/render/Font.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/HeadlessPlatform.h"
#include "engine/runtime/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tessera::testing {
namespace {

constexpr int kSide = 64;

// How many pixels of the screen the white text lit over its black backdrop.
int LitPixels(HeadlessPlatform& platform) {
    const auto screen = platform.CaptureScreen();
    int lit = 0;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            lit += screen->GetPixel(x, y).r > 128 ? 1 : 0;
        }
    }
    return lit;
}

// A big "W" in white on black, drawn in a GL context of its own.
int DrawLetter(const std::shared_ptr<Font>& font) {
    HeadlessPlatform platform{
        {.render = true, .screenWidth = kSide, .screenHeight = kSide, .antiAliasing = 1}};
    EXPECT_TRUE(platform.Renders());
    GameObject* root = platform.GetScene().CreateObject("canvas");
    root->AddComponent<Canvas>();
    auto* backdrop = root->CreateChild("backdrop")->AddComponent<RectTransform>();
    backdrop->StretchToParent();
    backdrop->GetGameObject()->AddComponent<Image>()->SetColor(Color::Black());
    auto* rect = root->CreateChild("letter")->AddComponent<RectTransform>();
    rect->StretchToParent();
    auto* text = rect->GetGameObject()->AddComponent<Text>();
    text->SetFont(font);
    text->SetFontSize(48);
    text->SetColor(Color::White());
    text->SetText("W");
    platform.RunFrame();
    return LitPixels(platform);
}

// The atlas keeps its glyphs on the GPU only, so the second context, which starts without
// them, must rasterise them again instead of sampling an empty texture.
TEST(FontTest, TextDrawsItsGlyphsAgainInALaterContext) {
    const std::shared_ptr<Font>& font = Font::Default();
    ASSERT_TRUE(font);
    const int first = DrawLetter(font);
    ASSERT_GT(first, 50);
    EXPECT_EQ(DrawLetter(font), first);
}

}  // namespace
}  // namespace tessera::testing
