#pragma once

#include <string>

struct SDL_Window;

namespace tessera {

// An SDL window with a GL 3.3 core context current on it. The headless platform makes a tiny
// hidden one on SDL's offscreen driver (Mesa through EGL), so both platforms draw with GL.
class GlWindow {
public:
    struct Options {
        std::string title = "Tessera";
        int width = 540;
        int height = 960;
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
    // Size in the window system's points, and in GPU pixels (larger on HiDPI screens).
    void WindowSize(int& width, int& height) const;
    void DrawableSize(int& width, int& height) const;
    void Swap();

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace tessera
