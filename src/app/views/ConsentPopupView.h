#pragma once

#include "engine/runtime/GameObject.h"

namespace tessera {

class ConsentPopup;

// The popup "consent": what the ads are for, and one button per answer.
class ConsentPopupView {
public:
    static ConsentPopup* Build(GameObject* popupsRoot);
};

}  // namespace tessera
