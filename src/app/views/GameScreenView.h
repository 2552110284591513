#pragma once

#include "engine/runtime/GameObject.h"

namespace tessera {

class GameScreen;

// The colouring screen "game" as the player sees it: the picture between a top bar (back and
// hint buttons) and the palette along the bottom; over it the loading indicator, the
// level-complete view with its awards and the notification box.
class GameScreenView {
public:
    static constexpr float PaletteHeight = 248;

    static GameScreen* Build(GameObject* screensRoot);
};

}  // namespace tessera
