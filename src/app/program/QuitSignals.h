#pragma once

namespace tessera {

// SIGTERM and SIGINT end the game the way closing its window does: the handler only raises a
// flag (all a signal handler may safely do), and the frame loop turns it into a quit request,
// so the normal shutdown runs and every saveable is written.
class QuitSignals {
public:
    static void Install();
    static bool Received();
    // Run once per frame: asks the application to quit once a signal came.
    static void ForwardToApplication();
};

}  // namespace tessera
