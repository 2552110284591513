#pragma once

#include "engine/runtime/GameObject.h"

namespace tessera {

class Popup;

// The popup "restart_level": asks before a picture's colouring is wiped by a restart, with Keep
// (closes cancelled) and Restart (closes with the picture choice popup's restart action). It
// opens over the picture choice popup, which waits for the answer.
class RestartLevelPopupView {
public:
    static Popup* Build(GameObject* popupsRoot);
};

}  // namespace tessera
