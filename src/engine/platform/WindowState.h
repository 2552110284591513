#pragma once

#include <optional>

namespace tessera {

// Where the desktop window is and how large, in points, as the player left it. A window in
// full screen keeps the size and position it had before, to return to.
struct WindowState {
    struct Position {
        int x = 0;
        int y = 0;
        bool operator==(const Position&) const = default;
    };

    int width = 540;
    int height = 960;
    // Absent: centred on the first display.
    std::optional<Position> position;
    bool fullscreen = false;

    bool operator==(const WindowState&) const = default;
};

}  // namespace tessera
