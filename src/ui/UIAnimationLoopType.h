#pragma once

namespace tessera {

// What a tween does when a run ends: stop, start over, or run back the other way.
enum class UIAnimationLoopType { None = 0, Repeat = 1, Reverse = 2 };

}  // namespace tessera
