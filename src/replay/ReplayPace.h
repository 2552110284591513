#pragma once

#include <algorithm>

namespace tessera {

// How fast a replay fills its picture: a tenth of a second a region, but never under five or
// over ten seconds in all, so a small picture is still watchable and a large one stays short.
struct ReplayPace {
    static constexpr float kSecondsPerRegion = 0.1f;
    static constexpr float kShortestSeconds = 5.0f;
    static constexpr float kLongestSeconds = 10.0f;

    static float Duration(int regionCount) {
        return std::clamp(kSecondsPerRegion * static_cast<float>(regionCount), kShortestSeconds,
                          kLongestSeconds);
    }
    // Seconds between two regions; the whole duration for a picture of one region.
    static float Interval(int regionCount) {
        return Duration(regionCount) / static_cast<float>(std::max(regionCount, 1));
    }
    // Regions shown once `seconds` of the replay have passed.
    static int RegionsShownAfter(float seconds, int regionCount) {
        if (regionCount <= 0 || seconds <= 0) {
            return 0;
        }
        const int shown = static_cast<int>(seconds / Interval(regionCount));
        return std::min(shown, regionCount);
    }
};

}  // namespace tessera
