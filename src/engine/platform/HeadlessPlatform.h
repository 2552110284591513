#pragma once

#include <chrono>
#include <filesystem>
#include <memory>

#include "engine/render/Texture2D.h"
#include "engine/runtime/Callback.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Input.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiRenderer.h"

namespace tessera {

class GlWindow;
class Renderer;

// A platform without a window: frames run with a fixed frame time and the wall clock is a value
// the owner sets, so whole games can be played deterministically in tests and tools. Input is
// scripted by pointer id and screen position. With rendering on, frames are drawn with GL on
// SDL's offscreen driver and the screen can be read back; logic-only runs need no GPU at all.
class HeadlessPlatform {
public:
    struct Options {
        float frameTime = 1.0f / 60.0f;
        std::filesystem::path resourcesRoot;
        std::filesystem::path persistentDataPath;
        UtcTime startTime = UtcTime{std::chrono::hours(24 * 365 * 56)};
        bool render = false;
        int screenWidth = 1080;
        int screenHeight = 1920;
        float dpi = 440.0f;
        // Empty: the whole screen is safe.
        Rect safeArea{};
        int antiAliasing = 4;
    };

    explicit HeadlessPlatform(Options options);
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;
    ~HeadlessPlatform();

    Engine& GetEngine() { return engine_; }
    Scene& GetScene() { return engine_.GetScene(); }

    // Each frame moves the wall clock on by the frame time too. Once Application::Quit was
    // asked for, no further frame runs.
    void RunFrame();
    void RunFrames(int count);
    void RunFor(float seconds);
    // Runs frames until the condition holds or the frame budget is spent; returns the condition.
    template <class Condition>
    bool RunUntil(Condition condition, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !condition(); ++i) {
            RunFrame();
        }
        return condition();
    }

    UtcTime Now() const { return now_; }
    void SetNow(UtcTime now) { now_ = now; }
    void AdvanceClock(std::chrono::milliseconds amount) { now_ += amount; }

    // The application's pause, as a phone sends it: the components hear it and the sound holds.
    void Pause(bool paused);
    void LowMemory() { engine_.LowMemory(); }
    void Shutdown() { engine_.Shutdown(); }

    // Scripted input for the next frame. Positions are screen pixels from the lower-left.
    void PointerDown(int pointerId, Vector2 position) { Input::PointerDown(pointerId, position); }
    void PointerMove(int pointerId, Vector2 position) { Input::PointerMove(pointerId, position); }
    void PointerUp(int pointerId, Vector2 position) { Input::PointerUp(pointerId, position); }
    // Press and release within one frame.
    void PressKey(KeyCode key);
    // Held from the next frame until released (a modifier, or an arrow held down).
    void HoldKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    // The mouse: 0 is the left button, 1 the right, 2 the middle one.
    void MouseMove(Vector2 position);
    void MouseButtonDown(int button, Vector2 position);
    void MouseButtonUp(int button, Vector2 position);
    // A window resized: the screen is this many pixels from the next frame on.
    void ResizeScreen(int width, int height);
    void Scroll(Vector2 position, Vector2 notches);
    // A trackpad pinch with the cursor at the position; spread as Input::Pinch takes it.
    void Pinch(Vector2 position, float spread);
    // Press and release in consecutive frames.
    void Tap(Vector2 position, int pointerId = Input::kMousePointer);
    // Press, move in even steps one frame each, release.
    void Drag(Vector2 from, Vector2 to, int steps, int pointerId = Input::kMousePointer);

    // Raised after each frame with its wall-clock length in milliseconds, the GPU's drawing
    // included, as a player would wait for it. Only listened frames wait for the GPU, so that
    // other runs keep their pace.
    Callback<double> OnFrameTimed;

    bool Renders() const { return renderer_ != nullptr; }
    Renderer* GetRenderer() const { return renderer_.get(); }
    // Frames in which something changed and a new image was drawn.
    int DrawnFrames() const { return drawnFrames_; }
    // The last drawn image; null without rendering.
    std::shared_ptr<Texture2D> CaptureScreen() const;
    bool SaveScreenshot(const std::filesystem::path& file) const;

private:
    void StartRendering();
    void LayoutAndRender();

    Options options_;
    UtcTime now_;
    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<Renderer> renderer_;
    UiRenderer uiRenderer_;
    int drawnFrames_ = 0;
    Engine engine_;
};

}  // namespace tessera
