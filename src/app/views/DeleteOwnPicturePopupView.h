#pragma once

#include "engine/runtime/GameObject.h"

namespace tessera {

class Popup;

// The popup "delete_own_picture": asks before one of the player's own pictures is deleted, with
// Keep (closes cancelled) and Delete (closes with the strip's delete action).
class DeleteOwnPicturePopupView {
public:
    static Popup* Build(GameObject* popupsRoot);
};

}  // namespace tessera
