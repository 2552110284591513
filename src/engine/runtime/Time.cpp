/*
 * Keeps the frame counters and answers UTC queries from a replaceable source.
 */
#include "engine/runtime/Time.h"

#include <utility>

namespace tessera {

namespace {
std::function<UtcTime()>& UtcSource() {
    static std::function<UtcTime()> source;
    return source;
}
}  // namespace

UtcTime Time::UtcNow() {
    const auto& source = UtcSource();
    // No source is set at first, and setting an empty function brings the system clock back.
    return source ? source() : UtcClock::now();
}

void Time::SetUtcSource(std::function<UtcTime()> source) {
    UtcSource() = std::move(source);
}

void Time::BeginFrame(float deltaTime) {
    deltaTime_ = deltaTime;
    timeSinceStart_ += deltaTime;
    ++frameCount_;
}

void Time::Reset() {
    deltaTime_ = 0.0f;
    timeSinceStart_ = 0.0;
    frameCount_ = 0;
}

}  // namespace tessera
