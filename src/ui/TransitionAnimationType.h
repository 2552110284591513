#pragma once

namespace tessera {

// How a screen comes in or goes. The values are stored as numbers in the scene's settings.
enum class TransitionAnimationType { Fade = 0, Swipe = 1 };

}  // namespace tessera
