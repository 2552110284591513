#pragma once

#include "ui/AnimationCurve.h"
#include "ui/OnTransitionEvent.h"
#include "ui/TransitionAnimationType.h"
#include "ui/UIAnimationStyle.h"

namespace tessera {

// How one screen shows or hides itself; set with the scene.
struct TransitionInfo {
    // False: the screen is simply made visible or invisible.
    bool animate = false;
    TransitionAnimationType animationType = TransitionAnimationType::Fade;
    float animationDuration = 0;
    UIAnimationStyle animationStyle = UIAnimationStyle::Linear;
    // The easing of the Custom style.
    AnimationCurve animationCurve;
    OnTransitionEvent onTransition;
};

}  // namespace tessera
