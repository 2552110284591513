#pragma once

#include <string>

#include "engine/runtime/Callback.h"

namespace tessera {

// Told when an ad closes.
using AdCallback = Delegate<void()>;
// Told when a reward ad pays out: the ad network's reward type and amount.
using RewardGrantedCallback = Delegate<void(const std::string& rewardId, double rewardAmount)>;

}  // namespace tessera
