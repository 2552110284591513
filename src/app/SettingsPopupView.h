#pragma once

#include "engine/runtime/GameObject.h"

namespace tessera {

class SettingsPopup;

// The popup "settings": a row for the music and one for the sound effects, each with a switch,
// and a button that closes it.
class SettingsPopupView {
public:
    static constexpr const char* kPopupId = "settings";

    static SettingsPopup* Build(GameObject* popupsRoot);
};

}  // namespace tessera
