#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace tessera {

using UtcClock = std::chrono::system_clock;
using UtcTime = UtcClock::time_point;

// Frame time and the wall clock as the game sees them. The platform advances the frame time;
// tests replace the wall clock so that intervals measured in UTC can be moved at will.
class Time {
public:
    static float DeltaTime() { return deltaTime_; }
    static double TimeSinceStart() { return timeSinceStart_; }
    static std::int64_t FrameCount() { return frameCount_; }

    static UtcTime UtcNow();
    static void SetUtcSource(std::function<UtcTime()> source);

    // Called by the frame loop at the start of every frame.
    static void BeginFrame(float deltaTime);
    static void Reset();

private:
    static inline float deltaTime_ = 0.0f;
    static inline double timeSinceStart_ = 0.0;
    static inline std::int64_t frameCount_ = 0;
};

}  // namespace tessera
