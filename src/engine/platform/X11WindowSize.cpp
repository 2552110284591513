/*
 * Asks the X server itself for a window's width and height, and yields nothing for a null window,
 * another driver, a failed query or an empty size.
 */
#include "engine/platform/X11WindowSize.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

namespace tessera {

std::optional<X11WindowSize::Size> X11WindowSize::Of([[maybe_unused]] SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL compares this version with its own before filling the structure.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return std::nullopt;
    }
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) == 0 ||
        attributes.width <= 0 || attributes.height <= 0) {
        return std::nullopt;
    }
    return Size{attributes.width, attributes.height};
#else
    return std::nullopt;
#endif
}

}  // namespace tessera
