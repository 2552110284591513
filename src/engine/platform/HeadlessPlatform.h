#pragma once

#include <chrono>
#include <filesystem>

#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"

namespace tessera {

// A platform without a window: frames run with a fixed frame time and the wall clock is a value
// the owner sets, so whole games can be played deterministically in tests and tools.
class HeadlessPlatform {
public:
    struct Options {
        float frameTime = 1.0f / 60.0f;
        std::filesystem::path resourcesRoot;
        std::filesystem::path persistentDataPath;
        UtcTime startTime = UtcTime{std::chrono::hours(24 * 365 * 56)};
    };

    explicit HeadlessPlatform(Options options);
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;
    ~HeadlessPlatform();

    Engine& GetEngine() { return engine_; }
    Scene& GetScene() { return engine_.GetScene(); }

    // Each frame moves the wall clock on by the frame time too.
    void RunFrame();
    void RunFrames(int count);
    void RunFor(float seconds);
    // Runs frames until the condition holds or the frame budget is spent; returns the condition.
    template <class Condition>
    bool RunUntil(Condition condition, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !condition(); ++i) {
            RunFrame();
        }
        return condition();
    }

    UtcTime Now() const { return now_; }
    void SetNow(UtcTime now) { now_ = now; }
    void AdvanceClock(std::chrono::milliseconds amount) { now_ += amount; }

    void Pause(bool paused) { engine_.Pause(paused); }
    void LowMemory() { engine_.LowMemory(); }
    void Shutdown() { engine_.Shutdown(); }

private:
    Options options_;
    UtcTime now_;
    Engine engine_;
};

}  // namespace tessera
