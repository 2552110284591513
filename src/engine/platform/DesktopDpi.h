#pragma once

#include <optional>
#include <string_view>

struct SDL_Window;

namespace tessera {

// The dots per inch the desktop asks programs to draw at. An X11 desktop's scaling setting
// (GNOME's, KDE's, or one made by hand with xrdb) is its Xft.dpi resource; SDL measures only the
// monitor, which on most desktops says 96 whatever the setting. Elsewhere SDL's figure holds.
class DesktopDpi {
public:
    // Zero when neither the desktop nor SDL tells.
    static float Of(SDL_Window* window);

    // Xft.dpi read from the text of an X resource database, when it holds a usable value.
    static std::optional<float> XftDpi(std::string_view resources);
};

}  // namespace tessera
