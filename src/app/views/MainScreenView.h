#pragma once

#include "engine/runtime/GameObject.h"

namespace tessera {

class MainScreen;

// The home screen "main": a top bar with the game's name and the coin and hint balances, the
// library and works sub screens in the middle, and the navigation bar along the bottom.
class MainScreenView {
public:
    static MainScreen* Build(GameObject* screensRoot);
};

}  // namespace tessera
