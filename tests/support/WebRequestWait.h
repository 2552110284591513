#pragma once

#include <chrono>
#include <thread>

#include "engine/net/WebRequest.h"
#include "engine/platform/HeadlessPlatform.h"

namespace tessera::testing {

// Runs frames until a predicate holds, giving a loopback transfer the real time it needs; false
// after `limit` of wall-clock time.
template <class Condition>
bool RunFramesUntil(HeadlessPlatform& platform, Condition condition,
                    std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        platform.RunFrame();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

inline bool RunFramesUntilDone(HeadlessPlatform& platform, const WebRequest& request) {
    return RunFramesUntil(platform, [&request] { return request.IsDone(); });
}

}  // namespace tessera::testing
