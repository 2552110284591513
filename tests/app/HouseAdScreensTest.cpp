/*
 * Shows a banner, an interstitial and a reward video over the running game and saves a screenshot
 * of each stage, at two screen sizes. The fixture connects three parts: the platform draws the
 * scene, the presenter puts ads into that scene, and the network decides when they load, show and
 * close. An ad is loaded, the network is waited on until idle, the ad is shown, and frames run
 * until its picture has arrived. Time then advances through RunFor, which updates the network
 * after each frame.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

#include "app/program/GameScene.h"
#include "app/program/SettledScreen.h"
#include "app/views/HouseAdView.h"
#include "engine/mobile_ads/AdNetwork.h"
#include "engine/mobile_ads/BannerAd.h"
#include "engine/mobile_ads/InterstitialAd.h"
#include "engine/mobile_ads/RewardVideo.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Display.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "support/TempDir.h"

namespace tessera {
namespace {

constexpr int kMostFrames = 60 * 60;

struct ScreenCase {
    std::string name;
    int width;
    int height;
    // The same phone at either size: banners keep their size against the screen.
    float dpi;
};

void PrintTo(const ScreenCase& c, std::ostream* out) {
    *out << c.name;
}

// Every kind of ad over the whole game, drawn headless and written to the build folder as
// ad_<kind>_<width>x<height>.png for a person to look at.
class HouseAdScreensTest : public ::testing::TestWithParam<ScreenCase> {
protected:
    HouseAdScreensTest() {
        // The order matters: the ad view is built into a scene that already holds the game, and
        // the network needs the presenter.
        GameScene::Build(platform->GetScene());
        presenter = HouseAdView::Build(platform->GetScene());
        AdNetworkSettings settings;
        // Latencies of 0 to 2 milliseconds keep the waits in Settle short.
        settings.minLatencyMs = 0;
        settings.maxLatencyMs = 2;
        settings.screenDpi = Display::Dpi();
        settings.screenHeightPixels = Display::Height();
        network = std::make_unique<AdNetwork>(settings, *presenter);
        // Set last, because the action goes through the network.
        presenter->SetCloseAction([this] { return network->RequestClose(); });
    }

    void Settle() {
        // Waits in real time without running frames. When two seconds pass it returns quietly, and
        // the checks after it have to notice that nothing was loaded.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!network->Idle() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void RunFor(float seconds) {
        // Converts at 60 frames a second. Adding 0.5 rounds to the nearest frame, so 2.1 seconds
        // give 126 frames even if the product falls slightly below.
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            platform->RunFrame();
            network->Update();
        }
    }
    // The ad's picture is loaded on a worker thread before it is drawn.
    bool RunUntilPictured(const RawImage* picture) {
        // Runs platform frames without calling network->Update, unlike RunFor. The short sleep
        // gives the loading thread real time.
        return platform->RunUntil(
            [picture] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return picture->GetTexture() != nullptr;
            },
            3000);
    }
    void Shoot(const std::string& kind) {
        // Draws a frame first so that the image shows the latest state. The small banner, for
        // example, is saved as ad_banner_540x960.png.
        platform->RunFrame();
        const ScreenCase& c = GetParam();
        const std::filesystem::path file = std::filesystem::path(TESSERA_AD_SCREENS_DIR) /
                                           ("ad_" + kind + "_" + std::to_string(c.width) + "x" +
                                            std::to_string(c.height) + ".png");
        std::filesystem::create_directories(file.parent_path());
        EXPECT_TRUE(platform->SaveScreenshot(file)) << file;
    }

    testing::TempDir data;
    std::unique_ptr<HeadlessPlatform> platform = std::make_unique<HeadlessPlatform>(
        HeadlessPlatform::Options{.resourcesRoot = TESSERA_ASSETS_DIR,
                                  .persistentDataPath = data.Path(),
                                  .render = true,
                                  .screenWidth = GetParam().width,
                                  .screenHeight = GetParam().height,
                                  .dpi = GetParam().dpi,
                                  .antiAliasing = 1});
    // The network is declared after the presenter it was given, so it is destroyed first; the
    // platform goes after both.
    std::unique_ptr<CanvasPresenter> presenter;
    std::unique_ptr<AdNetwork> network;
};

TEST_P(HouseAdScreensTest, DrawsEveryKindOfAdOverTheGame) {
    ASSERT_TRUE(platform->Renders());
    ASSERT_TRUE(SettledScreen::RunUntilSettled(*platform, kMostFrames));

    auto banner = network->CreateBanner("banner", BannerFormat::Standard, BannerAnchor::Bottom);
    banner->Load(AdRequest::Builder().Build());
    Settle();
    banner->Show();
    ASSERT_TRUE(presenter->Banner(1));
    ASSERT_TRUE(RunUntilPictured(presenter->Banner(1)->Picture()));
    Shoot("banner");
    // The banner is given up before the full-screen ads begin.
    banner.reset();

    auto interstitial = network->CreateInterstitial("interstitial");
    interstitial->Load(AdRequest::Builder().Build());
    Settle();
    interstitial->Show();
    // The same view serves the interstitial and the reward video further down, so the reference is
    // kept.
    const FullScreenAdView& view = *presenter->FullScreen();
    ASSERT_TRUE(RunUntilPictured(view.Picture()));
    Shoot("interstitial_wait");
    RunFor(2.1f);
    Shoot("interstitial_closable");
    // By now 2.1 seconds have run and closing must be granted; the interstitial has to go before
    // the reward video is shown.
    ASSERT_TRUE(network->RequestClose());
    Settle();

    network->Reward().Load(AdRequest::Builder().Build(), "reward");
    Settle();
    network->Reward().Show();
    ASSERT_TRUE(RunUntilPictured(view.Picture()));
    // After 1.1 seconds the countdown must read 4; with the 4.0 seconds run below, 5.1 in total,
    // the reward must have been earned.
    RunFor(1.1f);
    EXPECT_EQ(view.Countdown()->GetText(), "Reward in 4");
    Shoot("reward_countdown");
    RunFor(4.0f);
    EXPECT_EQ(view.Countdown()->GetText(), "Reward earned");
    Shoot("reward_earned");
}

// 540 pixels at 220 dpi and 1080 at 440 are the same width, about 2.45 inches, so both cases show
// one phone at two resolutions.
INSTANTIATE_TEST_SUITE_P(Screens, HouseAdScreensTest,
                         ::testing::Values(ScreenCase{"Small", 540, 960, 220},
                                           ScreenCase{"Reference", 1080, 1920, 440}),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace tessera
