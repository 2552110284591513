#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Vector2.h"
#include "engine/runtime/WeakHandle.h"

namespace tessera {

class CanvasGroup;
class RectTransform;

// Base of the interface's own components: quick access to the element's visibility group and
// rectangle, and three canned attention effects built from tweens. Each effect runs at most once
// at a time; starting it again restarts it.
class UIComponent : public Component {
public:
    // The element's visibility group, added on first use when it has none.
    CanvasGroup* CG();
    RectTransform* RectT() const;

    // Swings the element left and right about origX, then settles on origX.
    void Shake(float origX, int shakeAmount, float shakeForce, float shakeAnimDuration);
    // Grows the element by pulseForce and back, pulseAmount times.
    void Pulse(Vector2 origScale, int pulseAmount, float pulseForce, float pulseAnimDuration);
    // Rocks the element by twistForce degrees each way, then turns it back upright.
    void Twist(int twistAmount, float twistForce, float twistAnimDuration);

private:
    Routine ShakeSteps(float origX, int amount, float force, float stepDuration);
    Routine PulseSteps(Vector2 origScale, int amount, float force, float halfDuration);
    Routine TwistSteps(int amount, float force, float stepDuration);
    void Restart(RoutineId& running, Routine routine);

    WeakHandle<CanvasGroup> group_;
    RoutineId shake_ = 0;
    RoutineId pulse_ = 0;
    RoutineId twist_ = 0;
};

}  // namespace tessera
