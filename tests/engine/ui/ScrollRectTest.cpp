/*
 * Drives a scroll rect through simulated drags, wheel turns and frames, and watches where its
 * content ends up. The fixture builds a viewport with taller content and records each reported
 * value; the tests then choose the movement type and inertia, send input and run frames so that it
 * takes effect. Positions are read from the content's anchored y: 0 shows the top, and 1000 - 400
 * = 600 shows the bottom. The parameterised part repeats the wheel checks for a vertical list and
 * a horizontal strip.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "UiFixture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"

namespace tessera::testing {
namespace {

// A 200 x 400 viewport at the screen's lower-left corner with a 200 x 1000 content whose top
// starts at the viewport's top.
class ScrollRectTest : public UiFixture {
protected:
    ScrollRectTest() {
        Image* viewportImage = ImageBox(canvasObject, "viewport", 0, 0, 200, 400);
        GameObject* viewport = viewportImage->GetGameObject();
        content = viewport->CreateChild("content")->AddComponent<RectTransform>();
        // Anchored along the viewport's top edge, the content takes the full width of 200, and
        // with a top pivot its anchored y is the distance scrolled.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 1000});
        scroll = viewport->AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->OnValueChanged += [this](Vector2 value) { values.push_back(value); };
        // Lets the components start and settle before a test sends input.
        platform.RunFrame();
    }
    float Offset() const { return content->AnchoredPosition().y; }

    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<Vector2> values;
};

TEST_F(ScrollRectTest, ClampedContentNeverLeavesAGap) {
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    // Without inertia the offset is the result of the drag alone and can be compared exactly.
    scroll->SetInertia(false);
    // Dragging down at the top would open a gap above the content, so nothing moves.
    platform.Drag({100, 200}, {100, 100}, 5);
    EXPECT_EQ(Offset(), 0);
    // The pointer travels 900 upwards but only 600 are hidden, so the content stops there. The
    // normalized y is 0 at the bottom.
    platform.Drag({100, 100}, {100, 1000}, 10);
    EXPECT_EQ(Offset(), 600);
    EXPECT_NEAR(scroll->NormalizedPosition().y, 0, 1e-5);
    ASSERT_FALSE(values.empty());
    EXPECT_NEAR(values.back().y, 0, 1e-5);
}

TEST_F(ScrollRectTest, ElasticContentStretchesPastTheEdgeAndSpringsBack) {
    scroll->SetInertia(false);
    // The pointer is moved by hand, with a frame after each step, so that the offset can be read
    // while it is still held down.
    platform.PointerDown(0, {100, 200});
    platform.RunFrame();
    platform.PointerMove(0, {100, 100});
    platform.RunFrame();
    platform.PointerMove(0, {100, 0});
    platform.RunFrame();
    EXPECT_LT(Offset(), 0);
    // The pointer has gone 200 past the edge; the content follows, but by less than that.
    EXPECT_GT(Offset(), -200);
    platform.PointerUp(0, {100, 0});
    platform.RunFor(1.0f);
    // One second after the release, the content is back to within half a pixel of the edge.
    EXPECT_NEAR(Offset(), 0, 0.5);
}

TEST_F(ScrollRectTest, InertiaKeepsMovingAfterReleaseAndSlowsDown) {
    platform.Drag({100, 100}, {100, 300}, 4);
    const float released = Offset();
    platform.RunFrame();
    const float afterOne = Offset();
    platform.RunFrame();
    const float afterTwo = Offset();
    EXPECT_GT(afterOne, released);
    // Compares the steps of two successive frames: the content still moves, but by less each time.
    EXPECT_LT(afterTwo - afterOne, afterOne - released);
    platform.RunFor(5.0f);
    // The speed has to become exactly zero rather than fade for ever.
    EXPECT_EQ(scroll->Velocity(), (Vector2{}));
    // Half a pixel of leeway past the bottom, as the movement type here is not set to Clamped.
    EXPECT_LE(Offset(), 600.5f);
}

TEST_F(ScrollRectTest, WheelScrollsAndNormalizedPositionRoundTrips) {
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    platform.Scroll({100, 200}, {0, -2});
    platform.RunFrame();
    EXPECT_EQ(Offset(), 2 * EventSystem::Current()->ScrollPixelsPerNotch());
    scroll->SetNormalizedPosition({0, 0.25f});
    // A normalized y of 0.25 leaves a quarter of the 600 below, so 450 are scrolled away.
    EXPECT_NEAR(Offset(), 450, 1e-3);
    EXPECT_NEAR(scroll->NormalizedPosition().y, 0.25f, 1e-5);
}

struct WheelCase {
    const char* name;
    bool horizontal;
    // A negative y is the wheel rolled down, and a positive x a swipe to the right.
    Vector2 notches;
    bool control;
    // Notches the content moves along the scrolled axis, in the content's own direction.
    float moves;
};

void PrintTo(const WheelCase& c, std::ostream* out) {
    *out << c.name;
}

// The parameter interface is added to the existing fixture, so these cases share its viewport and
// content.
class ScrollRectWheelTest : public ScrollRectTest,
                            public ::testing::WithParamInterface<WheelCase> {};

// Scrolled midway, a list or a strip moves on for a wheel rolled down or a swipe to the right,
// back for the other way, and not at all with Control, which zooms instead.
TEST_P(ScrollRectWheelTest, TheWheelMovesTheContentOnTheWayItTurns) {
    const WheelCase& c = GetParam();
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    // Turns the list into a strip: 1000 wide, fixed to the left edge and as tall as the viewport,
    // with 800 hidden.
    if (c.horizontal) {
        content->SetAnchors({0, 0}, {0, 1});
        content->SetPivot({0, 0.5f});
        content->SetSizeDelta({1000, 0});
        scroll->SetHorizontal(true);
        scroll->SetVertical(false);
    }
    // In the middle there is room on both sides, so clamping cannot cut a move short.
    scroll->SetNormalizedPosition({0.5f, 0.5f});
    platform.RunFrame();
    const Vector2 before = content->AnchoredPosition();
    // The key has to be down before the wheel event is handled.
    if (c.control) {
        platform.HoldKey(KeyCode::Control);
    }
    platform.Scroll({100, 200}, c.notches);
    platform.RunFrame();
    const float notch = EventSystem::Current()->ScrollPixelsPerNotch();
    const Vector2 moved = content->AnchoredPosition() - before;
    // On is up for a list's content and left for a strip's.
    EXPECT_FLOAT_EQ(c.horizontal ? -moved.x : moved.y, c.moves * notch);
    // The other axis must stay still, also when the notches came along it.
    EXPECT_FLOAT_EQ(c.horizontal ? moved.y : moved.x, 0);
}

// Both wheel axes drive whichever direction the content scrolls in, so a list answers to a
// sideways swipe and a strip to the ordinary wheel.
INSTANTIATE_TEST_SUITE_P(Turns, ScrollRectWheelTest,
                         ::testing::Values(WheelCase{"ListWheelDown", false, {0, -2}, false, 2},
                                           WheelCase{"ListWheelUp", false, {0, 1}, false, -1},
                                           WheelCase{"ListSwipeRight", false, {2, 0}, false, 2},
                                           WheelCase{"StripWheelDown", true, {0, -2}, false, 2},
                                           WheelCase{"StripWheelUp", true, {0, 1}, false, -1},
                                           WheelCase{"StripSwipeRight", true, {2, 0}, false, 2},
                                           WheelCase{"StripSwipeLeft", true, {-1, 0}, false, -1},
                                           WheelCase{"ListWithControl", false, {0, -2}, true, 0},
                                           WheelCase{"StripWithControl", true, {0, -2}, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessera::testing
