/*
 * Builds buttons, popups and icons with the app's kit and checks them from the outside, by
 * tapping, running frames and reading tints and pixels back. The widget tests share a headless
 * platform whose scene gets an event system and a canvas before anything is built. A button is
 * built and given one frame, then pointer input goes in at screen coordinates and a click counter
 * or a tint tells the outcome. The icon test needs no scene and looks at the textures alone.
 */
#include <gtest/gtest.h>

#include "app/kit/ButtonBuilder.h"
#include "app/kit/Icons.h"
#include "app/kit/PopupBuilder.h"
#include "app/kit/UiBuilder.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"

namespace tessera {
namespace {

// A canvas at scale 1 over a 1080 x 1920 screen, so reference pixels are screen pixels.
class BuildersTest : public ::testing::Test {
protected:
    BuildersTest() {
        scene().CreateObject("events")->AddComponent<EventSystem>();
        canvas = scene().CreateObject("canvas");
        canvas->AddComponent<Canvas>();
    }
    Scene& scene() { return platform.GetScene(); }

    // A 400 x 136 button whose lower-left corner is at (100, 200).
    ButtonParts BuildButton(int& clicks) {
        // Corner (100, 200) plus size 400 x 136 makes the button span x 100 to 500 and y 200 to
        // 336, the numbers the tap points below rely on.
        ButtonParts parts = ButtonBuilder::IconAndLabel(
            canvas, "button", Placement::At({0, 0}, {400, 136}, {100, 200}), Icons::Check(72),
            "Continue", Theme::PrimaryButton());
        // The counter is captured by reference, so it has to outlive the taps.
        parts.button->OnClick += [&clicks] { ++clicks; };
        platform.RunFrame();
        return parts;
    }

    HeadlessPlatform platform{{}};
    GameObject* canvas = nullptr;
};

TEST_F(BuildersTest, TheWholeButtonTakesTapsThroughItsLabelAndIcon) {
    int clicks = 0;
    const ButtonParts parts = BuildButton(clicks);
    ASSERT_TRUE(parts.label && parts.icon && parts.background);
    const Vector2 label = parts.label->GetRectTransform()->WorldPosition();
    const Vector2 icon = parts.icon->GetRectTransform()->WorldPosition();
    // The first two points lie 4 pixels inside opposite corners. The other two hit the label and
    // the icon, which must not swallow the tap.
    for (const Vector2 point : {Vector2{104, 204}, Vector2{496, 332}, label, icon}) {
        platform.Tap(point);
    }
    EXPECT_EQ(clicks, 4);
    // One tap is 4 pixels left of the edge at x 100, the other 4 pixels above the top at y 336, so
    // the count stays at 4.
    platform.Tap({96, 204});
    platform.Tap({300, 340});
    EXPECT_EQ(clicks, 4);
}

TEST_F(BuildersTest, PressingDarkensTheSurfaceAndReleasingRestoresIt) {
    int clicks = 0;
    const ButtonParts parts = BuildButton(clicks);
    platform.PointerDown(0, {300, 268});
    platform.RunFrames(20);
    const Color pressed = parts.background->Tint();
    EXPECT_LT(pressed.r, 0.95f);
    EXPECT_EQ(parts.label->Tint(), Color::White());
    platform.PointerUp(0, {300, 268});
    platform.RunFrames(20);
    // Compared with the pressed tint rather than an exact colour, so the theme can change without
    // breaking the test.
    EXPECT_GT(parts.background->Tint().r, pressed.r);
}

TEST_F(BuildersTest, APopupsBackdropKeepsTapsFromTheScreenUnderIt) {
    int clicks = 0;
    BuildButton(clicks);
    // Added to the canvas after the button, as a later sibling of it.
    GameObject* popups = UiBuilder::Element(canvas, "popups")->GetGameObject();
    PopupBuilder::Build(popups, "popup", {800, 600}, "Title");
    platform.RunFrame();
    platform.Tap({300, 268});
    EXPECT_EQ(clicks, 0);
}

TEST_F(BuildersTest, RegisteringAPopupHandsItItsPanelSettingsAndId) {
    // Register is not handed the manager, so it has to find this one by itself.
    auto* manager = scene().CreateObject("popups")->AddComponent<PopupManager>();
    const PopupParts parts = PopupBuilder::Build(canvas, "popup", {800, 600}, "Title");
    auto* popup = parts.root->AddComponent<Popup>();
    PopupBuilder::Register(*popup, parts, "some_popup");

    ASSERT_EQ(manager->popupInfos.size(), 1u);
    EXPECT_EQ(manager->popupInfos[0].popupId, "some_popup");
    EXPECT_EQ(manager->popupInfos[0].popup, popup);
    // The zoom scales the panel with its shadow.
    EXPECT_EQ(popup->animContainer.Get(),
              RectTransform::Of(parts.panel->GetGameObject()->Parent()));
    EXPECT_TRUE(popup->canAndroidBackClosePopup);
    EXPECT_GT(popup->animDuration, 0.0f);
    EXPECT_EQ(parts.title->GetText(), "Title");
}

TEST(IconsTest, ShapesHaveSoftEdgesAndClearSurroundings) {
    const auto disc = Icons::Disc(64)->GetTexture();
    EXPECT_EQ(disc->GetPixel(32, 32).a, 255);
    EXPECT_EQ(disc->GetPixel(0, 0).a, 0);
    bool soft = false;
    // Walks the middle row from the left edge towards the centre; one partly transparent pixel is
    // enough to prove a soft edge.
    for (int x = 0; x < 32; ++x) {
        const int alpha = disc->GetPixel(x, 32).a;
        soft = soft || (alpha > 0 && alpha < 255);
    }
    EXPECT_TRUE(soft);

    const auto rounded = Icons::RoundedRect(20);
    // The border is one pixel more than the radius of 20, and (22, 22) lies just past it, where
    // the shape must be opaque.
    EXPECT_EQ(rounded->Border().left, 21);
    EXPECT_EQ(rounded->GetTexture()->GetPixel(0, 0).a, 0);
    EXPECT_EQ(rounded->GetTexture()->GetPixel(22, 22).a, 255);
    EXPECT_EQ(Icons::RoundedRect(20), rounded);

    for (const auto& icon :
         {Icons::Check(96), Icons::Lock(96), Icons::Lightbulb(96), Icons::BackArrow(96),
          Icons::Palette(96), Icons::Grid(96), Icons::Brush(96)}) {
        const auto texture = icon->GetTexture();
        int covered = 0;
        for (const Color32 pixel : texture->Pixels()) {
            covered += pixel.a > 127;
        }
        // Of 9216 pixels, more than 460 and fewer than 6912 must be at least half opaque, which
        // catches both an empty icon and a filled square.
        EXPECT_GT(covered, 96 * 96 / 20) << texture->Name();
        EXPECT_LT(covered, 96 * 96 * 3 / 4) << texture->Name();
        EXPECT_EQ(texture->GetPixel(0, 0).a, 0) << texture->Name();
    }
}

}  // namespace
}  // namespace tessera
