#pragma once

#include "engine/runtime/GameObject.h"

namespace tessera {

class SettingsPopup;

// The popup "settings": a row for the music and one for the sound effects, each with a switch,
// a button that opens the credits and one that closes the popup.
class SettingsPopupView {
public:
    static constexpr const char* kPopupId = "settings";

    static SettingsPopup* Build(GameObject* popupsRoot);
};

}  // namespace tessera
