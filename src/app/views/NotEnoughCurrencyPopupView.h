#pragma once

#include "engine/runtime/GameObject.h"

namespace tessera {

class NotEnoughCurrencyPopup;

// The popup "not_enough_currency": the currency's title and message, an OK button, and above it
// the reward button's row, which the popup shows only when a reward ad is offered.
class NotEnoughCurrencyPopupView {
public:
    static NotEnoughCurrencyPopup* Build(GameObject* popupsRoot);
};

}  // namespace tessera
