/*
 * Sorts the keys once on construction, so that evaluation can find the pair around a time by
 * binary search and blend their values and facing slopes.
 */
#include "ui/AnimationCurve.h"

#include <algorithm>
#include <utility>

namespace tessera {

AnimationCurve::AnimationCurve(std::initializer_list<Key> keys)
    : AnimationCurve(std::vector<Key>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
    // A stable sort keeps keys of equal time in their given order, which decides the values on
    // either side of such a step.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) {
        return 0;
    }
    if (time <= keys_.front().time) {
        return keys_.front().value;
    }
    if (time >= keys_.back().time) {
        return keys_.back().value;
    }
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Key& key) { return t < key.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    const float span = b.time - a.time;
    if (span <= 0) {
        return b.value;
    }
    const float t = (time - a.time) / span;
    const float t2 = t * t;
    const float t3 = t2 * t;
    // Halfway, at t = 0.5, the values weigh 0.5 each and the slopes 0.125 and -0.125. Slopes are
    // per unit of time, hence the factor span below.
    const float h00 = 2 * t3 - 3 * t2 + 1;
    const float h10 = t3 - 2 * t2 + t;
    const float h01 = -2 * t3 + 3 * t2;
    const float h11 = t3 - t2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace tessera
