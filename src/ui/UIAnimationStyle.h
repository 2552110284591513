#pragma once

namespace tessera {

// The easing of a tween; Custom follows the tween's own curve.
enum class UIAnimationStyle { Linear = 0, EaseIn = 1, EaseOut = 2, Custom = 3 };

}  // namespace tessera
