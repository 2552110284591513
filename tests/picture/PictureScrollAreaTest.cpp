/*
 * Drives a PictureScrollArea through a headless platform and checks what it reports and where its
 * content ends up. The fixture builds a canvas, a viewport and a content rectangle, and its
 * callbacks log the area's events. Each test posts input or calls the area directly, runs frames
 * so that input is handled and animations advance, then compares the log, touch state, zoom or
 * anchored position. Order matters: a content point has to be converted before the zoom that
 * should hold it in place, and frames run while a press is held count toward the long-press delay.
 */
#include "picture/PictureScrollArea.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/HeadlessPlatform.h"
#include "engine/runtime/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace tessera::testing {
namespace {

// The screen is 1080 x 1920; the 1000 x 1000 viewport sits in its middle, so the viewport's
// centre, where the content's anchored position is measured from, is screen point (540, 960).
constexpr Vector2 kCentre{540, 960};

// The viewport covers screen x 40 to 1040 and y 460 to 1460, so the point (20, 100) used by
// several tests lies outside it. The content may move (size * zoom - 1000) / 2 each way: 500 at
// zoom 1 and 1000 at zoom 1.5. Changing either size shifts the expected positions in nearly all
// the pan and zoom tests.
class PictureScrollAreaTest : public ::testing::Test {
protected:
    PictureScrollAreaTest() {
        Scene& scene = platform.GetScene();
        scene.CreateObject("events")->AddComponent<EventSystem>();
        GameObject* canvas = scene.CreateObject("canvas");
        canvas->AddComponent<Canvas>();
        GameObject* viewportObject = canvas->CreateChild("viewport");
        viewport = viewportObject->AddComponent<RectTransform>();
        viewport->SetSizeDelta({1000, 1000});
        viewportObject->AddComponent<Image>();
        content = viewportObject->CreateChild("content")->AddComponent<RectTransform>();
        content->SetSizeDelta({2000, 2000});
        area = viewportObject->AddComponent<PictureScrollArea>();
        area->SetContent(content);
        area->SetMaxZoom(3);
        // Subscribing before the first frame means that anything reported during that frame would
        // be logged too, and would upset the tests that compare the whole log.
        Record();
        platform.RunFrame();
    }

    // Clicks and drag boundaries share one list so that their relative order can be checked.
    // Moves, zooms and drag positions go elsewhere, because they can repeat every frame and would
    // swamp it.
    void Record() {
        auto at = [this](const char* name) {
            return [this, name](Vector2 p) {
                // The casts drop the fraction, so logged positions are exact only for whole-number
                // coordinates, which is what the tests send.
                events.push_back(std::string(name) + " " + std::to_string(int(p.x)) + "," +
                                 std::to_string(int(p.y)));
            };
        };
        area->OnClick += at("click");
        area->OnMove += [this](Vector2) { ++moves; };
        // The content is scaled evenly in these tests, so one axis of the scale is enough to stand
        // for the zoom.
        area->OnZoom += [this](Vector2 scale) { zooms.push_back(scale.x); };
        area->OnDragStart += at("drag-start");
        area->OnDragged += [this](Vector2 p) { dragged.push_back(p); };
        area->OnDragEnd += [this] { events.push_back("drag-end"); };
    }

    // Each of these three helpers posts one event and runs one frame, so the event is handled
    // before the caller's next check. That frame also adds 1/60 of a second to a press being held.
    void Down(int id, Vector2 p) {
        platform.PointerDown(id, p);
        platform.RunFrame();
    }
    void MoveTo(int id, Vector2 p) {
        platform.PointerMove(id, p);
        platform.RunFrame();
    }
    void Up(int id, Vector2 p) {
        platform.PointerUp(id, p);
        platform.RunFrame();
    }
    // Where a content-local point shows on the screen.
    Vector2 ScreenOf(Vector2 local) const { return content->LocalToWorld().Apply(local); }
    // Inverse of ScreenOf for the content's current position and zoom, so a result taken before a
    // zoom names the content point that was then under the cursor. The result is dereferenced
    // unchecked, so the conversion has to succeed.
    Vector2 LocalOf(Vector2 screen) const {
        return *RectTransformUtility::ScreenPointToLocalPointInRectangle(*content, screen, nullptr);
    }

    HeadlessPlatform platform{{}};
    // These point at components of objects in the platform's scene, so they are usable only while
    // the platform lives.
    RectTransform* viewport = nullptr;
    RectTransform* content = nullptr;
    PictureScrollArea* area = nullptr;
    std::vector<std::string> events;
    std::vector<Vector2> dragged;
    std::vector<float> zooms;
    int moves = 0;
};

// The default tolerance suits plain panning. Checks that go through a scale and back, or through
// an eased position, pass 1e-2 to leave room for float rounding.
void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// The pointer travels 5 units, from (500, 900) to (504, 903), which stays under the move
// threshold, and half a second is shorter than the long-press delay. The click carries the release
// position, not the press position.
TEST_F(PictureScrollAreaTest, PressAndReleaseWithoutMovingIsOneTapAtTheRelease) {
    Down(0, {500, 900});
    EXPECT_EQ(area->State(), TouchState::Click);
    platform.RunFor(0.5f);
    Up(0, {504, 903});
    EXPECT_EQ(events, (std::vector<std::string>{"click 504,903"}));
    EXPECT_EQ(area->State(), TouchState::None);
    EXPECT_TRUE(area->Pointers().empty());
}

TEST_F(PictureScrollAreaTest, HoldingStillBecomesALongPressThatNeverTaps) {
    Down(0, {500, 900});
    // Down already ran one frame, so this makes 59 frames at 60 per second, just short of one
    // second. The two frames that follow bring it to 61, past the delay, with a frame to spare for
    // rounding.
    platform.RunFrames(58);
    EXPECT_EQ(area->State(), TouchState::Click);
    platform.RunFrames(2);
    ASSERT_EQ(area->State(), TouchState::Drag);
    EXPECT_EQ(events, (std::vector<std::string>{"drag-start 500,900"}));
    EXPECT_TRUE(dragged.empty());

    // Held still: the touch's position every frame.
    platform.RunFrames(3);
    ASSERT_EQ(dragged.size(), 3u);
    ExpectNear(dragged.back(), {500, 900});

    // Once dragged, only drag events report, with their positions.
    MoveTo(0, {560, 900});
    ASSERT_EQ(dragged.size(), 4u);
    ExpectNear(dragged.back(), {560, 900});
    // After the first real movement a still touch no longer repeats its position, so the count
    // stays at 4: three frames held still plus one move.
    platform.RunFrames(3);
    EXPECT_EQ(dragged.size(), 4u);
    ExpectNear(content->AnchoredPosition(), {0, 0});

    Up(0, {560, 900});
    EXPECT_EQ(events, (std::vector<std::string>{"drag-start 500,900", "drag-end"}));
    EXPECT_EQ(area->State(), TouchState::None);
}

TEST_F(PictureScrollAreaTest, WithoutDelayAHeldPressIsStillATap) {
    // A delay of zero switches the long press off instead of starting the drag at once. Three
    // seconds is well past the default delay of about one second.
    area->SetDelayTillDrag(0);
    Down(0, {500, 900});
    platform.RunFor(3.0f);
    EXPECT_EQ(area->State(), TouchState::Click);
    Up(0, {500, 900});
    EXPECT_EQ(events, (std::vector<std::string>{"click 500,900"}));
}

// A 5-unit move leaves the press a click, while 20 units turns it into a pan. The crossing move is
// itself reported, hence three moves for the steps to 520, 600 and 700. The final offset is (700 -
// 500, 800 - 900), counted from the press, so the distance spent reaching the threshold is not
// lost.
TEST_F(PictureScrollAreaTest, MovingPastTheThresholdPansAndDoesNotTap) {
    Down(0, {500, 900});
    MoveTo(0, {505, 900});
    EXPECT_EQ(area->State(), TouchState::Click);
    MoveTo(0, {520, 900});
    EXPECT_EQ(area->State(), TouchState::Move);
    MoveTo(0, {600, 850});
    MoveTo(0, {700, 800});
    // The content follows the pointer from where the move began.
    ExpectNear(content->AnchoredPosition(), {200, -100});
    EXPECT_EQ(moves, 3);
    Up(0, {700, 800});
    EXPECT_EQ(area->State(), TouchState::None);
    EXPECT_TRUE(events.empty());
}

TEST_F(PictureScrollAreaTest, SecondFingerPinchesThirdIsIgnoredAndLiftingOneContinuesAsMove) {
    Down(1, {400, 900});
    Down(2, {700, 900});
    EXPECT_EQ(area->State(), TouchState::Pinch);
    // The pinch keeps the first two pointers. The extra finger is not tracked at all, so it cannot
    // take over when one of the others lifts.
    Down(3, {600, 1200});
    ASSERT_EQ(area->Pointers().size(), 2u);
    EXPECT_EQ(area->Pointers()[1].pointerId, 2);

    MoveTo(2, {750, 900});
    EXPECT_GT(area->CurrentZoom(), 1.0f);

    Up(1, {400, 900});
    EXPECT_EQ(area->State(), TouchState::Move);
    // The remaining finger is measured from where it is now, (750, 900), so moving to (730, 880)
    // shifts the content by (-20, -20). Measuring from its press at (700, 900) would make the
    // content jump when the other finger lifts.
    const Vector2 before = content->AnchoredPosition();
    MoveTo(2, {730, 880});
    ExpectNear(content->AnchoredPosition() - before, {-20, -20});
    Up(2, {730, 880});
    EXPECT_EQ(area->State(), TouchState::None);
    EXPECT_TRUE(events.empty());
}

// Each case has a name, for the test's name and output instead of the struct's raw bytes.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    // GoogleTest makes this part of the test's name, so each case name has to be unique within its
    // suite and use only letters and digits.
    return info.param.name;
}

struct PinchCase {
    const char* name;
    // Pixels added to the starting finger distance of 300; a negative value brings the fingers
    // together.
    float spread;
    float minZoom;
    float maxZoom;
    float expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as the struct it prints.
void PrintTo(const PinchCase& c, std::ostream* out) {
    *out << c.name;
}

class PinchZoomTest : public PictureScrollAreaTest,
                      public ::testing::WithParamInterface<PinchCase> {};

// Each pixel of spread adds 0.01 to the zoom, whatever the starting distance: 50 pixels take it
// from 1 to 1.5 and 100 to 2. With a maximum of 1.5 the same 100 pixels stop at 1.5, and the
// reported zoom is the limited one.
TEST_P(PinchZoomTest, ScaleChangesByZoomScalePerPixelOfSpreadWithinTheLimits) {
    const PinchCase c = GetParam();
    area->SetMinZoom(c.minZoom);
    area->SetMaxZoom(c.maxZoom);
    Down(1, {400, 900});
    Down(2, {700, 900});
    MoveTo(2, {700 + c.spread, 900});
    EXPECT_NEAR(area->CurrentZoom(), c.expected, 1e-4);
    ASSERT_FALSE(zooms.empty());
    EXPECT_NEAR(zooms.back(), c.expected, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Spreads, PinchZoomTest,
                         ::testing::Values(PinchCase{"SpreadingDoubles", 100, 1, 3, 2},
                                           PinchCase{"StopsAtTheMaximum", 100, 1, 1.5f, 1.5f},
                                           PinchCase{"ClosingStopsAtTheMinimum", -100, 1, 3, 1},
                                           PinchCase{"HalfTheSpreadHalfTheZoom", 50, 1, 3, 1.5f}),
                         CaseName<PinchCase>);

TEST_F(PictureScrollAreaTest, PinchKeepsTheContentPointUnderTheSecondFinger) {
    Down(1, {400, 900});
    Down(2, {700, 900});
    // The pivot is where the second finger is after it moved, not the fingers' midpoint.
    const Vector2 underFinger = LocalOf({760, 900});
    MoveTo(2, {760, 900});
    EXPECT_NEAR(area->CurrentZoom(), 1.6f, 1e-4);
    ExpectNear(ScreenOf(underFinger), {760, 900}, 1e-2f);
}

// The release at the third step arrives while the animation runs and is dropped, so the pointer
// stays listed and no click is reported. The second finger is dropped as well, which keeps the
// state from turning into a pinch.
TEST_F(PictureScrollAreaTest, InputDuringAZoomAnimationIsIgnoredAndItsReleaseLeavesThePointer) {
    Down(0, {500, 900});
    area->ZoomTo(0, 0, 2);
    Up(0, {500, 900});
    EXPECT_TRUE(events.empty());
    ASSERT_EQ(area->Pointers().size(), 1u);
    Down(1, {700, 900});
    MoveTo(1, {760, 900});
    EXPECT_EQ(area->Pointers().size(), 1u);
    EXPECT_EQ(area->State(), TouchState::Click);

    // The three input frames above have already used part of the half-second animation, so this is
    // enough to finish it.
    platform.RunFor(0.5f);
    EXPECT_FALSE(area->IsAnimating());
    EXPECT_FLOAT_EQ(area->CurrentZoom(), 2);
    // Cancelling ends the leftover pointer as a release would: it was still a click, so the click
    // is reported now, at its last known position.
    area->CancelAllPointers();
    EXPECT_EQ(events, (std::vector<std::string>{"click 500,900"}));
    EXPECT_TRUE(area->Pointers().empty());
}

TEST_F(PictureScrollAreaTest, DisabledTouchIgnoresEverything) {
    area->SetDisableTouch(true);
    platform.Tap({500, 900});
    platform.Drag({500, 900}, {700, 900}, 4);
    platform.Scroll({500, 900}, {0, 3});
    platform.RunFrame();
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(area->Pointers().empty());
    ExpectNear(content->AnchoredPosition(), {0, 0});
    EXPECT_FLOAT_EQ(area->CurrentZoom(), 1);
}

// The press itself counts as the tap and uses the mode up, so it works once per
// SetPowerUpMode(true). As the pointer was not tracked, the later release has nothing to end and
// adds no second click.
TEST_F(PictureScrollAreaTest, PowerUpTapFiresOnPressAndTracksNothing) {
    area->SetPowerUpMode(true);
    Down(0, {500, 900});
    EXPECT_EQ(events, (std::vector<std::string>{"click 500,900"}));
    EXPECT_FALSE(area->PowerUpMode());
    EXPECT_TRUE(area->Pointers().empty());
    Up(0, {500, 900});
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(area->State(), TouchState::None);
}

// Fifteen frames are a quarter of a second, half the animation. Easing gives 1 - 0.5^3 = 0.875, so
// the zoom is 1 + 2 * 0.875 = 2.75 and the position 87.5 percent of the way to (100, -50). The
// zoom is reported once per frame.
TEST_F(PictureScrollAreaTest, ZoomAnimationEasesOutOverHalfASecond) {
    EXPECT_FLOAT_EQ(PictureScrollArea::EaseOutCubic(0.5f), 0.875f);
    area->ZoomTo(100, -50, 3);
    platform.RunFrames(15);
    EXPECT_TRUE(area->IsAnimating());
    EXPECT_NEAR(area->CurrentZoom(), 1 + 2 * 0.875f, 1e-3);
    ExpectNear(content->AnchoredPosition(), {87.5f, -43.75f}, 1e-2f);
    EXPECT_EQ(zooms.size(), 15u);
    // One frame more than the 30 that make half a second, so that rounding in the summed frame
    // times cannot leave the animation unfinished.
    platform.RunFrames(16);
    EXPECT_FALSE(area->IsAnimating());
    EXPECT_FLOAT_EQ(area->CurrentZoom(), 3);
    ExpectNear(content->AnchoredPosition(), {100, -50});

    area->ResetObj();
    EXPECT_FLOAT_EQ(area->CurrentZoom(), 1);
    ExpectNear(content->AnchoredPosition(), {0, 0});
}

struct ClampCase {
    const char* name;
    Vector2 contentSize;
    Vector2 target;
    Vector2 expected;
};

void PrintTo(const ClampCase& c, std::ostream* out) {
    *out << c.name;
}

class ClampTest : public PictureScrollAreaTest, public ::testing::WithParamInterface<ClampCase> {};

// The zoom stays at 1, so only the position limits act. For the mirrored case, 400-wide content at
// x 100 spans -100 to 300 in a viewport of -500 to 500, leaving gaps of 400 and 200. Closing both
// moves it by -400 + 200, to -100.
TEST_P(ClampTest, ContentEndsCoveringTheViewport) {
    const ClampCase c = GetParam();
    content->SetSizeDelta(c.contentSize);
    area->ZoomTo(c.target.x, c.target.y, 1);
    platform.RunFor(0.6f);
    ExpectNear(content->AnchoredPosition(), c.expected);
}

// A 2000-unit content in the 1000-unit viewport may move 500 each way; a smaller one has both
// tests of its axis fire and ends mirrored.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClampTest,
    ::testing::Values(ClampCase{"InsideTheRangeStays", {2000, 2000}, {300, -200}, {300, -200}},
                      ClampCase{"PastTheRightEnd", {2000, 2000}, {900, 0}, {500, 0}},
                      ClampCase{"PastTheLeftEnd", {2000, 2000}, {-900, 0}, {-500, 0}},
                      ClampCase{"PastTheTop", {2000, 2000}, {0, 700}, {0, 500}},
                      ClampCase{"PastTheBottom", {2000, 2000}, {0, -700}, {0, -500}},
                      ClampCase{"ViewportSizedStaysCentred", {1000, 1000}, {0, 0}, {0, 0}},
                      ClampCase{"SmallerEndsMirrored", {400, 400}, {100, -50}, {-100, 50}},
                      ClampCase{"NarrowAndTall", {400, 2000}, {100, 600}, {-100, 500}}),
    CaseName<ClampCase>);

// The pointer ends 700 right and 630 up from the press, but the content stops at 500 on both axes.
// Moving back 20 units gives x 480 at once, so the overshoot does not have to be undone first. The
// pointer also passes the viewport's top edge at y 1460 and still pans.
TEST_F(PictureScrollAreaTest, PanningNeverShowsAGapAndTurnsBackAtOnce) {
    Down(0, {300, 900});
    for (int step = 1; step <= 7; ++step) {
        MoveTo(0, {300.0f + 100 * step, 900.0f + 90 * step});
    }
    ExpectNear(content->AnchoredPosition(), {500, 500});
    MoveTo(0, {980, 1530});
    ExpectNear(content->AnchoredPosition(), {480, 500});
    MoveTo(0, {960, 1400});
    ExpectNear(content->AnchoredPosition(), {460, 370});
}

struct WheelCase {
    const char* name;
    float notches;
    Vector2 cursor;
    float expectedZoom;
};

void PrintTo(const WheelCase& c, std::ostream* out) {
    *out << c.name;
}

class WheelZoomTest : public PictureScrollAreaTest,
                      public ::testing::WithParamInterface<WheelCase> {};

TEST_P(WheelZoomTest, ZoomsAboutTheCursorWithinTheLimits) {
    const WheelCase c = GetParam();
    area->SetCurrentZoom(1.5f);
    // Taken after the zoom is set and before the scroll, since either would change which content
    // point lies under the cursor.
    const Vector2 underCursor = LocalOf(c.cursor);
    platform.Scroll(c.cursor, {0, c.notches});
    platform.RunFrame();
    EXPECT_NEAR(area->CurrentZoom(), c.expectedZoom, 1e-3);
    // A single report in total also shows that setting the zoom directly above did not raise the
    // event.
    ASSERT_EQ(zooms.size(), 1u);
    ExpectNear(ScreenOf(underCursor), c.cursor, 1e-2f);
}

// One notch multiplies or divides the zoom by 1.161834, so 1.5 becomes about 1.743 or 1.291.
// Twenty notches overshoot either limit, and the cursor point must still hold at the limited zoom.
INSTANTIATE_TEST_SUITE_P(
    Notches, WheelZoomTest,
    ::testing::Values(WheelCase{"OneNotchIn", 1, {700, 1100}, 1.5f * 1.161834f},
                      WheelCase{"OneNotchOut", -1, {300, 800}, 1.5f / 1.161834f},
                      WheelCase{"ManyInStopAtTheMaximum", 20, {600, 1000}, 3},
                      WheelCase{"ManyOutStopAtTheMinimum", -20, kCentre, 1}),
    CaseName<WheelCase>);

// The cursor is 440 left of the centre, over content x (-440 + 750) / 1.5, about 206.7. Holding
// that point at zoom 1 would need position -646.7, which leaves a gap on the right, so the limit
// of -500 wins over keeping the point under the cursor.
TEST_F(PictureScrollAreaTest, WheelZoomOutAtAnEdgeIsClamped) {
    area->ZoomTo(-750, 0, 1.5f);
    platform.RunFor(0.6f);
    ExpectNear(content->AnchoredPosition(), {-750, 0});
    platform.Scroll({100, 960}, {0, -20});
    platform.RunFrame();
    EXPECT_FLOAT_EQ(area->CurrentZoom(), 1);
    ExpectNear(content->AnchoredPosition(), {-500, 0});
}

TEST_F(PictureScrollAreaTest, TrackpadPinchZoomsAboutTheCursorOnlyOverTheArea) {
    const Vector2 cursor{800, 700};
    const Vector2 underCursor = LocalOf(cursor);
    platform.Pinch(cursor, 0.1f);
    platform.RunFrame();
    EXPECT_GT(area->CurrentZoom(), 1.0f);
    ExpectNear(ScreenOf(underCursor), cursor, 1e-2f);

    const float zoom = area->CurrentZoom();
    platform.Pinch({20, 100}, 0.1f);
    platform.RunFrame();
    EXPECT_FLOAT_EQ(area->CurrentZoom(), zoom);
}

// The wheel moves the content in the middle of the pan. The pan then has to continue from the new
// position, so the next step of (20, 10) adds exactly that; keeping the old starting point would
// undo the shift made by the zoom.
TEST_F(PictureScrollAreaTest, WheelDuringAMousePanKeepsThePanSteady) {
    Down(0, {500, 900});
    MoveTo(0, {520, 900});
    ASSERT_EQ(area->State(), TouchState::Move);
    platform.Scroll({520, 900}, {0, 1});
    platform.RunFrame();
    const Vector2 before = content->AnchoredPosition();
    MoveTo(0, {540, 910});
    ExpectNear(content->AnchoredPosition() - before, {20, 10});
}

struct PanButtonCase {
    const char* name;
    int button;
};

void PrintTo(const PanButtonCase& c, std::ostream* out) {
    *out << c.name;
}

class MousePanTest : public PictureScrollAreaTest,
                     public ::testing::WithParamInterface<PanButtonCase> {};

TEST_P(MousePanTest, TheContentFollowsTheCursorWhileTheButtonIsHeld) {
    const int button = GetParam().button;
    platform.MouseButtonDown(button, {500, 900});
    platform.RunFrame();
    platform.MouseMove({530, 880});
    platform.RunFrame();
    ExpectNear(content->AnchoredPosition(), {30, -20});
    platform.MouseMove({560, 870});
    platform.RunFrame();
    ExpectNear(content->AnchoredPosition(), {60, -30});
    EXPECT_GT(moves, 0);

    platform.MouseButtonUp(button, {560, 870});
    platform.RunFrame();
    // Moving on after the release shows that the pan has really ended and does not resume with the
    // cursor.
    platform.MouseMove({600, 900});
    platform.RunFrame();
    ExpectNear(content->AnchoredPosition(), {60, -30});
    // Neither a tap nor a gesture of the pointer.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(area->State(), TouchState::None);
}

// The first press starts at (20, 100), outside the viewport. Later moves over the area must not
// pick it up as a pan, because where the button went down decides.
TEST_P(MousePanTest, APressOffTheAreaOrWhileTouchIsDisabledDoesNotPan) {
    const int button = GetParam().button;
    platform.MouseButtonDown(button, {20, 100});
    platform.RunFrame();
    platform.MouseMove({500, 900});
    platform.RunFrame();
    platform.MouseMove({540, 900});
    platform.RunFrame();
    platform.MouseButtonUp(button, {540, 900});
    platform.RunFrame();
    ExpectNear(content->AnchoredPosition(), {0, 0});

    area->SetDisableTouch(true);
    platform.MouseButtonDown(button, {500, 900});
    platform.RunFrame();
    platform.MouseMove({540, 900});
    platform.RunFrame();
    ExpectNear(content->AnchoredPosition(), {0, 0});
}

INSTANTIATE_TEST_SUITE_P(Buttons, MousePanTest,
                         ::testing::Values(PanButtonCase{"Right", 1}, PanButtonCase{"Middle", 2}),
                         CaseName<PanButtonCase>);

TEST_F(PictureScrollAreaTest, ControlTurnsTheWheelOffThePictureIntoAZoomAboutTheMiddle) {
    // Off-centre on purpose: a zoom about the content's own centre would leave the position at
    // (100, -50) and move the point in the viewport's middle away from it.
    content->SetAnchoredPosition({100, -50});
    const Vector2 middle = LocalOf(kCentre);
    platform.Scroll({20, 100}, {0, 2});
    platform.RunFrame();
    EXPECT_FLOAT_EQ(area->CurrentZoom(), 1);

    platform.HoldKey(KeyCode::Control);
    platform.Scroll({20, 100}, {0, 2});
    platform.RunFrame();
    EXPECT_GT(area->CurrentZoom(), 1.2f);
    ExpectNear(ScreenOf(middle), kCentre, 1e-2f);
}

// The press becomes a drag in its first frame, without the long-press delay. A later move past the
// pan threshold therefore reports drag positions, and the content stays where it is.
TEST_F(PictureScrollAreaTest, InPaintModeAPressPaintsAtOnceAndADragNeverPans) {
    area->SetPaintMode(true);
    Down(0, {500, 900});
    EXPECT_EQ(area->State(), TouchState::Drag);
    EXPECT_EQ(events, (std::vector<std::string>{"drag-start 500,900"}));
    MoveTo(0, {560, 900});
    MoveTo(0, {620, 900});
    ASSERT_FALSE(dragged.empty());
    ExpectNear(dragged.back(), {620, 900});
    Up(0, {620, 900});
    EXPECT_EQ(events, (std::vector<std::string>{"drag-start 500,900", "drag-end"}));
    ExpectNear(content->AnchoredPosition(), {0, 0});
    EXPECT_EQ(moves, 0);
}

TEST_F(PictureScrollAreaTest, KeyboardZoomKeepsTheMiddleAndKeyboardPanIsClamped) {
    content->SetAnchoredPosition({100, -50});
    const Vector2 middle = LocalOf(kCentre);
    area->ZoomAboutCentre(1.5f);
    EXPECT_FLOAT_EQ(area->CurrentZoom(), 1.5f);
    ExpectNear(ScreenOf(middle), kCentre, 1e-2f);

    area->ResetObj();
    area->PanBy({40, 0});
    ExpectNear(content->AnchoredPosition(), {40, 0});
    // The 2000-wide content in the 1000-wide viewport can move 500 either way, no further.
    area->PanBy({900, 0});
    ExpectNear(content->AnchoredPosition(), {500, 0});

    // Disabling touch blocks these direct calls as well, not just pointer input, so both zoom and
    // position keep their values.
    area->SetDisableTouch(true);
    area->ZoomAboutCentre(2);
    area->PanBy({-100, 0});
    EXPECT_FLOAT_EQ(area->CurrentZoom(), 1);
    ExpectNear(content->AnchoredPosition(), {500, 0});
}

}  // namespace
}  // namespace tessera::testing
