/*
 * Chooses fills and latencies from one seeded generator, so the same seed and order of calls
 * repeat the same results.
 */
#include "engine/mobile_ads/AdOutcomes.h"

#include <algorithm>

namespace tessera {

namespace {
double ClampedRate(double rate) {
    return std::clamp(rate, 0.0, 1.0);
}
int NonNegative(int value) {
    return std::max(value, 0);
}
}  // namespace

// The upper bound is raised to the lower when needed: 400 and 100 give a fixed 400.
AdOutcomes::AdOutcomes(const AdNetworkSettings& settings)
    : random_(settings.seed),
      fill_(ClampedRate(settings.fillRate)),
      latencyMs_(NonNegative(settings.minLatencyMs),
                 std::max(NonNegative(settings.minLatencyMs), NonNegative(settings.maxLatencyMs))) {
}

void AdOutcomes::Script(AdOutcome outcome) {
    scripted_.push_back(std::move(outcome));
}

AdOutcome AdOutcomes::Next() {
    // Scripted outcomes go first, in order, and draw nothing from the generator.
    if (!scripted_.empty()) {
        AdOutcome outcome = std::move(scripted_.front());
        scripted_.pop_front();
        return outcome;
    }
    return fill_(random_) ? AdOutcome::Fill() : AdOutcome::Fail(kNoFillMessage);
}

std::chrono::milliseconds AdOutcomes::NextLatency() {
    return std::chrono::milliseconds(latencyMs_(random_));
}

}  // namespace tessera
