#pragma once

#include "engine/runtime/Callback.h"

namespace tessera {

// Raised when a screen's transition starts; the scene hooks sounds or effects to it.
using OnTransitionEvent = Callback<>;

}  // namespace tessera
