/*
 * Checks when a banner is on screen and how tall it is. The fixture loads a banner through an
 * AdNetwork, and the tests let the network settle before they look at the presenter's visible
 * banners and the recorded events. A separate table of cases checks the height calculation alone,
 * with no network.
 */
#include "engine/mobile_ads/BannerAd.h"

#include <gtest/gtest.h>

#include <ostream>

#include "AdNetworkFixture.h"

namespace tessera::testing {
namespace {

class BannerAdTest : public AdNetworkFixture {
protected:
    std::unique_ptr<BannerAd> LoadedBanner() {
        auto banner =
            network_.CreateBanner("banner-unit", BannerFormat::Leaderboard, BannerAnchor::TopLeft);
        // Listening starts before Load, so the outcome of the load cannot be missed.
        banner->Listen(record_.Listeners());
        banner->Load(AdRequest::Builder().Build());
        return banner;
    }

    AdNetwork network_{QuickSettings(), presenter_};
    AdEventRecord record_;
};

TEST_F(BannerAdTest, StaysHiddenUntilShownAndAppearsOnceLoaded) {
    auto banner = LoadedBanner();
    banner->Show();
    EXPECT_TRUE(presenter_.VisibleBanners().empty());
    Settle(network_);
    network_.Update();
    ASSERT_EQ(presenter_.VisibleBanners().size(), 1U);
    const BannerLayout& layout = presenter_.VisibleBanners().begin()->second;
    EXPECT_EQ(layout.anchor, BannerAnchor::TopLeft);
    EXPECT_EQ(layout.heightPixels, 90.0f);

    banner->Hide();
    EXPECT_TRUE(presenter_.VisibleBanners().empty());
    banner->Show();
    // Destroying a banner that is on screen must remove it without a Hide first.
    banner.reset();
    EXPECT_TRUE(presenter_.VisibleBanners().empty());
}

TEST_F(BannerAdTest, ALoadedBannerHiddenRightAwayIsNotDrawn) {
    auto banner = LoadedBanner();
    banner->Hide();
    Settle(network_);
    network_.Update();
    EXPECT_EQ(record_.Events(), (std::vector<std::string>{"loaded"}));
    EXPECT_TRUE(presenter_.VisibleBanners().empty());
}

TEST_F(BannerAdTest, AFailedReloadTakesTheBannerOffScreen) {
    auto banner = LoadedBanner();
    Settle(network_);
    banner->Show();
    ASSERT_EQ(presenter_.VisibleBanners().size(), 1U);
    // The scripted failure is meant for the reload below; the first load has already settled.
    network_.Script(AdOutcome::Fail("Timeout."));
    banner->Load(AdRequest::Builder().Build());
    Settle(network_);
    network_.Update();
    EXPECT_TRUE(presenter_.VisibleBanners().empty());
    EXPECT_EQ(record_.Events(), (std::vector<std::string>{"loaded", "failedToLoad: Timeout."}));
}

struct HeightCase {
    const char* name;
    BannerFormat format;
    float dpi;
    int screenHeight;
    float pixels;
};

// GoogleTest finds this function by its name and argument types and uses it to print a failing
// case.
void PrintTo(const HeightCase& c, std::ostream* out) {
    *out << c.name;
}

class BannerHeightTest : public ::testing::TestWithParam<HeightCase> {};

TEST_P(BannerHeightTest, ScalesTheStandardHeightWithDensity) {
    const HeightCase& c = GetParam();
    EXPECT_EQ(BannerHeightPixels(c.format, c.dpi, c.screenHeight), c.pixels);
}

// Heights grow by dpi / 160 and are rounded: a standard banner is 50 * 440 / 160 = 137.5, expected
// as 138. An adaptive one gets 90 on a 1920 pixel screen at 160 dpi, but at 440 dpi the same
// screen is only about 698 units high, and the expected 138 is again 50 units.
INSTANTIATE_TEST_SUITE_P(
    Formats, BannerHeightTest,
    ::testing::Values(
        HeightCase{"Standard", BannerFormat::Standard, 440.0f, 1920, 138.0f},
        HeightCase{"MediumRectangle", BannerFormat::MediumRectangle, 160.0f, 1920, 250.0f},
        HeightCase{"FullBanner", BannerFormat::FullBanner, 320.0f, 1920, 120.0f},
        HeightCase{"AdaptiveTall", BannerFormat::Adaptive, 160.0f, 1920, 90.0f},
        HeightCase{"AdaptiveShort", BannerFormat::Adaptive, 440.0f, 1920, 138.0f},
        HeightCase{"NoDensityCountsAsBaseline", BannerFormat::Standard, 0.0f, 1920, 50.0f}),
    [](const ::testing::TestParamInfo<HeightCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessera::testing
