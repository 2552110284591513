#include "engine/platform/GlWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/DesktopDpi.h"
#include "engine/platform/X11WindowSize.h"
#include "engine/render/GpuContext.h"
#include "engine/runtime/Log.h"

namespace tessera {

namespace {
constexpr float kPointsPerInch = 96.0f;
// A display that reports a size of a few millimetres must not give a window of many screens.
constexpr float kLargestDisplayScale = 4.0f;

// The display's scale where the window system leaves scaling to the program: the desktop's DPI
// over 96, in quarter steps, from 1 to 4.
float DisplayScale(SDL_Window* window) {
    const float dpi = DesktopDpi::Of(window);
    if (!(dpi > 0)) {
        return 1.0f;
    }
    return std::clamp(std::round(dpi / kPointsPerInch * 4.0f) / 4.0f, 1.0f, kLargestDisplayScale);
}

// A remembered position is used only while some display still shows the window's top-left
// corner; a monitor unplugged since must not leave the window out of sight.
bool OnSomeDisplay(WindowState::Position position) {
    const SDL_Point corner{position.x, position.y};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayUsableBounds(i, &bounds) == 0 && SDL_PointInRect(&corner, &bounds)) {
            return true;
        }
    }
    return false;
}
}  // namespace

GlWindow::GlWindow(const Options& options) {
    if (options.offscreen) {
        // Golden images are made with one backend; the environment must not pick another.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("[GlWindow] SDL video could not start: ") + SDL_GetError());
        return;
    }
#if defined(__EMSCRIPTEN__)
    // WebGL 2, which is OpenGL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    // Hidden until it has its final size, so it does not jump on screen.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (options.resizable && !options.offscreen) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window_) {
        Log::Error(std::string("[GlWindow] No window: ") + SDL_GetError());
        return;
    }
    if (!options.offscreen) {
#if !defined(__EMSCRIPTEN__)
        // In the browser the page's style sizes the canvas, and SDL follows it.
        Place(options);
#endif
        SDL_ShowWindow(window_);
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        Log::Error(std::string("[GlWindow] No GL 3.3 core context: ") + SDL_GetError());
        return;
    }
    SDL_GL_MakeCurrent(window_, context_);
    SDL_GL_SetSwapInterval(options.vsync && !options.offscreen ? 1 : 0);
    GpuContext::Begin();
}

GlWindow::~GlWindow() {
    if (context_) {
        GpuContext::End();
        SDL_GL_DeleteContext(context_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// X11 has no points apart from pixels: the server's size is both.
void GlWindow::WindowSize(int& width, int& height) const {
    SDL_GetWindowSize(window_, &width, &height);
    if (const auto real = X11WindowSize::Of(window_)) {
        width = real->width;
        height = real->height;
    }
}

void GlWindow::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
    if (const auto real = X11WindowSize::Of(window_)) {
        width = real->width;
        height = real->height;
    }
}

void GlWindow::Place(const Options& options) {
    int width = 0;
    int height = 0;
    int drawableWidth = 0;
    SDL_GetWindowSize(window_, &width, nullptr);
    SDL_GL_GetDrawableSize(window_, &drawableWidth, &height);
    if (width == drawableWidth) {
        unitsPerPoint_ = DisplayScale(window_);
    }
    const SDL_Point size =
        FittingSize(static_cast<int>(std::lround(options.width * unitsPerPoint_)),
                    static_cast<int>(std::lround(options.height * unitsPerPoint_)));
    SDL_SetWindowSize(window_, size.x, size.y);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    if (options.position && OnSomeDisplay(*options.position)) {
        SDL_SetWindowPosition(window_, options.position->x, options.position->y);
    }
    if (options.fullscreen) {
        SetFullscreen(true);
    }
}

// A window remembered from a larger monitor, or doubled for a HiDPI one, is kept inside the
// display's usable area.
SDL_Point GlWindow::FittingSize(int width, int height) const {
    SDL_Rect usable;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        return {width, height};
    }
    return {std::min(width, usable.w), std::min(height, usable.h)};
}

bool GlWindow::IsFullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

// The desktop's own mode: no mode switch, the game simply fills the screen.
void GlWindow::SetFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("[GlWindow] Full screen could not be changed: ") + SDL_GetError());
    }
}

void GlWindow::Swap() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace tessera
