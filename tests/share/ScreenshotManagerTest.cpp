/*
 * Checks the size and the pixels of the images made for sharing. ImageRect is tested alone as
 * plain arithmetic; the other tests request an image for a level, run one frame and look at what
 * the callback received. Expected pixels come from a reference drawn at the same size and scale,
 * and DifferingPixels must count none that differ.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "ShareImageFixture.h"
#include "engine/render/PngCodec.h"
#include "engine/ui/Display.h"

namespace tessera::testing {
namespace {

// A picture's size and the rect expected for it. The longer side is held between 1080 and 4096 and
// the other follows: 8192 x 2048 is halved to 4096 x 1024. For 5000 x 1 the short side would be
// 0.82, yet it keeps one pixel, and a picture with a zero side gives an empty rect.
struct ImageCase {
    const char* name;
    int width;
    int height;
    PixelRect expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const ImageCase& c, std::ostream* out) {
    *out << c.name;
}

class ImageRectTest : public ::testing::TestWithParam<ImageCase> {};

TEST_P(ImageRectTest, KeepsThePicturesProportionsWithinTheSharedSizes) {
    const ImageCase& c = GetParam();
    EXPECT_EQ(ScreenshotManager::ImageRect(c.width, c.height), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImageRectTest,
    ::testing::Values(
        // 795 * 1080 / 1024 = 838.48.
        ImageCase{"SmallerPictureEnlargedToTheShortestLongSide", 795, 1024, {0, 0, 838, 1080}},
        ImageCase{"TinyPicture", 64, 48, {0, 0, 1080, 810}},
        ImageCase{"LargerPictureAtItsOwnResolution", 1536, 1536, {0, 0, 1536, 1536}},
        ImageCase{"HugePictureReducedToTheLongestSide", 8192, 2048, {0, 0, 4096, 1024}},
        ImageCase{"NarrowPictureKeepsAPixel", 5000, 1, {0, 0, 4096, 1}},
        ImageCase{"NoPicture", 0, 10, {}}),
    [](const ::testing::TestParamInfo<ImageCase>& info) { return info.param.name; });

class ScreenshotManagerTest : public ShareImageFixture {};

TEST_F(ScreenshotManagerTest, ImageIsThePictureAloneAtItsOwnProportionsEnlarged) {
    LevelData* level = TwoSquares("two_squares", 64, 48);
    Request(level);
    EXPECT_TRUE(images.empty()) << "the image comes at the end of the frame";
    platform.RunFrame();

    ASSERT_EQ(images.size(), 1u);
    ASSERT_TRUE(images[0]);
    const Texture2D& image = *images[0];
    // 1080 / 64 = 16.875 image pixels per picture pixel, whatever the screen's size.
    EXPECT_EQ(image.Width(), 1080);
    EXPECT_EQ(image.Height(), 810);
    EXPECT_EQ(image.Format(), TextureFormat::RGB24);

    const auto reference = Reference(level, image.Width(), image.Height(), 16.875f);
    // Receives the place of the first differing pixel, so that a failure says where to look.
    std::string first;
    EXPECT_EQ(DifferingPixels(image, *reference, first), 0) << "first at " << first;
    // Coloured in its palette colour, blank in white, black between: no numbers, no highlight.
    EXPECT_EQ(image.GetPixel(135, 135), (Color32{200, 40, 40, 255}));
    // Dividing by 16.875 gives the picture pixel that is sampled: 135 is 8, 945 is 56 and 540 is
    // 32.
    EXPECT_EQ(image.GetPixel(945, 135), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(image.GetPixel(540, 540), (Color32{0, 0, 0, 255}));
    EXPECT_TRUE(screenshots->pictureCreator->PictureImages().front()->GetGameObject() &&
                !screenshots->pictureCreator->PictureImages().front()->IsActiveAndEnabled())
        << "the share creator is cleared after the capture";
}

TEST_F(ScreenshotManagerTest, TwoRequestsInOneFrameEachGetTheirOwnPicture) {
    LevelData* wide = TwoSquares("wide", 64, 32);
    LevelData* square = TwoSquares("square", 40, 40);
    // Colouring the other region makes the two pictures differ in content as well as in shape, so
    // a mix-up between the requests would show.
    square->LevelSaveData().coloredRegions = {1};
    std::vector<std::unique_ptr<Texture2D>> wideImages;
    // Called directly, because Request collects its results in `images` and this picture needs a
    // list of its own.
    screenshots->GetShareableTexture(
        wide, [&](std::unique_ptr<Texture2D> image) { wideImages.push_back(std::move(image)); });
    Request(square);
    platform.RunFrame();

    ASSERT_EQ(wideImages.size(), 1u);
    ASSERT_EQ(images.size(), 1u);
    ASSERT_TRUE(wideImages[0] && images[0]);
    // The scales differ too: 1080 / 64 = 16.875 makes 32 rows into 540, and 1080 / 40 = 27 makes
    // 40 rows into 1080.
    EXPECT_EQ(wideImages[0]->Width(), 1080);
    EXPECT_EQ(wideImages[0]->Height(), 540);
    EXPECT_EQ(images[0]->Width(), 1080);
    EXPECT_EQ(images[0]->Height(), 1080);
    std::string first;
    EXPECT_EQ(DifferingPixels(*wideImages[0], *Reference(wide, 1080, 540, 16.875f), first), 0)
        << first;
    EXPECT_EQ(DifferingPixels(*images[0], *Reference(square, 1080, 1080, 27.0f), first), 0)
        << first;
}

TEST_F(ScreenshotManagerTest, TheWindowsSizeDoesNotChangeTheImage) {
    LevelData* level = TwoSquares("two_squares", 64, 48);
    // A portrait window around a landscape picture: an image that followed the window would come
    // out in another shape than 1080 x 810.
    Display::SetSize(480, 800);
    Request(level);
    platform.RunFrame();

    ASSERT_EQ(images.size(), 1u);
    ASSERT_TRUE(images[0]);
    EXPECT_EQ(screenshots->RenderTarget()->Width(), 1080);
    EXPECT_EQ(screenshots->RenderTarget()->Height(), 810);
    std::string first;
    EXPECT_EQ(DifferingPixels(*images[0], *Reference(level, 1080, 810, 16.875f), first), 0)
        << first;
}

// A picture whose art reaches its edges, at a size that is no whole multiple of its pixels:
// every pixel along the image's edges is the picture's, none a line of the camera's background.
TEST_F(ScreenshotManagerTest, ImageTakesInNoneOfTheCamerasBackground) {
    // A colour unlike the picture's red, so that even one line of background along an edge is
    // noticed.
    screenshots->screenshotCamera->SetBackgroundColor(Color::FromBytes(243, 244, 248));
    LevelBytesWriter bytes;
    bytes.Header(65, 49, {{200, 40, 40}}).Regions({LevelBytesWriter::Square(0, 0, 0, 65, 49)});
    LevelData* level = MakeLevel("edge_to_edge", bytes);
    // With its only region coloured, the whole picture is red and each edge pixel has a single
    // right value.
    level->LevelSaveData().coloredRegions.insert(0);
    Request(level);
    platform.RunFrame();

    ASSERT_EQ(images.size(), 1u);
    ASSERT_TRUE(images[0]);
    const Texture2D& image = *images[0];
    // 49 * 1080 / 65 = 814.15.
    ASSERT_EQ(image.Width(), 1080);
    ASSERT_EQ(image.Height(), 814);
    const Color32 red{200, 40, 40, 255};
    // The assertions stop at the first wrong pixel, which keeps a bad edge from reporting over a
    // thousand failures.
    for (int x = 0; x < image.Width(); ++x) {
        ASSERT_EQ(image.GetPixel(x, 0), red) << "bottom row at " << x;
        ASSERT_EQ(image.GetPixel(x, image.Height() - 1), red) << "top row at " << x;
    }
    for (int y = 0; y < image.Height(); ++y) {
        ASSERT_EQ(image.GetPixel(0, y), red) << "left column at " << y;
        ASSERT_EQ(image.GetPixel(image.Width() - 1, y), red) << "right column at " << y;
    }
}

TEST_F(ScreenshotManagerTest, LevelWithoutItsDataGetsNoImage) {
    LogCapture log;
    LevelData unloaded;
    Request(&unloaded);
    Request(nullptr);
    platform.RunFrame();

    // Both requests are still answered, each with a null image, so a caller hears back even when
    // there is nothing to draw.
    ASSERT_EQ(images.size(), 2u);
    EXPECT_FALSE(images[0]);
    EXPECT_FALSE(images[1]);
    EXPECT_TRUE(log.Contains(LogType::Error,
                             "[ScreenshotManager] GetShareableTexture | LevelFileData has not "
                             "been loaded."));
}

}  // namespace
}  // namespace tessera::testing
