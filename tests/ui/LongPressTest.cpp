/*
 * Tests how a button with a long press tells a hold from a click. The fixture counts clicks, hold
 * starts and hold ends, and simulated pointer events with running frames drive all three.
 */
#include "ui/LongPress.h"

#include <gtest/gtest.h>

#include "UiKitFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace tessera::testing {
namespace {

constexpr int kFinger = 1;
constexpr Vector2 kMiddle{200, 200};

class LongPressTest : public UiKitFixture {
protected:
    LongPressTest() {
        GameObject* object =
            Box(canvasObject, "button", kMiddle.x, kMiddle.y, 100, 100)->GetGameObject();
        object->AddComponent<Image>();
        object->AddComponent<Button>()->OnClick += [this] { ++clicks; };
        press = object->AddComponent<LongPress>();
        press->seconds = 0.5f;
        press->OnLongPress = [this] { ++holds; };
        press->OnLongPressEnd = [this] { ++ends; };
        platform.RunFrame();
    }

    // The release is followed by one more frame so that its effects are in the counters when the
    // test reads them.
    void Hold(float seconds, Vector2 releaseAt = kMiddle) {
        platform.PointerDown(kFinger, kMiddle);
        platform.RunFor(seconds);
        platform.PointerUp(kFinger, releaseAt);
        platform.RunFrame();
    }

    LongPress* press = nullptr;
    int clicks = 0;
    int holds = 0;
    int ends = 0;
};

TEST_F(LongPressTest, AHoldIsNotAlsoAClickAndAShortPressIsOnlyAClick) {
    struct Case {
        const char* name;
        float seconds;
        int holds;
        int clicks;
    };
    // The two times lie on either side of the half-second threshold.
    for (const Case c : {Case{"short", 0.25f, 0, 1}, Case{"long", 0.75f, 1, 0}}) {
        SCOPED_TRACE(c.name);
        clicks = holds = ends = 0;
        Hold(c.seconds);
        EXPECT_EQ(holds, c.holds);
        // An end is reported only for a press that became a hold, so a short press must leave both
        // counts at 0.
        EXPECT_EQ(ends, c.holds);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_FALSE(press->IsHeld());
    }
}

TEST_F(LongPressTest, TheHoldIsToldOnceWhileTheFingerStaysDown) {
    platform.PointerDown(kFinger, kMiddle);
    // Two seconds is four times the threshold, yet the hold must be reported once, not once per
    // half second.
    platform.RunFor(2);
    EXPECT_EQ(holds, 1);
    EXPECT_TRUE(press->IsHeld());
    EXPECT_EQ(ends, 0);
    // Released away from the button: the hold still ends.
    platform.PointerUp(kFinger, {600, 600});
    platform.RunFrame();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace tessera::testing
