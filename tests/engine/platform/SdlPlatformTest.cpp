/*
 * Runs the desktop platform on SDL's offscreen driver or on a private X server and checks focus,
 * sound, keys, mouse buttons and full screen. Tests push events into SDL's queue, let Run handle
 * them for a frame or more, and then read the input, display or window state. The video and audio
 * drivers have to be chosen before the platform is built, because SDL picks them when it starts.
 * Where no GL context or X server can be had, the tests skip instead of failing.
 */
#include "engine/platform/SdlPlatform.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Scene.h"
#include "engine/ui/Display.h"
#include "engine/ui/Input.h"

namespace tessera::testing {
namespace {

// Keeps each pause notice in order, so a missing or repeated one shows up in the comparison.
class PauseRecorder : public Component {
public:
    std::vector<bool> heard;

protected:
    void OnPause(bool paused) override { heard.push_back(paused); }
};

void SendWindowEvent(Uint8 event) {
    SDL_Event sent{};
    sent.type = SDL_WINDOWEVENT;
    sent.window.event = event;
    // SDL copies the event into its queue, so a local variable is enough.
    SDL_PushEvent(&sent);
}

// The desktop window on SDL's offscreen and dummy drivers, with the real mixer behind it.
TEST(SdlPlatformTest, LosingTheFocusPausesTheGameAndItsSoundUntilTheFocusReturns) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlPlatform platform{{.width = 64, .height = 64, .vsync = false}};
    if (!platform.Ready()) {
        GTEST_SKIP() << "no GL context on the offscreen driver";
    }
    auto* recorder = platform.GetScene().CreateObject("recorder")->AddComponent<PauseRecorder>();
    // 22050 * 5 samples at 22050 a second make five seconds of sound, far longer than the few
    // frames run here.
    const auto clip = std::make_shared<AudioClip>(
        "tone", PcmSound{22050, 1, std::vector<std::int16_t>(22050 * 5, 1000)});
    ASSERT_NE(AudioDevice::Backend().Start(clip, true, 1), 0u);
    platform.Run(1);

    SendWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    platform.Run(1);
    EXPECT_TRUE(Application::IsPaused());
    // With -1 the mixer counts the paused channels; one sound was started, so the count goes to 1
    // and back to 0.
    EXPECT_EQ(Mix_Paused(-1), 1);

    SendWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    platform.Run(1);
    EXPECT_FALSE(Application::IsPaused());
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_EQ(recorder->heard, (std::vector<bool>{true, false}));
}

// The desktop window on SDL's offscreen driver, with events pushed as the system would send them.
class SdlPlatformInputTest : public ::testing::Test {
protected:
    SdlPlatformInputTest() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Built in the constructor body and not in a member initialiser, because the driver
        // variables above must be set first.
        platform = std::make_unique<SdlPlatform>(
            SdlPlatform::Options{.width = 300, .height = 400, .vsync = false});
    }

    void SetUp() override {
        if (!platform->Ready()) {
            // Skipping in SetUp also keeps the test body from running.
            GTEST_SKIP() << "no GL context on the offscreen driver";
        }
        platform->Run(1);
    }

    static void SendKey(SDL_Keycode key, bool down = true, bool repeat = false) {
        SDL_Event sent{};
        sent.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        sent.key.keysym.sym = key;
        sent.key.repeat = repeat ? 1 : 0;
        SDL_PushEvent(&sent);
    }

    static void SendButton(Uint32 which, Uint8 button, bool down) {
        SDL_Event sent{};
        sent.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        sent.button.which = which;
        sent.button.button = button;
        sent.button.x = 10;
        sent.button.y = 20;
        SDL_PushEvent(&sent);
    }

    std::unique_ptr<SdlPlatform> platform;
};

TEST_F(SdlPlatformInputTest, EveryShortcutKeyReachesTheGame) {
    // On many keyboards plus is the shifted equals key, so both arrive as Plus. Keypad keys and
    // the two control keys likewise share the code of their counterparts.
    const std::vector<std::pair<SDL_Keycode, KeyCode>> keys = {
        {SDLK_EQUALS, KeyCode::Plus},
        {SDLK_PLUS, KeyCode::Plus},
        {SDLK_KP_PLUS, KeyCode::Plus},
        {SDLK_MINUS, KeyCode::Minus},
        {SDLK_KP_MINUS, KeyCode::Minus},
        {SDLK_LEFTBRACKET, KeyCode::LeftBracket},
        {SDLK_RIGHTBRACKET, KeyCode::RightBracket},
        {SDLK_h, KeyCode::H},
        {SDLK_1, KeyCode::Alpha1},
        {SDLK_9, KeyCode::Alpha9},
        {SDLK_KP_5, KeyCode::Alpha5},
        {SDLK_SPACE, KeyCode::Space},
        {SDLK_LEFT, KeyCode::Left},
        {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_LCTRL, KeyCode::Control},
        {SDLK_RCTRL, KeyCode::Control},
    };
    for (const auto& [sdlKey, key] : keys) {
        SCOPED_TRACE(SDL_GetKeyName(sdlKey));
        SendKey(sdlKey);
        platform->Run(1);
        EXPECT_TRUE(Input::GetKeyDown(key));
        EXPECT_TRUE(Input::GetKey(key));
        // Several keys share one code, so each is released before the next; otherwise Plus would
        // still be held when the next plus key is tried.
        SendKey(sdlKey, false);
        platform->Run(1);
        EXPECT_FALSE(Input::GetKey(key));
    }
}

TEST_F(SdlPlatformInputTest, HeldKeysRepeatOnlyWhereARepeatIsAStep) {
    for (const auto& [sdlKey, key, repeats] :
         {std::tuple{SDLK_EQUALS, KeyCode::Plus, true},
          std::tuple{SDLK_RIGHTBRACKET, KeyCode::RightBracket, true},
          std::tuple{SDLK_SPACE, KeyCode::Space, false}, std::tuple{SDLK_h, KeyCode::H, false}}) {
        SCOPED_TRACE(SDL_GetKeyName(sdlKey));
        SendKey(sdlKey);
        platform->Run(1);
        // A second key down with the repeat flag and no key up between is how SDL reports a held
        // key. It must count as a new press for Plus and RightBracket, but not for Space or H.
        SendKey(sdlKey, true, true);
        platform->Run(1);
        EXPECT_EQ(Input::GetKeyDown(key), repeats);
        SendKey(sdlKey, false);
        platform->Run(1);
    }
}

// SDL copies a touch screen's first finger into mouse events marked SDL_TOUCH_MOUSEID; the finger
// is a pointer of its own already, so the copy must not press pointer 0 a second time.
TEST_F(SdlPlatformInputTest, MouseEventsCopiedFromATouchAreDropped) {
    SendButton(SDL_TOUCH_MOUSEID, SDL_BUTTON_LEFT, true);
    platform->Run(1);
    EXPECT_TRUE(Input::PointerEvents().empty());
    EXPECT_FALSE(Input::GetMouseButton(0));
    // Handled in the same Run as the real press below: the copied release must neither add a
    // second event nor let go of the mouse button.
    SendButton(SDL_TOUCH_MOUSEID, SDL_BUTTON_LEFT, false);

    SendButton(0, SDL_BUTTON_LEFT, true);
    platform->Run(1);
    ASSERT_EQ(Input::PointerEvents().size(), 1u);
    EXPECT_EQ(Input::PointerEvents()[0].pointerId, Input::kMousePointer);
    EXPECT_TRUE(Input::GetMouseButton(0));
    // This hint covers the other direction: at 0, SDL makes no touch events out of mouse events,
    // so a click does not arrive twice either.
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_MOUSE_TOUCH_EVENTS), "0");
}

TEST_F(SdlPlatformInputTest, F11TogglesFullScreenAndTheWindowedSizeIsKeptToReturnTo) {
    // SDL numbers windows from 1 once its video part starts, so this relies on the platform's
    // window being the first one.
    SDL_Window* window = SDL_GetWindowFromID(1);
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 320, 480);
    platform->Run(1);
    EXPECT_EQ(platform->CurrentWindowState().width, 320);
    EXPECT_EQ(platform->CurrentWindowState().height, 480);

    SendKey(SDLK_F11);
    platform->Run(1);
    // Stays queued until the next Run, where it comes before the second F11, so that one counts as
    // a new press.
    SendKey(SDLK_F11, false);
    const WindowState full = platform->CurrentWindowState();
    EXPECT_TRUE(full.fullscreen);
    // While full screen, the state must still hold the windowed size set above and not the size of
    // the screen.
    EXPECT_EQ(full.width, 320);
    EXPECT_EQ(full.height, 480);

    SendKey(SDLK_F11);
    platform->Run(1);
    EXPECT_FALSE(platform->CurrentWindowState().fullscreen);
}

// An X server of its own with no window manager, on a display number it picks itself and no
// network port; absent where Xvfb is not installed.
class PrivateXServer {
public:
    // Starts Xvfb in a child process and reads from a pipe the display number it chose. The read
    // waits until the server has written the number or the pipe has closed, so afterwards the
    // server is either reachable or the display name is empty.
    PrivateXServer() {
        int ready[2];
        if (pipe(ready) != 0) {
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            const std::string fd = std::to_string(ready[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1000x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            // Reached only when Xvfb could not be run. Leaving with _exit skips the exit handlers
            // and buffered output inherited from the test process.
            _exit(127);
        }
        // The parent must close its own writing end, or the read below would wait forever if the
        // child ended without writing.
        close(ready[1]);
        char number[16] = {};
        // One byte stays zero so the text is always terminated: "7" and a line end become ":7". If
        // the fork failed, nothing is read.
        const ssize_t read = pid_ > 0 ? ::read(ready[0], number, sizeof(number) - 1) : 0;
        close(ready[0]);
        if (read > 0) {
            display_ = ":" + std::string(number, std::strcspn(number, "\n"));
        }
    }
    // A copy would stop and wait for the same process a second time.
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;
    ~PrivateXServer() {
        if (pid_ > 0) {
            // The check for a positive id matters: kill with -1 would signal every process this
            // user may signal. Waiting afterwards leaves no zombie behind.
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

    // Empty when the server did not start.
    const std::string& Display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// Without a window manager nobody grants full screen: SDL then reports the screen's size while
// the window keeps its own, and the game must go on laying out for the window, through F11 on
// and off again.
TEST(SdlPlatformWindowTest, AFullScreenNobodyGrantedKeepsTheLayoutOfTheWindowItIs) {
    // Declared outside the inner block, so the server outlives the window that is opened on it.
    PrivateXServer server;
    if (server.Display().empty()) {
        GTEST_SKIP() << "no Xvfb to open a real window on";
    }
    setenv("DISPLAY", server.Display().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Earlier tests in this process may have set the driver variable to offscreen; a hint with
    // override priority wins over the variable.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    {
        SdlPlatform platform{{.width = 300, .height = 400, .vsync = false}};
        if (!platform.Ready()) {
            SDL_ResetHint(SDL_HINT_VIDEODRIVER);
            GTEST_SKIP() << "no GL context on the X server";
        }
        platform.Run(2);
        const int width = Display::Width();
        const int height = Display::Height();
        // The window must be smaller than the 1280 x 1000 screen, or a layout made for the screen
        // could not be told from one made for the window.
        ASSERT_LT(width, 1280);
        ASSERT_LT(height, 1000);
        for (const char* step : {"full screen asked for", "full screen left"}) {
            SCOPED_TRACE(step);
            // Press and release are pushed together, so each step is one complete F11: the first
            // asks for full screen and the second leaves it.
            for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
                SDL_Event f11{};
                f11.type = type;
                f11.key.keysym.sym = SDLK_F11;
                SDL_PushEvent(&f11);
            }
            platform.Run(3);
            EXPECT_EQ(Display::Width(), width);
            EXPECT_EQ(Display::Height(), height);
        }
    }
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

}  // namespace
}  // namespace tessera::testing
