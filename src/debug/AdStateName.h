#pragma once

#include <string>

#include "ads/AdState.h"

namespace tessera {

// The state's name as the console shows it ("Loaded").
std::string AdStateName(AdState state);

}  // namespace tessera
