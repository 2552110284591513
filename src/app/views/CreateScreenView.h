#pragma once

#include "engine/runtime/GameObject.h"

namespace tessera {

class CreateScreen;

// The main screen's "Create" tab: a file chooser over the player's pictures folder, the detail
// panel with the preview, the colour count and the region size, and the progress panel with its
// bar and cancel button.
class CreateScreenView {
public:
    static CreateScreen* Build(GameObject* host);
};

}  // namespace tessera
