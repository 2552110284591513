#include <gtest/gtest.h>

#include <ostream>

#include "ShareImageFixture.h"
#include "engine/render/PngCodec.h"
#include "engine/ui/Display.h"

namespace tessera::testing {
namespace {

struct CaptureCase {
    const char* name;
    Vector2 frame;
    int width;
    int height;
    float scaleFactor;
    int screenWidth;
    int screenHeight;
    PixelRect expected;
};

void PrintTo(const CaptureCase& c, std::ostream* out) {
    *out << c.name;
}

class CaptureRectTest : public ::testing::TestWithParam<CaptureCase> {};

TEST_P(CaptureRectTest, FitsCentresAndKeepsInsideTheScreen) {
    const CaptureCase& c = GetParam();
    EXPECT_EQ(ScreenshotManager::CaptureRect(c.frame, c.width, c.height, c.scaleFactor,
                                             c.screenWidth, c.screenHeight),
              c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CaptureRectTest,
    ::testing::Values(
        // 2048 * 700 / 2048 * 1.5 = 1050 pixels, read from ((1080 - 1050) / 2, (1920 - 1050) / 2).
        CaptureCase{"LargePictureShrunkToItsFrame",
                    {700, 700},
                    2048,
                    2048,
                    1.5f,
                    1080,
                    1920,
                    {15, 435, 1050, 1050}},
        // Never enlarged: 100 x 50 picture pixels at 1.5 screen pixels each; 922.5 rounds to even.
        CaptureCase{"SmallPictureAtOneUnitPerPixel",
                    {700, 700},
                    100,
                    50,
                    1.5f,
                    1080,
                    1920,
                    {465, 922, 150, 75}},
        CaptureCase{"PictureWiderThanTheScreenIsCut",
                    {4000, 4000},
                    1000,
                    100,
                    1.5f,
                    1080,
                    1920,
                    {0, 885, 1080, 150}}),
    [](const ::testing::TestParamInfo<CaptureCase>& info) { return info.param.name; });

class ScreenshotManagerTest : public ShareImageFixture {};

TEST_F(ScreenshotManagerTest, ImageIsThePictureAloneAtItsOnScreenSize) {
    LevelData* level = TwoSquares("two_squares", 64, 48);
    Request(level);
    EXPECT_TRUE(images.empty()) << "the image comes at the end of the frame";
    platform.RunFrame();

    ASSERT_EQ(images.size(), 1u);
    ASSERT_TRUE(images[0]);
    const Texture2D& image = *images[0];
    // Smaller than its frame, so one canvas unit per picture pixel, at 1.5 pixels each.
    EXPECT_EQ(image.Width(), 96);
    EXPECT_EQ(image.Height(), 72);
    EXPECT_EQ(image.Format(), TextureFormat::RGB24);

    const auto reference = Reference(level, image.Width(), image.Height());
    std::string first;
    EXPECT_EQ(DifferingPixels(image, *reference, first), 0) << "first at " << first;
    // Coloured in its palette colour, blank in white, black between: no numbers, no highlight.
    EXPECT_EQ(image.GetPixel(12, 12), (Color32{200, 40, 40, 255}));
    EXPECT_EQ(image.GetPixel(83, 12), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(image.GetPixel(48, 48), (Color32{0, 0, 0, 255}));
    EXPECT_TRUE(screenshots->pictureCreator->PictureImages().front()->GetGameObject() &&
                !screenshots->pictureCreator->PictureImages().front()->IsActiveAndEnabled())
        << "the share creator is cleared after the capture";
}

TEST_F(ScreenshotManagerTest, TwoRequestsInOneFrameEachGetTheirOwnPicture) {
    LevelData* wide = TwoSquares("wide", 64, 32);
    LevelData* square = TwoSquares("square", 40, 40);
    square->LevelSaveData().coloredRegions = {1};
    std::vector<std::unique_ptr<Texture2D>> wideImages;
    screenshots->GetShareableTexture(
        wide, [&](std::unique_ptr<Texture2D> image) { wideImages.push_back(std::move(image)); });
    Request(square);
    platform.RunFrame();

    ASSERT_EQ(wideImages.size(), 1u);
    ASSERT_EQ(images.size(), 1u);
    ASSERT_TRUE(wideImages[0] && images[0]);
    EXPECT_EQ(wideImages[0]->Width(), 96);
    EXPECT_EQ(wideImages[0]->Height(), 48);
    EXPECT_EQ(images[0]->Width(), 60);
    EXPECT_EQ(images[0]->Height(), 60);
    std::string first;
    EXPECT_EQ(DifferingPixels(*wideImages[0], *Reference(wide, 96, 48), first), 0) << first;
    EXPECT_EQ(DifferingPixels(*images[0], *Reference(square, 60, 60), first), 0) << first;
}

TEST_F(ScreenshotManagerTest, TargetFollowsTheWindowSize) {
    LevelData* level = TwoSquares("two_squares", 64, 48);
    Display::SetSize(480, 800);
    Request(level);
    platform.RunFrame();

    EXPECT_EQ(screenshots->RenderTarget()->Width(), 480);
    EXPECT_EQ(screenshots->RenderTarget()->Height(), 800);
    ASSERT_EQ(images.size(), 1u);
    ASSERT_TRUE(images[0]);
    std::string first;
    EXPECT_EQ(DifferingPixels(*images[0], *Reference(level, 96, 72), first), 0) << first;
}

// A picture an odd number of pixels wide and high, centred on an even screen, sits half a pixel
// off the rectangle read back, which then took in a column and a row of the camera's background.
TEST_F(ScreenshotManagerTest, ImageTakesInNoneOfTheCamerasBackground) {
    screenshots->screenshotCamera->SetBackgroundColor(Color::FromBytes(243, 244, 248));
    screenshots->screenshotCanvas->SetScaleFactor(1);
    LevelData* level = TwoSquares("odd", 65, 49);
    Request(level);
    platform.RunFrame();

    ASSERT_EQ(images.size(), 1u);
    ASSERT_TRUE(images[0]);
    const Texture2D& image = *images[0];
    ASSERT_EQ(image.Width(), 65);
    ASSERT_EQ(image.Height(), 49);
    const Color32 black{0, 0, 0, 255};
    for (int x = 0; x < image.Width(); ++x) {
        ASSERT_EQ(image.GetPixel(x, 0), black) << "bottom row at " << x;
        ASSERT_EQ(image.GetPixel(x, image.Height() - 1), black) << "top row at " << x;
    }
    for (int y = 0; y < image.Height(); ++y) {
        ASSERT_EQ(image.GetPixel(0, y), black) << "left column at " << y;
        ASSERT_EQ(image.GetPixel(image.Width() - 1, y), black) << "right column at " << y;
    }
    std::string first;
    EXPECT_EQ(DifferingPixels(image, *Reference(level, 65, 49, 1), first), 0)
        << "first at " << first;
}

TEST_F(ScreenshotManagerTest, LevelWithoutItsDataGetsNoImage) {
    LogCapture log;
    LevelData unloaded;
    Request(&unloaded);
    Request(nullptr);
    platform.RunFrame();

    ASSERT_EQ(images.size(), 2u);
    EXPECT_FALSE(images[0]);
    EXPECT_FALSE(images[1]);
    EXPECT_TRUE(log.Contains(LogType::Error,
                             "[ScreenshotManager] GetShareableTexture | LevelFileData has not "
                             "been loaded."));
}

}  // namespace
}  // namespace tessera::testing
