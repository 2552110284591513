#pragma once

#include <time.h>

#include <algorithm>
#include <vector>

namespace tessera::bench {

// How fast `measured` runs against `baseline` when both handle the same bytes: the median, over
// many rounds, of baseline time / measured time. Each round runs one side a few times and then
// the other, after one untimed run each so that every timed run finds its own buffers warm, and
// a round is short, so a change in the machine's load falls on both sides of a sample instead of
// on whichever side happened to run at that moment.
// The calling thread's processor time: time spent waiting for a processor, which a busy machine
// hands out unevenly, does not count.
inline double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

template <class Baseline, class Measured>
double PairedRatio(int rounds, int runsPerSide, Baseline&& baseline, Measured&& measured) {
    auto seconds = [runsPerSide](auto&& work) {
        work();
        const double start = ThreadSeconds();
        for (int run = 0; run < runsPerSide; ++run) {
            work();
        }
        return ThreadSeconds() - start;
    };
    std::vector<double> ratios;
    ratios.reserve(static_cast<std::size_t>(rounds));
    for (int i = 0; i < rounds; ++i) {
        const double base = seconds(baseline);
        ratios.push_back(base / seconds(measured));
    }
    std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
    return ratios[ratios.size() / 2];
}

}  // namespace tessera::bench
