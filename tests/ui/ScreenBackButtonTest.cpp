/*
 * Checks that the back button fades in when the home screen is left and fades out on the return to
 * it, and that a click goes back one screen. The alpha follows the screen manager's switches, but
 * the button keeps taking taps at alpha 0.
 */
#include "ui/ScreenBackButton.h"

#include <gtest/gtest.h>

#include "ScreenKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "support/LogCapture.h"

namespace tessera::testing {
namespace {

// The button's fade is four frames long with the ease-out style, so it is at 0.875 of its way
// after two frames.
class ScreenBackButtonTest : public ScreenKit {
protected:
    ScreenBackButtonTest() {
        AddScreen("main");
        AddScreen("a");
        AddScreen("b");
        GameObject* object = Box(canvasObject, "back", 100, 1800, 96, 96)->GetGameObject();
        object->AddComponent<Image>();
        object->AddComponent<Button>();
        button = object->AddComponent<ScreenBackButton>();
        button->fadeDuration = 4 * kFrame;
        // Starts the screen manager on main, where the button has to be transparent.
        platform.RunFrame();
    }
    float ButtonAlpha() { return Alpha(button); }

    ScreenBackButton* button = nullptr;
};

TEST_F(ScreenBackButtonTest, FadesInAwayFromHomeAndOutOnTheWayBack) {
    EXPECT_EQ(ButtonAlpha(), 0);
    screens->Show("a");
    EXPECT_EQ(ButtonAlpha(), 0);
    platform.RunFrames(2);
    EXPECT_EQ(ButtonAlpha(), 0.875f);
    platform.RunFrames(2);
    EXPECT_EQ(ButtonAlpha(), 1);

    screens->Show("b");
    platform.RunFrame();
    // Moving between two screens away from home must not start the fade again.
    EXPECT_EQ(ButtonAlpha(), 1);

    screens->Home();
    EXPECT_EQ(ButtonAlpha(), 1);
    platform.RunFrames(2);
    // The way back eases out too: 0.875 of it is done after two frames, which leaves 1 - 0.875 =
    // 0.125.
    EXPECT_EQ(ButtonAlpha(), 0.125f);
    platform.RunFrames(2);
    EXPECT_EQ(ButtonAlpha(), 0);
}

TEST_F(ScreenBackButtonTest, AClickGoesBackEvenWhileTransparent) {
    screens->Show("a");
    Settle();
    screens->Show("b");
    Settle();
    platform.Tap({100, 1800});
    EXPECT_EQ(screens->CurrentScreenId(), "a");

    screens->Home();
    Settle();
    // An ASSERT, because the tap below proves nothing unless the button is really transparent.
    ASSERT_EQ(ButtonAlpha(), 0);
    LogCapture log;
    platform.Tap({100, 1800});
    // The stack is empty on home, so the warning is the sign that the tap got through to the
    // screen manager.
    EXPECT_TRUE(
        log.Contains(LogType::Warning,
                     "[ScreenController] There is no screen on the back stack to go back to."));
}

}  // namespace
}  // namespace tessera::testing
