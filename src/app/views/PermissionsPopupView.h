#pragma once

#include "engine/runtime/GameObject.h"

namespace tessera {

class PermissionsPopup;

// The popup "permissions": a title, the message naming the missing permission and an OK button.
class PermissionsPopupView {
public:
    static PermissionsPopup* Build(GameObject* popupsRoot);
};

}  // namespace tessera
