#include "engine/platform/SdlPlatform.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Scene.h"
#include "engine/ui/Input.h"

namespace tessera::testing {
namespace {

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
    const auto clip = std::make_shared<AudioClip>(
        "tone", PcmSound{22050, 1, std::vector<std::int16_t>(22050 * 5, 1000)});
    ASSERT_NE(AudioDevice::Backend().Start(clip, true, 1), 0u);
    platform.Run(1);

    SendWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    platform.Run(1);
    EXPECT_TRUE(Application::IsPaused());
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
        platform = std::make_unique<SdlPlatform>(
            SdlPlatform::Options{.width = 300, .height = 400, .vsync = false});
    }

    void SetUp() override {
        if (!platform->Ready()) {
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
    SendButton(SDL_TOUCH_MOUSEID, SDL_BUTTON_LEFT, false);

    SendButton(0, SDL_BUTTON_LEFT, true);
    platform->Run(1);
    ASSERT_EQ(Input::PointerEvents().size(), 1u);
    EXPECT_EQ(Input::PointerEvents()[0].pointerId, Input::kMousePointer);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_MOUSE_TOUCH_EVENTS), "0");
}

TEST_F(SdlPlatformInputTest, F11TogglesFullScreenAndTheWindowedSizeIsKeptToReturnTo) {
    SDL_Window* window = SDL_GetWindowFromID(1);
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 320, 480);
    platform->Run(1);
    EXPECT_EQ(platform->CurrentWindowState().width, 320);
    EXPECT_EQ(platform->CurrentWindowState().height, 480);

    SendKey(SDLK_F11);
    platform->Run(1);
    SendKey(SDLK_F11, false);
    const WindowState full = platform->CurrentWindowState();
    EXPECT_TRUE(full.fullscreen);
    EXPECT_EQ(full.width, 320);
    EXPECT_EQ(full.height, 480);

    SendKey(SDLK_F11);
    platform->Run(1);
    EXPECT_FALSE(platform->CurrentWindowState().fullscreen);
}

}  // namespace
}  // namespace tessera::testing
