#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/WindowState.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Vector2.h"
#include "engine/ui/UiRenderer.h"

union SDL_Event;
struct SDL_Cursor;

namespace tessera {

class GlWindow;
class Renderer;

// The desktop platform: a resizable, HiDPI-aware window (portrait 540 x 960 points by
// default), mouse as pointer 0 and each touch finger as its own pointer, Escape as the back
// key, F11 for full screen. It pauses the game and its sound while minimised or out of focus,
// and shows the last image for frames in which nothing changed instead of drawing them again.
//
// Touch and mouse never count twice: SDL copies the first finger of a touch screen into mouse
// events (marked SDL_TOUCH_MOUSEID), which are dropped because the finger arrives as its own
// pointer; the opposite copy, mouse into touch, is turned off.
class SdlPlatform {
public:
    struct Options {
        std::string title = "Tessera";
        int width = 540;
        int height = 960;
        std::filesystem::path resourcesRoot;
        std::filesystem::path persistentDataPath;
        int antiAliasing = 4;
        bool vsync = true;
        // Absent: centred.
        std::optional<WindowState::Position> position;
        bool fullscreen = false;
    };

    explicit SdlPlatform(Options options);
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;
    ~SdlPlatform();

    bool Ready() const { return renderer_ != nullptr; }
    Engine& GetEngine() { return engine_; }
    Scene& GetScene() { return engine_.GetScene(); }

    // Runs until the window closes or the game quits; a positive frame limit stops earlier.
    int Run(int maxFrames = 0);
    // One frame, for a host that runs the frame loop itself and paces it (the browser): events,
    // then the game's frame unless the window is hidden. It never waits.
    void RunFrame();
    // The window as it is now, to be opened the same way next time.
    WindowState CurrentWindowState() const;

    // A message box of the desktop for a start that cannot go on, shown without a window of
    // the game's own; false when the desktop cannot show one.
    static bool ShowError(const std::string& title, const std::string& message);

private:
    void Step();
    void PollEvents();
    void Handle(const SDL_Event& event);
    void HandleWindowEvent(const SDL_Event& event);
    void HandleDroppedFile(const SDL_Event& event);
    void HandleKey(const SDL_Event& event);
    void UpdatePause();
    void UpdateScreenSize();
    void RememberWindowedPlacement();
    void ToggleFullscreen();
    void ShowCursorShape();
    Vector2 ToScreen(int x, int y) const;
    int PointerIdForFinger(long long finger, bool create);

    Options options_;
    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<Renderer> renderer_;
    UiRenderer uiRenderer_;
    bool minimized_ = false;
    bool focusLost_ = false;
    bool exposed_ = true;
    bool drewThisFrame_ = false;
    float pointsToPixels_ = 1.0f;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
    std::map<long long, int> fingers_;
    // The size and place of the window out of full screen.
    WindowState windowed_;
    using CursorHandle = std::unique_ptr<SDL_Cursor, void (*)(SDL_Cursor*)>;
    CursorHandle arrowCursor_;
    CursorHandle handCursor_;
    int shownCursor_ = -1;
    unsigned long long lastCounter_ = 0;
    Engine engine_;
};

}  // namespace tessera
