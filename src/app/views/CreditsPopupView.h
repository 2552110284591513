#pragma once

#include "engine/runtime/GameObject.h"

namespace tessera {

class CreditsPopup;

// The popup "credits", opened from the settings popup: a tall panel with the credits in a
// scrolling list, a bold heading over each section's text, and a button that closes it.
class CreditsPopupView {
public:
    static CreditsPopup* Build(GameObject* popupsRoot);
};

}  // namespace tessera
