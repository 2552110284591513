#pragma once

#include <initializer_list>
#include <vector>

namespace tessera {

// A curve through keys, each with its own in and out slopes, evaluated by cubic Hermite
// interpolation between neighbouring keys and held flat outside them. Easing curves map a run's
// time fraction to a factor and may overshoot 1.
class AnimationCurve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;
        float outTangent = 0;
    };

    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Key> keys);
    // Keys read from settings; sorted by time like the list form.
    explicit AnimationCurve(std::vector<Key> keys);

    bool Empty() const { return keys_.empty(); }
    const std::vector<Key>& Keys() const { return keys_; }
    // 0 for a curve without keys.
    float Evaluate(float time) const;

private:
    std::vector<Key> keys_;
};

}  // namespace tessera
