#pragma once

#include <optional>

struct SDL_Window;

namespace tessera {

// The size the X server gives a window, in pixels, for a window on SDL's X11 driver; nothing on
// any other. SDL keeps a size of its own, and after a full-screen request that no window manager
// granted (or with no window manager at all) that is the display's size while the window kept
// its own, also once full screen is left again: the server's answer is the one to lay out for.
class X11WindowSize {
public:
    struct Size {
        int width = 0;
        int height = 0;
    };

    static std::optional<Size> Of(SDL_Window* window);
};

}  // namespace tessera
