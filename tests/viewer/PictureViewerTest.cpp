/*
 * Drives the viewer through a headless platform, from opening a level to zooming and colouring it.
 * The fixture writes a level into a temporary directory that serves as the resources root; Open()
 * loads it, builds the scene and runs a frame. Tests then send scrolls, taps and keys to the
 * platform and read back the zoom, the number threshold or the coloured regions saved in the
 * level.
 */
#include "viewer/PictureViewer.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/platform/HeadlessPlatform.h"
#include "engine/ui/RectTransform.h"
#include "picture/ColorNumbersText.h"
#include "picture/PictureScrollArea.h"
#include "support/LevelBytesWriter.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "viewer/LevelSource.h"
#include "viewer/PaletteStrip.h"
#include "viewer/ViewerScene.h"

namespace tessera::viewer {
namespace {

using testing::LevelBytesWriter;

// A 2064 x 1032 picture: in the 1080 x 1920 reference screen its frame is 1032 wide, so it is
// shown at half size.
class PictureViewerTest : public ::testing::Test {
protected:
    // Regions 0 and 2 use colour 0, region 1 uses colour 1, and region 3 has -1, no palette
    // colour. The last argument of Square is the number's size; the smallest, 10, decides how far
    // the viewer zooms.
    PictureViewerTest() {
        const auto bytes = LevelBytesWriter()
                               .Header(2064, 1032, {{200, 40, 40}, {40, 200, 40}})
                               .Regions({LevelBytesWriter::Square(0, 0, 0, 1032, 1032, 100),
                                         LevelBytesWriter::Square(1, 1032, 0, 1032, 516, 40),
                                         LevelBytesWriter::Square(0, 1032, 516, 516, 516, 10),
                                         LevelBytesWriter::Square(-1, 1548, 516, 516, 516, 10)})
                               .String();
        dir.Write("Pictures/wide.txt", "wide\nPictures/wide");
        dir.Write("Pictures/wide_bytes.bytes", bytes);
        dir.Write("loose/other_bytes.bytes", bytes);
    }

    // The level stays in the fixture because Colored() reads its save data after the input.
    PictureViewer* Open() {
        level = LevelSource::Open("wide");
        EXPECT_TRUE(level);
        PictureViewer* viewer = ViewerScene::Build(platform.GetScene(), *level);
        platform.RunFrame();
        return viewer;
    }
    std::set<int> Colored() { return level->LevelSaveData().coloredRegions; }

    // Must be declared before platform, whose initialiser reads dir.Path(): members are built in
    // declaration order.
    testing::TempDir dir;
    HeadlessPlatform platform{{.resourcesRoot = dir.Path()}};
    std::unique_ptr<LevelData> level;
};

TEST_F(PictureViewerTest, OpensShippedIdsResourcePathsAndFiles) {
    // The bare id, the resource path, the text file and the bytes file lead to the same level, and
    // its id comes out without the _bytes suffix.
    for (const std::string& argument :
         {std::string("wide"), std::string("Pictures/wide"), (dir / "Pictures/wide.txt").string(),
          (dir / "Pictures/wide_bytes.bytes").string()}) {
        auto opened = LevelSource::Open(argument);
        ASSERT_TRUE(opened) << argument;
        EXPECT_EQ(opened->Id(), "wide") << argument;
        EXPECT_EQ(opened->LevelFileData()->regions.size(), 4u) << argument;
    }
}

TEST_F(PictureViewerTest, AMissingLevelIsLoggedAndNothingOpens) {
    testing::LogCapture log;
    EXPECT_FALSE(LevelSource::Open("nope"));
    EXPECT_TRUE(log.Contains("[LevelData] ParseLevelFile | Level file not found: Pictures/nope"));
    EXPECT_FALSE(LevelSource::Open((dir / "Pictures/missing.txt").string()));
}

TEST_F(PictureViewerTest, PictureFitsTheViewportAndZoomsDeepEnoughForTheSmallestNumbers) {
    PictureViewer* viewer = Open();
    // The frame gives 1032 / 2064 = 0.5. Zoom is counted relative to this fit, so the picture
    // opens at 1.
    EXPECT_FLOAT_EQ(viewer->Fit(), 0.5f);
    EXPECT_FLOAT_EQ(viewer->Area()->CurrentZoom(), 1);
    // 1 / fit + 1 would be 3, but a 10-pixel number needs 3.2 to be 16 screen pixels.
    EXPECT_FLOAT_EQ(viewer->Area()->MaxZoom(), 3.2f);
}

TEST(PictureViewerRuleTest, NumbersShowOnceTheyAreSixteenScreenPixels) {
    // The threshold is 16 divided by the scale, rounded up: 16 / 0.3 = 53.3 becomes 54, since 53
    // would still fall short of 16 screen pixels.
    EXPECT_EQ(PictureViewer::MinSizeToShowFor(0.5f), 32);
    EXPECT_EQ(PictureViewer::MinSizeToShowFor(1.6f), 10);
    EXPECT_EQ(PictureViewer::MinSizeToShowFor(0.3f), 54);
}

TEST_F(PictureViewerTest, ZoomingInLowersTheNumbersThreshold) {
    PictureViewer* viewer = Open();
    auto* numbers = platform.GetScene().FindObjectOfType<ColorNumbersText>();
    EXPECT_FLOAT_EQ(numbers->MinSizeToShow(), 32);
    const Vector2 middle = viewer->Area()->RectT()->WorldPosition();
    platform.Scroll(middle, {0, 30});
    platform.RunFrame();
    // The scroll ends on the zoom limit. Fit 0.5 times zoom 3.2 is 1.6 screen pixels per picture
    // pixel, so the threshold drops to 16 / 1.6 = 10.
    EXPECT_FLOAT_EQ(viewer->Area()->CurrentZoom(), 3.2f);
    EXPECT_FLOAT_EQ(viewer->ScreenPixelsPerPicturePixel(), 1.6f);
    EXPECT_FLOAT_EQ(numbers->MinSizeToShow(), 10);
}

TEST_F(PictureViewerTest, PaletteTapSelectsAndKeysColourTheSelectedOrEveryRegion) {
    PictureViewer* viewer = Open();
    EXPECT_EQ(viewer->SelectedColor(), 0);
    auto* palette = platform.GetScene().FindObjectOfType<PaletteStrip>();
    platform.Tap(palette->Swatch(1)->WorldPosition());
    EXPECT_EQ(viewer->SelectedColor(), 1);
    EXPECT_EQ(palette->Selected(), 1);

    platform.PressKey(KeyCode::Space);
    platform.RunFrame();
    EXPECT_EQ(Colored(), (std::set<int>{1}));
    // Left moves the selection from colour 1 back to 0. Both presses are handled in order within
    // one frame, so Space adds regions 0 and 2 while region 1 stays coloured.
    platform.PressKey(KeyCode::Left);
    platform.PressKey(KeyCode::Space);
    platform.RunFrame();
    EXPECT_EQ(Colored(), (std::set<int>{0, 1, 2}));
    platform.PressKey(KeyCode::Backspace);
    platform.RunFrame();
    EXPECT_TRUE(Colored().empty());
    // Return fills regions of both colours at once; region 3 stays out because it has no palette
    // colour.
    platform.PressKey(KeyCode::Return);
    platform.RunFrame();
    EXPECT_EQ(Colored(), (std::set<int>{0, 1, 2}));
}

}  // namespace
}  // namespace tessera::viewer
