#pragma once

#include "engine/runtime/Scene.h"

namespace tessera {

class GameDebugManager;

// The debug console's panel, on a canvas of its own above the game: a row of tabs with a close
// button, the log, and the ads page with its state lines and show buttons. Hidden unless
// debugging is enabled.
class DebugConsoleView {
public:
    static GameDebugManager* Build(Scene& scene);
};

}  // namespace tessera
