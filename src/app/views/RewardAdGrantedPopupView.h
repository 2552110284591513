#pragma once

#include "engine/runtime/GameObject.h"

namespace tessera {

class RewardAdGrantedPopup;

// The popup "reward_granted": a gift's confirmation, with the title and message it is opened
// with and an OK button.
class RewardAdGrantedPopupView {
public:
    static constexpr const char* Id = "reward_granted";

    static RewardAdGrantedPopup* Build(GameObject* popupsRoot);
};

}  // namespace tessera
