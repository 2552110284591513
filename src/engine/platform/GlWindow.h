#pragma once

#include <string>

#include "engine/platform/WindowState.h"

struct SDL_Window;
struct SDL_Point;

namespace tessera {

// An SDL window with a GL 3.3 core context current on it. The headless platform makes a tiny
// hidden one on SDL's offscreen driver (Mesa through EGL), so both platforms draw with GL.
class GlWindow {
public:
    struct Options {
        std::string title = "Tessera";
        // Points; see UnitsPerPoint.
        int width = 540;
        int height = 960;
        std::optional<WindowState::Position> position;
        bool fullscreen = false;
        bool offscreen = false;
        bool resizable = true;
        bool vsync = true;
    };

    explicit GlWindow(const Options& options);
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;
    ~GlWindow();

    bool Ready() const { return context_ != nullptr; }
    SDL_Window* Native() const { return window_; }
    // Size in the window system's points, and in GPU pixels (larger on HiDPI screens): the size
    // the window has, which on X11 is asked of the server (see X11WindowSize).
    void WindowSize(int& width, int& height) const;
    void DrawableSize(int& width, int& height) const;
    // Window-system units per point. Where the system scales windows itself (macOS, Wayland)
    // its units are points and this is 1; on X11 they are pixels, so a window on a display of
    // 192 DPI is opened at twice the pixels and this is 2.
    float UnitsPerPoint() const { return unitsPerPoint_; }
    bool IsFullscreen() const;
    void SetFullscreen(bool fullscreen);
    void Swap();

private:
    void Place(const Options& options);
    SDL_Point FittingSize(int width, int height) const;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    float unitsPerPoint_ = 1.0f;
};

}  // namespace tessera
