/*
 * Checks how a picture is fitted into its viewport, how taps on the screen become picture pixels,
 * and how zooming decides which numbers show. A test adjusts the settings, calls Initialize to
 * build the objects, then Play to make a level active and set it up; taps that hit the picture end
 * up in the fixture's list of clicks. Setup can be called again on the active level, and after
 * Clear or a completed picture it is what makes the area take input again. Animated zooms need
 * frames to run before their result can be read.
 */
#include "picture/PictureArea.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "PictureAreaFixture.h"
#include "engine/ui/Outline.h"
#include "picture/ColorNumbersText.h"

namespace tessera::testing {
namespace {

using Pixel = std::pair<int, int>;

// Adds nothing to the fixture; it names the plain tests and is the common base of the
// parameterised suites below.
class PictureAreaTest : public PictureAreaFixture {};

// The settings are written before Initialize, which passes them on to the outline and the numbers
// as it builds them. The second call must find the container in place and not add another.
TEST_F(PictureAreaTest, BuildsThePictureUnderTheScrollContentOnce) {
    area->settings.borderSize = 3;
    area->borderColor = Color::FromBytes(10, 20, 30);
    area->settings.maxNumberSize = 80;
    area->settings.minNumberSize = 6;
    area->settings.digitSpacing = 7;
    area->settings.numberPadding = 9;
    Initialize();
    area->Initialize();
    ASSERT_EQ(content->GetGameObject()->Children().size(), 1u);
    GameObject* container = content->GetGameObject()->Children().front().get();
    EXPECT_EQ(container->Name(), "picture_container");
    EXPECT_EQ(RectTransform::Of(container)->Pivot(), (Vector2{0.5f, 0.5f}));
    const auto* outline = container->GetComponent<Outline>();
    ASSERT_TRUE(outline && container->GetComponent<Image>());
    EXPECT_EQ(outline->EffectDistance(), (Vector2{3, 3}));
    EXPECT_EQ(outline->EffectColor(), Color::FromBytes(10, 20, 30));
    // The numbers come second, so they are drawn over the picture.
    ASSERT_EQ(container->Children().size(), 2u);
    EXPECT_EQ(container->Children()[0]->Name(), "picture_creator");
    EXPECT_EQ(container->Children()[0]->GetComponent<PictureCreator>(), area->Creator());
    EXPECT_EQ(container->Children()[1]->Name(), "color_numbers_text");
    const ColorNumbersText& numbers = *area->Numbers();
    EXPECT_EQ(numbers.GetRectTransform()->Pivot(), (Vector2{0, 0}));
    EXPECT_EQ(numbers.MaxNumberSize(), 80);
    EXPECT_EQ(numbers.MinNumberSize(), 6);
    EXPECT_EQ(numbers.LetterSpacing(), 7);
    EXPECT_EQ(numbers.Padding(), 9);
    EXPECT_EQ(numbers.FontSize(), ColorNumbersText::kDigitFontSize);
}

TEST_F(PictureAreaTest, NoBorderWithoutABorderSize) {
    area->settings.borderSize = 0;
    Initialize();
    const GameObject* container = area->PictureContainer()->GetGameObject();
    EXPECT_FALSE(container->GetComponent<Outline>());
    EXPECT_FALSE(container->GetComponent<Image>());
}

// The fit is the smallest of 1, 1000 / width and 1000 / height, and the largest zoom is 1 / fit +
// maxScale, but at least 1.
struct FitCase {
    const char* name;
    int width;
    int height;
    float maxScale;
    float fit;
    float maxZoom;
};

// GoogleTest finds this overload through the namespace of its argument and prints the case by name
// in place of its raw bytes.
void PrintTo(const FitCase& c, std::ostream* out) {
    *out << c.name;
}

class PictureAreaFitTest : public PictureAreaTest, public ::testing::WithParamInterface<FitCase> {};

// The picture shrinks to the padded frame, one local unit per picture pixel, and is never
// enlarged; the largest zoom is the fitting zoom plus maxScale, never below the smallest.
TEST_P(PictureAreaFitTest, FitsThePictureAndSetsTheZoomLimits) {
    const FitCase& c = GetParam();
    area->settings.maxScale = c.maxScale;
    Initialize();
    // Leaves a zoom behind, as from an earlier picture, so that the check for 1 below proves that
    // Setup resets it.
    scroll->SetCurrentZoom(2.5f);
    Play(Picture(c.width, c.height));
    const RectTransform& container = *area->PictureContainer();
    EXPECT_TRUE(container.GetGameObject()->ActiveSelf());
    EXPECT_EQ(container.Size(),
              (Vector2{static_cast<float>(c.width), static_cast<float>(c.height)}));
    EXPECT_FLOAT_EQ(container.LocalScale().x, c.fit);
    EXPECT_FLOAT_EQ(container.LocalScale().y, c.fit);
    EXPECT_EQ(container.AnchoredPosition(), (Vector2{0, 0}));
    EXPECT_FLOAT_EQ(scroll->CurrentZoom(), 1);
    EXPECT_FLOAT_EQ(scroll->MaxZoom(), c.maxZoom);
    EXPECT_TRUE(area->Numbers()->Enabled());
    EXPECT_EQ(area->Numbers()->LevelData(), area->ShownLevel());
}

// For 2000 x 1000 the width decides: fit 0.5, so the zoom may reach 1 / 0.5 + 1 = 3. For 1000 x
// 4000 the height gives 0.25 and 4 + 0.5 = 4.5. The last case works out to 1 - 0.5 = 0.5 and is
// raised to 1.
INSTANTIATE_TEST_SUITE_P(Pictures, PictureAreaFitTest,
                         ::testing::Values(FitCase{"WideHalvesToTheFrame", 2000, 1000, 1, 0.5f, 3},
                                           FitCase{"TallQuarters", 1000, 4000, 0.5f, 0.25f, 4.5f},
                                           FitCase{"SmallIsNotEnlarged", 500, 800, 1, 1, 2},
                                           FitCase{"ExactFit", 1000, 1000, 1.5f, 1, 2.5f},
                                           FitCase{"MaxZoomNeverBelowMinZoom", 500, 500, -0.5f, 1,
                                                   1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureAreaTest, PaddingThatLeavesNoRoomShowsThePictureAtNoSize) {
    // The viewport is 1040 wide and loses 1000 on each side, which leaves a negative size. The
    // scale must stop at 0, and neither the zoom limit nor the number threshold may divide by it.
    area->settings.edgePadding = kFrame;
    Initialize();
    Play(Picture(300, 200));
    EXPECT_EQ(area->PictureContainer()->LocalScale(), (Vector2{0, 0}));
    EXPECT_FLOAT_EQ(scroll->MaxZoom(), scroll->MinZoom());
    EXPECT_TRUE(std::isfinite(area->Numbers()->MinSizeToShow()));
}

// A picture set up in a view too small for it (a window being opened or resized) gets its zoom
// range once the view has room.
TEST_F(PictureAreaTest, APictureSetUpWithoutRoomCanBeZoomedOnceTheViewGrows) {
    // Exactly the padding on both sides, so the room left for the picture is 0.
    viewport->SetSizeDelta({2 * kPadding, 2 * kPadding});
    Initialize();
    Play(Picture(2000, 1000));
    platform.RunFrame();
    ASSERT_FLOAT_EQ(scroll->MaxZoom(), scroll->MinZoom());

    // Setup is not called again: running frames after the resize has to be enough to fit the
    // picture and widen the zoom range.
    viewport->SetSizeDelta({kFrame + 2 * kPadding, kFrame + 2 * kPadding});
    platform.RunFrames(2);
    EXPECT_FLOAT_EQ(area->PictureContainer()->LocalScale().x, 0.5f);
    // The picture now fits at 0.5, so 1 / 0.5 = 2 is the base to which maxScale is added.
    EXPECT_FLOAT_EQ(scroll->MaxZoom(), 2 + area->settings.maxScale);
    scroll->ZoomAboutCentre(2);
    EXPECT_FLOAT_EQ(scroll->CurrentZoom(), 2);
}

struct UnshownCase {
    const char* name;
    // 0: no level is active; 1: its data is not loaded; 2 and 3: a picture 0 wide or high.
    int kind;
    // Errors that Setup must log; having no active level is not an error, so that case expects
    // none.
    std::vector<std::string> logged;
};

void PrintTo(const UnshownCase& c, std::ostream* out) {
    *out << c.name;
}

class PictureAreaUnshownTest : public PictureAreaTest,
                               public ::testing::WithParamInterface<UnshownCase> {
protected:
    // Gives the level its text file but no level data, so Setup meets a level that has not been
    // loaded. The fixture's list owns the level and the caller gets a borrowed pointer.
    LevelData* Unloaded() {
        dir.Write("Pictures/unloaded.txt", "unloaded\nPictures/unloaded");
        levels.push_back(std::make_unique<LevelData>());
        levels.back()->levelFile = "Pictures/unloaded";
        return levels.back().get();
    }

    // Sets the level data directly, without going through the parser, so that a width or height of
    // 0 reaches Setup.
    LevelData* Flat(int width, int height) {
        dir.Write("Pictures/flat.txt", "flat\nPictures/flat");
        auto file = std::make_unique<LevelFileData>();
        file->width = width;
        file->height = height;
        file->colors = {Color::White()};
        levels.push_back(std::make_unique<LevelData>());
        levels.back()->levelFile = "Pictures/flat";
        levels.back()->SetLevelFileData(std::move(file));
        return levels.back().get();
    }
};

// Whatever was shown before is removed, nothing divides by a zero size, and taps go nowhere.
TEST_P(PictureAreaUnshownTest, SetupLeavesTheAreaClearedAndHidden) {
    const UnshownCase& c = GetParam();
    Initialize();
    LevelData* level = nullptr;
    // A good picture is shown first, so that Setup has something to remove. Without an active
    // level there is nothing to start, and Setup runs on the freshly built area.
    if (c.kind != 0) {
        Play(Picture(200, 100));
        // Kind 2 becomes 0 x 300 and kind 3 becomes 300 x 0, so each dimension is tested alone.
        level = c.kind == 1 ? Unloaded() : Flat(c.kind == 2 ? 0 : 300, c.kind == 3 ? 0 : 300);
    }
    LogCapture log;
    if (level) {
        game->StartLevel(level);
    }
    area->Setup(0);
    for (const std::string& line : c.logged) {
        EXPECT_TRUE(log.Contains(LogType::Error, line)) << line;
    }
    EXPECT_EQ(area->ShownLevel(), nullptr);
    EXPECT_FALSE(area->PictureContainer()->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(area->Numbers()->Enabled());
    for (const PictureImage* image : area->Creator()->PictureImages()) {
        EXPECT_FALSE(image->Enabled());
    }
    EXPECT_TRUE(std::isfinite(scroll->MaxZoom()));
    // The middle of the viewport, where the earlier picture was shown and a tap would have hit it.
    scroll->OnClick(viewport->LocalToWorld().Apply({0, 0}));
    EXPECT_TRUE(clicks.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Levels, PictureAreaUnshownTest,
    ::testing::Values(
        UnshownCase{"NoActiveLevel", 0, {}},
        UnshownCase{
            "DataNotLoaded", 1, {"[PictureArea] Setup | LevelFileData has not been loaded."}},
        UnshownCase{"NoWidth", 2, {"[PictureArea] Setup | The picture flat has no pixels."}},
        UnshownCase{"NoHeight", 3, {"[PictureArea] Setup | The picture flat has no pixels."}}),
    [](const auto& info) { return std::string(info.param.name); });

// No pixel means that the tap has to be dropped without a call to OnPixelClicked.
struct TapCase {
    Vector2 picturePoint;
    std::optional<Pixel> pixel;
};

// Taps are converted through the container at any zoom and pan; the picture's own pixels count,
// its border and the viewport beside it do not.
TEST_F(PictureAreaTest, TapsBecomePicturePixelsInsideThePictureOnly) {
    Initialize();
    Play(Picture(200, 100));
    // Fractions are cut off, so (120.3, 40.7) is pixel (120, 40) and (199.5, 99.5) is still the
    // last pixel. Points up to half a pixel outside must not be rounded onto the edge.
    const TapCase cases[] = {
        {{0.25f, 0.25f}, Pixel{0, 0}},     {{199.5f, 99.5f}, Pixel{199, 99}},
        {{120.3f, 40.7f}, Pixel{120, 40}}, {{-0.5f, 50}, std::nullopt},
        {{200.5f, 50}, std::nullopt},      {{100, 100.5f}, std::nullopt},
        {{100, -0.2f}, std::nullopt},
    };
    for (const float zoom : {1.0f, 1.7f}) {
        scroll->SetCurrentZoom(zoom);
        // No pan at zoom 1, and (21, -14) at zoom 1.7, so the second round tests scale and offset
        // together.
        content->SetAnchoredPosition({30 * (zoom - 1), -20 * (zoom - 1)});
        for (const TapCase& c : cases) {
            SCOPED_TRACE(::testing::Message() << "zoom " << zoom << " at " << c.picturePoint.x
                                              << ", " << c.picturePoint.y);
            clicks.clear();
            // ScreenOf reads the container's transform as it is now, so it has to be called after
            // zoom and pan are set.
            scroll->OnClick(ScreenOf(c.picturePoint));
            const std::vector<Pixel> expected =
                c.pixel ? std::vector<Pixel>{*c.pixel} : std::vector<Pixel>{};
            EXPECT_EQ(clicks, expected);
        }
    }
}

// Covers both the time before the first Setup and the time after Clear. The same screen point is
// tapped before and after the last Setup, so only the state of the area can explain the
// difference.
TEST_F(PictureAreaTest, TapsAreDroppedWhileNoPictureIsSetUp) {
    Initialize();
    scroll->OnClick(viewport->LocalToWorld().Apply({0, 0}));
    LevelData* level = Picture(200, 100);
    Play(level);
    const Vector2 middle = ScreenOf({100, 50});
    area->Clear();
    scroll->OnClick(middle);
    EXPECT_TRUE(clicks.empty());
    area->Setup(0);
    scroll->OnClick(middle);
    EXPECT_EQ(clicks, (std::vector<Pixel>{{100, 50}}));
}

// The two fractions count back from the largest zoom: a fraction f lies at zoom 1 + (1 - f) *
// maxScale. With maxScale 2, 0.75 is zoom 1.5 and 0.25 is zoom 2.5.
struct NumbersCase {
    const char* name;
    float startAppearing;
    float endAppearing;
    float maxScale;
    float zoom;
    float minSizeToShow;
};

void PrintTo(const NumbersCase& c, std::ostream* out) {
    *out << c.name;
}

class PictureAreaNumbersTest : public PictureAreaTest,
                               public ::testing::WithParamInterface<NumbersCase> {};

// Sizes 100 down to 10; a 500 x 500 picture fits at 1, so the zoom runs from 1 to 1 + maxScale.
TEST_P(PictureAreaNumbersTest, TheThresholdFallsWithTheZoom) {
    const NumbersCase& c = GetParam();
    area->settings.numberStartAppearing = c.startAppearing;
    area->settings.numberEndAppearing = c.endAppearing;
    area->settings.maxScale = c.maxScale;
    Initialize();
    Play(Picture(500, 500));
    scroll->SetCurrentZoom(c.zoom);
    // The new zoom is announced by hand through the scroll area's callback before the threshold is
    // read.
    scroll->OnZoom({c.zoom, c.zoom});
    EXPECT_NEAR(area->Numbers()->MinSizeToShow(), c.minSizeToShow, 1e-3f);
}

// Between the two zooms the threshold is 100 - 90 * t. At zoom 2 between 1.5 and 2.5, t is 0.5,
// which gives 55. Equal fractions leave a span of 0, so the threshold jumps from 100 to 10 at that
// zoom, the zoom itself included.
INSTANTIATE_TEST_SUITE_P(Zooms, PictureAreaNumbersTest,
                         ::testing::Values(
                             // Over the whole range, linearly.
                             NumbersCase{"WholeRangeAtMin", 1, 0, 2, 1, 100},
                             NumbersCase{"WholeRangeHalfway", 1, 0, 2, 2, 55},
                             NumbersCase{"WholeRangeAtMax", 1, 0, 2, 3, 10},
                             // Between zooms 1.5 and 2.5 only.
                             NumbersCase{"BeforeTheFirstAppear", 0.75f, 0.25f, 2, 1.4f, 100},
                             NumbersCase{"MidwayThroughThem", 0.75f, 0.25f, 2, 2, 55},
                             NumbersCase{"AllShownBeforeMax", 0.75f, 0.25f, 2, 2.6f, 10},
                             // Equal fractions: one step, at the zoom where all are due.
                             NumbersCase{"EqualFractionsBelowTheStep", 0.5f, 0.5f, 2, 1.9f, 100},
                             NumbersCase{"EqualFractionsAtTheStep", 0.5f, 0.5f, 2, 2, 10},
                             // No zoom range at all: the picture is always at its largest zoom.
                             NumbersCase{"NoZoomRange", 1, 0, 0, 1, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureAreaTest, HintZoomBringsTheNumberToTheMiddleAtTheLargestZoom) {
    Initialize();
    // The 200 pixel square starting at (1300, 500) has its number at (1400, 600), away from the
    // picture's centre at (1000, 500) on both axes.
    LevelBytesWriter::Region region = LevelBytesWriter::Square(1, 1300, 500, 200, 200, 40);
    Play(Picture(2000, 1000, {LevelBytesWriter::Square(0, 0, 0, 1000, 1000), region}));
    const RegionData& target = area->ShownLevel()->LevelFileData()->regions[1];
    area->ZoomInOnRegion(target);
    // The zoom is animated, so the test runs slightly past its duration before reading the result.
    platform.RunFor(PictureScrollArea::ZoomDuration + 0.1f);
    EXPECT_FLOAT_EQ(scroll->CurrentZoom(), scroll->MaxZoom());
    // The content moves against the number's distance from the picture's centre, times the fit of
    // 0.5 and the zoom of 3: 400 becomes -600 and 100 becomes -150.
    EXPECT_EQ(content->AnchoredPosition(),
              (Vector2{-(1400 - 1000) * 0.5f * 3, -(600 - 500) * 0.5f * 3}));
    const Vector2 shown = ScreenOf({1400, 600});
    const Vector2 middle = viewport->LocalToWorld().Apply({0, 0});
    EXPECT_NEAR(shown.x, middle.x, 1e-3f);
    EXPECT_NEAR(shown.y, middle.y, 1e-3f);
}

// After the last region, taps, drags and wheel zooms do nothing until the next picture.
TEST_F(PictureAreaTest, ACompletedPictureZoomsOutAndIgnoresInputUntilTheNextSetup) {
    Initialize();
    Play(Picture(400, 300));
    platform.Tap(ScreenOf({200, 150}));
    ASSERT_EQ(clicks, (std::vector<Pixel>{{200, 150}}));
    // Zoom and pan are moved away from rest so that the return to the smallest zoom and the centre
    // can be seen.
    scroll->SetCurrentZoom(2);
    content->SetAnchoredPosition({40, -30});

    area->NotifyLevelCompleted();
    platform.RunFor(PictureScrollArea::ZoomDuration + 0.1f);
    EXPECT_FLOAT_EQ(scroll->CurrentZoom(), scroll->MinZoom());
    EXPECT_EQ(content->AnchoredPosition(), (Vector2{0, 0}));
    // Taken after the zoom out, because the point shown at a screen position depends on zoom and
    // pan. It stays valid for the tap after Setup, which shows the picture at rest too.
    const Vector2 middle = ScreenOf({200, 150});
    clicks.clear();
    platform.Tap(middle);
    platform.Drag(middle, middle + Vector2{120, 80}, 6);
    platform.Scroll(middle, {0, 3});
    platform.RunFrame();
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(content->AnchoredPosition(), (Vector2{0, 0}));
    EXPECT_FLOAT_EQ(scroll->CurrentZoom(), scroll->MinZoom());

    // The level is still the active one, so Setup alone, without StartLevel, has to restore input.
    area->Setup(0);
    platform.Tap(middle);
    EXPECT_EQ(clicks, (std::vector<Pixel>{{200, 150}}));
}

struct CompletingPressCase {
    const char* name;
    // In paint mode the press paints almost at once; otherwise it must be held long enough to
    // count as a long press.
    bool paintMode;
    // Seconds the press is held before it paints: a finger's long press.
    float hold;
};

void PrintTo(const CompletingPressCase& c, std::ostream* out) {
    *out << c.name;
}

class PictureAreaCompletingPressTest : public PictureAreaTest,
                                       public ::testing::WithParamInterface<CompletingPressCase> {};

// The press that colours the last region is let go while the finished picture takes no input;
// it must not live on into the next picture and paint it by itself.
TEST_P(PictureAreaCompletingPressTest, ThePressThatCompletesAPictureEndsWithIt) {
    const CompletingPressCase& c = GetParam();
    Initialize();
    area->SetPaintMode(c.paintMode);
    // Replaces the fixture's handler and completes the picture from inside the click callback, so
    // input is cut off while the pointer is still down.
    area->OnPixelClicked = [this](int x, int y) {
        clicks.emplace_back(x, y);
        area->NotifyLevelCompleted();
    };
    Play(Picture(400, 300));
    const Vector2 press = ScreenOf({300, 200});
    platform.PointerDown(1, press);
    platform.RunFor(c.hold);
    // Exactly one click: the pointer is still held after completion and must not paint a second
    // time.
    ASSERT_EQ(clicks, (std::vector<Pixel>{{300, 200}}));
    platform.PointerUp(1, press);
    platform.RunFor(PictureScrollArea::ZoomDuration + 0.1f);

    Play(Picture(400, 300));
    // Longer than the 1.2 seconds that are enough for a long press, so a press left over from the
    // first picture would have time to paint here.
    platform.RunFor(1.5f);
    EXPECT_EQ(clicks, (std::vector<Pixel>{{300, 200}}));
    EXPECT_EQ(scroll->State(), TouchState::None);
    EXPECT_TRUE(scroll->Pointers().empty());
    // Forgetting the old press must not block new ones, so a fresh tap still has to paint.
    platform.Tap(ScreenOf({100, 100}));
    EXPECT_EQ(clicks, (std::vector<Pixel>{{300, 200}, {100, 100}}));
}

INSTANTIATE_TEST_SUITE_P(Presses, PictureAreaCompletingPressTest,
                         ::testing::Values(CompletingPressCase{"PaintMode", true, 0.1f},
                                           CompletingPressCase{"LongPress", false, 1.2f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessera::testing
