#pragma once

#include <cstdint>
#include <string>

namespace tessera {

// How the test-ad network behaves. Tests shrink the latency to a few milliseconds and fix the
// seed, so every run fills and fails the same way.
struct AdNetworkSettings {
    // Share of ad requests that are filled, 0 to 1.
    double fillRate = 1.0;
    // Every answer comes this long after its request, drawn evenly from the range.
    int minLatencyMs = 100;
    int maxLatencyMs = 400;
    std::uint32_t seed = 1;

    float rewardCountdownSeconds = 5.0f;
    float interstitialCloseDelaySeconds = 2.0f;
    std::string rewardType = "coins";
    double rewardAmount = 1.0;

    // Screen density and height, for banner heights in pixels.
    float screenDpi = 160.0f;
    int screenHeightPixels = 1920;
};

}  // namespace tessera
