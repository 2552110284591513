/*
 * Builds the demo scene on a headless platform that really renders, compares its picture with a
 * stored image, and checks that a tap and a drag take effect. With the update variable set, the
 * picture test writes the stored image instead of comparing and reports itself as skipped.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "demo/DemoScene.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/PngCodec.h"
#include "engine/runtime/Scene.h"
#include "support/LogCapture.h"

namespace tessera::testing {
namespace {

// Regenerate with: TESSERA_UPDATE_GOLDEN=1 <build>/tests/engine/engine_platform_tests
const std::filesystem::path kGolden =
    std::filesystem::path(TESSERA_GOLDEN_DIR) / "demo_360x640.png";
constexpr int kWidth = 360;
constexpr int kHeight = 640;

// A file that cannot be opened gives an empty vector, so a missing image first shows up when
// decoding fails.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DemoTest : public ::testing::Test {
protected:
    DemoTest() { demo::DemoScene::Build(platform.GetScene()); }
    HeadlessPlatform platform{{.render = true, .screenWidth = kWidth, .screenHeight = kHeight}};
};

TEST_F(DemoTest, RendersLikeTheGoldenImage) {
    ASSERT_TRUE(platform.Renders());
    platform.RunFrames(10);
    auto screen = platform.CaptureScreen();
    ASSERT_TRUE(screen);
    if (std::getenv("TESSERA_UPDATE_GOLDEN")) {
        std::filesystem::create_directories(kGolden.parent_path());
        const auto png = screen->EncodeToPNG();
        std::ofstream(kGolden, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()),
                   static_cast<std::streamsize>(png.size()));
        GTEST_SKIP() << "golden image written to " << kGolden;
    }
    auto golden = PngCodec::Decode(ReadFile(kGolden));
    ASSERT_TRUE(golden) << "missing " << kGolden;
    ASSERT_EQ(golden->width, kWidth);
    ASSERT_EQ(golden->height, kHeight);
    // Drivers may round a little differently; the picture must not change.
    int differing = 0;
    for (std::size_t i = 0; i < golden->pixels.size(); ++i) {
        const Color32 a = golden->pixels[i];
        const Color32 b = screen->Pixels()[i];
        // The channel that is furthest off decides for the whole pixel; alpha is not compared.
        const int worst = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        differing += worst > 24;
    }
    // 360 * 640 / 500 is 460 in whole numbers, so at most 459 pixels may be more than 24 off.
    EXPECT_LT(differing, kWidth * kHeight / 500) << "pixels differing from " << kGolden;
}

TEST_F(DemoTest, ButtonsClickAndTheListScrolls) {
    LogCapture log;
    platform.RunFrame();
    // "Play" sits left in the button row, 250 to 362 reference units from the top.
    const float scale = kWidth / 1080.0f;
    // The scale is 1/3, so the tap lands at about x 67 and y 640 - 102 = 538; y counts up from the
    // bottom.
    platform.Tap({(540 - 340) * scale, kHeight - 306 * scale});
    EXPECT_TRUE(log.Contains("[Demo] Play clicked"));
    const auto before = platform.CaptureScreen();
    // Moves upwards at x 263, from about y 73 to y 207, inside the list.
    platform.Drag({790 * scale, kHeight - 1700 * scale}, {790 * scale, kHeight - 1300 * scale}, 8);
    platform.RunFrames(30);
    const auto after = platform.CaptureScreen();
    EXPECT_NE(before->Pixels(), after->Pixels());
}

}  // namespace
}  // namespace tessera::testing
