/*
 * Runs the shake, pulse and twist effects as coroutines that start short tweens and wait out their
 * length between steps. The public calls hand a routine to Restart, which stops the earlier run
 * through its stored id; the routine writes 0 to that id as it ends. Each effect has its own id
 * and drives its own property (x position, scale or rotation), so different effects can overlap.
 */
#include "ui/UIComponent.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIAnimation.h"

namespace tessera {

namespace {
// A tween constructor gives null when its target is missing; the step is then skipped while the
// routine keeps its timing.
void PlayIfMade(UIAnimation* tween) {
    if (tween) {
        tween->Play();
    }
}
}  // namespace

CanvasGroup* UIComponent::CG() {
    if (!group_) {
        // An empty weak handle means the first call or a group destroyed since, so the element is
        // searched before a group is added.
        CanvasGroup* group = GetComponent<CanvasGroup>();
        group_ = group ? group : GetGameObject()->AddComponent<CanvasGroup>();
    }
    return group_.Get();
}

RectTransform* UIComponent::RectT() const {
    return RectTransform::Of(GetGameObject());
}

void UIComponent::Restart(RoutineId& running, Routine routine) {
    if (running != 0) {
        StopRoutine(running);
    }
    running = StartRoutine(std::move(routine));
}

void UIComponent::Shake(float origX, int shakeAmount, float shakeForce, float shakeAnimDuration) {
    Restart(shake_, ShakeSteps(origX, shakeAmount, shakeForce, shakeAnimDuration));
}

void UIComponent::Pulse(Vector2 origScale, int pulseAmount, float pulseForce,
                        float pulseAnimDuration) {
    // The duration covers growing and shrinking, so 0.4 seconds becomes 0.2 each way. Shake and
    // Twist pass theirs on undivided, as the length of one swing.
    Restart(pulse_, PulseSteps(origScale, pulseAmount, pulseForce, pulseAnimDuration * 0.5f));
}

void UIComponent::Twist(int twistAmount, float twistForce, float twistAnimDuration) {
    Restart(twist_, TwistSteps(twistAmount, twistForce, twistAnimDuration));
}

Routine UIComponent::ShakeSteps(float origX, int amount, float force, float stepDuration) {
    for (int i = 0; i < amount; ++i) {
        // With origX 100, force 10 and amount 3 the targets are 90, 110 and 90, and the tween
        // after the loop returns to 100.
        const float target = i % 2 == 0 ? origX - force : origX + force;
        PlayIfMade(UIAnimation::PositionX(RectT(), target, stepDuration));
        co_await WaitForSeconds{stepDuration};
    }
    PlayIfMade(UIAnimation::PositionX(RectT(), origX, stepDuration));
    shake_ = 0;
}

Routine UIComponent::PulseSteps(Vector2 origScale, int amount, float force, float halfDuration) {
    for (int i = 0; i < amount; ++i) {
        // The force is a factor on the original scale: 1.2 on a scale of 1 grows the element to
        // 1.2.
        PlayIfMade(UIAnimation::ScaleX(RectT(), origScale.x * force, halfDuration));
        PlayIfMade(UIAnimation::ScaleY(RectT(), origScale.y * force, halfDuration));
        co_await WaitForSeconds{halfDuration};
        PlayIfMade(UIAnimation::ScaleX(RectT(), origScale.x, halfDuration));
        PlayIfMade(UIAnimation::ScaleY(RectT(), origScale.y, halfDuration));
        co_await WaitForSeconds{halfDuration};
    }
    pulse_ = 0;
}

Routine UIComponent::TwistSteps(int amount, float force, float stepDuration) {
    PlayIfMade(UIAnimation::RotationZ(RectT(), 0, -force, stepDuration));
    co_await WaitForSeconds{stepDuration};
    // The settle starts where the last swing ended; with no swings that is +force.
    float lastEnd = force;
    for (int i = 0; i < amount; ++i) {
        const float from = i % 2 == 0 ? -force : force;
        // With force 10 and amount 2 the swings run -10 to 10 and 10 to -10, so the settle runs
        // from -10 to 0.
        lastEnd = -from;
        PlayIfMade(UIAnimation::RotationZ(RectT(), from, lastEnd, stepDuration));
        co_await WaitForSeconds{stepDuration};
    }
    PlayIfMade(UIAnimation::RotationZ(RectT(), lastEnd, 0, stepDuration));
    twist_ = 0;
}

}  // namespace tessera
