#pragma once

#include <string>

namespace tessera {

class Popup;

// One popup the manager can open, under its id; set with the scene.
struct PopupInfo {
    std::string popupId;
    // Not owned.
    Popup* popup = nullptr;
};

}  // namespace tessera
