#include "engine/platform/SdlPlatform.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Scene.h"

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

}  // namespace
}  // namespace tessera::testing
