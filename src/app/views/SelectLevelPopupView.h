#pragma once

#include "engine/runtime/GameObject.h"

namespace tessera {

class SelectLevelPopup;

// The picture choice popup "level_selected": the picture large on the panel, a close button in
// its corner, and along the bottom the choices Continue and Restart, or Unlock with the coin and
// the price.
class SelectLevelPopupView {
public:
    static constexpr float ContainerSize = 720;

    static SelectLevelPopup* Build(GameObject* popupsRoot);
};

}  // namespace tessera
