/*
 * Tests how a screen's rectangle is pulled in from the notch, the gesture bar and a banner ad. The
 * fixture tests run the component on a scaled canvas and read the resulting offsets, while the
 * last test calls the inset calculation directly with plain numbers.
 */
#include "ui/AdjustRectForSafeArea.h"

#include <gtest/gtest.h>

#include "UiKitFixture.h"
#include "ads/MobileAdsManager.h"

namespace tessera::testing {
namespace {

// A 1080 x 1920 screen with a 120-pixel notch at the top and a 60-pixel gesture bar at the
// bottom, under a UI root scaled by 2.
class AdjustRectForSafeAreaTest : public UiKitFixture {
protected:
    // The safe area is measured from the bottom edge: it starts at 60 and is 1740 high, which
    // leaves 1920 - 60 - 1740 = 120 at the top.
    AdjustRectForSafeAreaTest()
        : UiKitFixture({.frameTime = kFrame, .safeArea = Rect{0, 60, 1080, 1920 - 60 - 120}}) {
        ads = GetScene().CreateObject("ads")->AddComponent<MobileAdsManager>();
        canvas->SetScaleFactor(2);
    }
    RectTransform* Screen(bool adjustForBanner) {
        auto* rect = canvasObject->CreateChild("screen")->AddComponent<RectTransform>();
        // The side offsets of 10 and -10 are there to show that the adjustment leaves them alone.
        rect->StretchToParent();
        rect->SetOffsetMin({10, 0});
        rect->SetOffsetMax({-10, 0});
        rect->GetGameObject()->AddComponent<AdjustRectForSafeArea>()->adjustForBannerAd =
            adjustForBanner;
        return rect;
    }

    MobileAdsManager* ads = nullptr;
};

TEST_F(AdjustRectForSafeAreaTest, EdgesMoveInByTheCutOutsOverTheScaleAndSidesStay) {
    for (bool adjustForBanner : {false, true}) {
        RectTransform* rect = Screen(adjustForBanner);
        platform.RunFrame();
        // Screen pixels are divided by the canvas scale of 2: 120 becomes 60 at the top and 60
        // becomes 30 at the bottom.
        EXPECT_EQ(rect->OffsetMax(), (Vector2{-10, -60})) << adjustForBanner;
        EXPECT_EQ(rect->OffsetMin(), (Vector2{10, 30})) << adjustForBanner;
    }
}

TEST_F(AdjustRectForSafeAreaTest, WaitsForTheAdsToInitialiseAndLetsGoWhenDestroyed) {
    RectTransform* rect = Screen(true);
    platform.RunFrame();
    EXPECT_EQ(ads->OnInitialized.Count(), 1u);
    rect->GetGameObject()->Destroy();
    platform.RunFrame();
    // A handler left behind would call into a destroyed component once the ads initialise.
    EXPECT_EQ(ads->OnInitialized.Count(), 0u);
}

TEST(AdjustRectForSafeAreaInsetsTest, BannerAddsItsHeightOnItsOwnSide) {
    const Rect safe{0, 60, 1080, 1740};
    const struct {
        BannerPosition position;
        float top;
        float bottom;
    } cases[] = {
        {BannerPosition::Top, 220, 60},         {BannerPosition::TopLeft, 220, 60},
        {BannerPosition::TopRight, 220, 60},    {BannerPosition::Bottom, 120, 160},
        {BannerPosition::BottomLeft, 120, 160}, {BannerPosition::BottomRight, 120, 160},
    };
    for (const auto& c : cases) {
        const auto insets = AdjustRectForSafeArea::InsetsFor(safe, 1920, 100, c.position);
        EXPECT_EQ(insets.top, c.top) << static_cast<int>(c.position);
        EXPECT_EQ(insets.bottom, c.bottom) << static_cast<int>(c.position);
    }
    const auto whole =
        AdjustRectForSafeArea::InsetsFor({0, 0, 1080, 1920}, 1920, 0, BannerPosition::Bottom);
    EXPECT_EQ(whole.top, 0);
    EXPECT_EQ(whole.bottom, 0);
}

}  // namespace
}  // namespace tessera::testing
