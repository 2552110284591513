#pragma once

#include "engine/runtime/WeakHandle.h"

namespace tessera {

class MainScreenSubNavButton;
class Screen;

// One tab of the main screen: the screen it shows and its button in the navigation bar.
struct SubScreen {
    WeakHandle<Screen> screen;
    WeakHandle<MainScreenSubNavButton> navButton;
};

}  // namespace tessera
