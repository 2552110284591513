#include "engine/platform/DesktopDpi.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include "engine/runtime/StdCompat.h"

namespace tessera {

namespace {
// Values outside this range are typing errors in a resource file, not a display.
constexpr float kLowestDpi = 48.0f;
constexpr float kHighestDpi = 960.0f;
#if defined(__EMSCRIPTEN__)
constexpr float kCssPixelsPerInch = 96.0f;
#endif

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::optional<float> X11ResourceDpi([[maybe_unused]] SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        if (const char* resources = XResourceManagerString(info.info.x11.display)) {
            return DesktopDpi::XftDpi(resources);
        }
    }
#endif
    return std::nullopt;
}
}  // namespace

float DesktopDpi::Of(SDL_Window* window) {
    if (const std::optional<float> desktop = X11ResourceDpi(window)) {
        return *desktop;
    }
#if defined(__EMSCRIPTEN__)
    // A CSS pixel is a point of 1/96 inch by definition; SDL's figure already holds the
    // device's pixel ratio, which the platform multiplies in itself.
    return kCssPixelsPerInch;
#else
    float dpi = 0;
    if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) != 0 || !(dpi > 0)) {
        return 0;
    }
    return dpi;
#endif
}

std::optional<float> DesktopDpi::XftDpi(std::string_view resources) {
    constexpr std::string_view kName = "Xft.dpi:";
    std::optional<float> found;
    while (!resources.empty()) {
        const auto end = resources.find('\n');
        const std::string_view line = Trimmed(resources.substr(0, end));
        resources = end == std::string_view::npos ? std::string_view{} : resources.substr(end + 1);
        if (line.substr(0, kName.size()) != kName) {
            continue;
        }
        const std::string_view value = Trimmed(line.substr(kName.size()));
        float dpi = 0;
        const auto [rest, error] =
            compat::FromChars(value.data(), value.data() + value.size(), dpi);
        // The last entry wins, as in the resource database itself.
        if (error == std::errc{} && rest == value.data() + value.size() && dpi >= kLowestDpi &&
            dpi <= kHighestDpi) {
            found = dpi;
        }
    }
    return found;
}

}  // namespace tessera
