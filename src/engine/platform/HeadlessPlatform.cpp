/*
 * Plays the engine frame by frame with scripted input and a clock of its own. The constructor
 * clears the process-wide state, applies the options and hooks two engine callbacks, one for input
 * and one for layout and drawing. The input methods only feed Input, so nothing reacts until
 * RunFrame moves the clock and runs the engine; Tap and Drag run the frames they need themselves.
 * Without a renderer the same path runs and just skips the drawing. Input, Display, Time and the
 * rest are shared by the whole process, so two of these platforms must not be alive at once.
 */
#include "engine/platform/HeadlessPlatform.h"

#include "engine/audio/AudioAssetLoaders.h"
#include "engine/audio/AudioDevice.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/GlWindow.h"
#include "engine/render/Gl.h"
#include "engine/render/RenderAssetLoaders.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/FileWriter.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Resources.h"
#include "engine/ui/Cursor.h"
#include "engine/ui/Display.h"
#include "engine/ui/UiSystem.h"

namespace tessera {

namespace {
// Called from the initializer of options_, the first member declared, so the resets are over
// before uiRenderer_ and engine_ are constructed. Moving options_ down in the class would change
// that.
HeadlessPlatform::Options Prepared(HeadlessPlatform::Options options) {
    // Global state of the previous run must not leak into this one.
    Time::Reset();
    Application::Reset();
    Resources::Reset();
    Input::Reset();
    Display::Reset();
    Cursor::Reset();
    AudioDevice::Reset();
    RenderAssetLoaders::Register();
    AudioAssetLoaders::Register();
    // An empty path is skipped here and below, so what the resets left stays in force.
    if (!options.resourcesRoot.empty()) {
        Resources::SetRoot(options.resourcesRoot);
    }
    if (!options.persistentDataPath.empty()) {
        Application::SetPersistentDataPath(options.persistentDataPath);
    }
    Display::SetSize(options.screenWidth, options.screenHeight);
    Display::SetDpi(options.dpi);
    Display::SetSafeArea(options.safeArea);
    return options;
}
}  // namespace

// The argument is moved from in the initializer list, so the body must read options_. now_ takes
// its start time from options_ and has to stay declared after it.
HeadlessPlatform::HeadlessPlatform(Options options)
    : options_(Prepared(std::move(options))), now_(options_.startTime) {
    // Reads now_ on each call, so SetNow and AdvanceClock take effect at once, even between
    // frames. It holds `this`, and the destructor must take it out again.
    Time::SetUtcSource([this] { return now_; });
    WebRequest::SetLoopbackOnly(true);
    if (options_.render) {
        StartRendering();
    }
    engine_.OnInput += [] {
        Input::BeginFrame();
        UiSystem::ProcessInput();
    };
    engine_.OnLayoutAndRender += [this] { LayoutAndRender(); };
}

// The engine shuts down first, while the clock, the renderer and the GL context still exist for
// whatever its components do on the way out. The renderer goes before the window that owns its
// context.
HeadlessPlatform::~HeadlessPlatform() {
    engine_.Shutdown();
    Time::SetUtcSource({});
    renderer_.reset();
    window_.reset();
}

void HeadlessPlatform::Pause(bool paused) {
    engine_.Pause(paused);
    AudioDevice::SetPaused(paused);
}

// The 16 by 16 window only carries the GL context; the image has the screen size from the options.
// When there is no context renderer_ stays null and the frames go on without drawing, so callers
// that need pictures ask Renders() first.
void HeadlessPlatform::StartRendering() {
    window_ =
        std::make_unique<GlWindow>(GlWindow::Options{.width = 16, .height = 16, .offscreen = true});
    if (!window_->Ready()) {
        Log::Error("[HeadlessPlatform] Rendering is off: no GL context on the offscreen driver");
        window_.reset();
        return;
    }
    renderer_ =
        std::make_unique<Renderer>(Renderer::Options{.antiAliasing = options_.antiAliasing});
    renderer_->ResizeScreen(options_.screenWidth, options_.screenHeight);
}

// Layout runs without a renderer too, so logic-only runs have their elements in place.
// RenderScreen returns false when no new image was drawn, and such frames are not counted.
void HeadlessPlatform::LayoutAndRender() {
    UiSystem::UpdateLayout();
    if (renderer_ && uiRenderer_.RenderScreen(*renderer_, false)) {
        ++drawnFrames_;
    }
}

void HeadlessPlatform::RunFrame() {
    // As in the desktop loop, a quit ends the run after the frame that asked for it; the destroy
    // path then runs when the platform shuts down.
    if (Application::IsQuitRequested()) {
        return;
    }
    // The clock moves before the engine runs, so the frame already sees its new time. The cast
    // cuts off whatever is finer than a clock tick.
    now_ += std::chrono::duration_cast<UtcClock::duration>(
        std::chrono::duration<double>(options_.frameTime));
    const auto start = std::chrono::steady_clock::now();
    engine_.RunFrame(options_.frameTime);
    if (OnFrameTimed) {
        if (renderer_) {
            // GL only queues its commands; without this wait the measured time would end when they
            // were handed over, not when they were drawn.
            glFinish();
        }
        OnFrameTimed(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
}

void HeadlessPlatform::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        RunFrame();
    }
}

// Rounds to the nearest whole number of frames. At 1/60 s, 0.02 s is 1.2 frames and runs 1, while
// 0.005 s is 0.3 and runs none.
void HeadlessPlatform::RunFor(float seconds) {
    const int frames = static_cast<int>(seconds / options_.frameTime + 0.5f);
    RunFrames(frames);
}

void HeadlessPlatform::PressKey(KeyCode key) {
    Input::KeyDown(key);
    Input::KeyUp(key);
}

void HeadlessPlatform::HoldKey(KeyCode key) {
    Input::KeyDown(key);
}

void HeadlessPlatform::ReleaseKey(KeyCode key) {
    Input::KeyUp(key);
}

void HeadlessPlatform::MouseMove(Vector2 position) {
    Input::PointerMove(Input::kMousePointer, position);
}

// As on the desktop: every button is a mouse button, and the left one is pointer 0 as well.
void HeadlessPlatform::MouseButtonDown(int button, Vector2 position) {
    Input::MouseButtonDown(button);
    // Another button only moves pointer 0 to the position, so a right click never presses it.
    button == 0 ? Input::PointerDown(Input::kMousePointer, position)
                : Input::PointerMove(Input::kMousePointer, position);
}

void HeadlessPlatform::MouseButtonUp(int button, Vector2 position) {
    Input::MouseButtonUp(button);
    button == 0 ? Input::PointerUp(Input::kMousePointer, position)
                : Input::PointerMove(Input::kMousePointer, position);
}

// options_ keeps the size as well because CaptureScreen reads that many pixels. Run a frame before
// capturing, since the image is drawn only there.
void HeadlessPlatform::ResizeScreen(int width, int height) {
    options_.screenWidth = width;
    options_.screenHeight = height;
    Display::SetSize(width, height);
}

// Input::Scroll takes no position, so the pointer is moved there first; Pinch does the same.
void HeadlessPlatform::Scroll(Vector2 position, Vector2 notches) {
    Input::PointerMove(Input::kMousePointer, position);
    Input::Scroll(notches);
}

void HeadlessPlatform::Pinch(Vector2 position, float spread) {
    Input::PointerMove(Input::kMousePointer, position);
    Input::Pinch(spread);
}

void HeadlessPlatform::Tap(Vector2 position, int pointerId) {
    PointerDown(pointerId, position);
    RunFrame();
    PointerUp(pointerId, position);
    RunFrame();
}

// Takes steps + 2 frames. From x 0 to 100 in 4 steps the pointer is pressed at 0, moves to 25, 50,
// 75 and 100, and is released at 100. With 0 steps the loop and its division are skipped, leaving
// a press and a release.
void HeadlessPlatform::Drag(Vector2 from, Vector2 to, int steps, int pointerId) {
    PointerDown(pointerId, from);
    RunFrame();
    for (int i = 1; i <= steps; ++i) {
        PointerMove(pointerId, Vector2::Lerp(from, to, static_cast<float>(i) / steps));
        RunFrame();
    }
    PointerUp(pointerId, to);
    RunFrame();
}

std::shared_ptr<Texture2D> HeadlessPlatform::CaptureScreen() const {
    if (!renderer_) {
        Log::Error("[HeadlessPlatform] CaptureScreen needs rendering turned on");
        return nullptr;
    }
    // With no render texture active the pixels come from the screen. The earlier target is put
    // back afterwards, so a capture does not redirect drawing that is under way.
    RenderTexture* previous = RenderTexture::Active();
    RenderTexture::SetActive(nullptr);
    auto texture = std::make_shared<Texture2D>(options_.screenWidth, options_.screenHeight,
                                               TextureFormat::RGB24, "screen");
    texture->ReadPixels({0, 0, options_.screenWidth, options_.screenHeight}, 0, 0);
    texture->Apply();
    RenderTexture::SetActive(previous);
    return texture;
}

bool HeadlessPlatform::SaveScreenshot(const std::filesystem::path& file) const {
    auto texture = CaptureScreen();
    if (!texture) {
        return false;
    }
    const auto png = texture->EncodeToPNG();
    // A mistyped folder is the caller's mistake to mend, not one to make.
    std::error_code missing;
    // A bare file name has no parent and goes to the current folder. The error code keeps
    // is_directory from throwing; a failed look counts as a missing folder.
    if (file.has_parent_path() && !std::filesystem::is_directory(file.parent_path(), missing)) {
        Log::Error("[HeadlessPlatform] Cannot write " + file.string());
        return false;
    }
    const FileWriteResult written = FileWriter::Replace(file, png);
    if (!written.Written()) {
        Log::Error("[HeadlessPlatform] Cannot write " + file.string() + ": " + written.failure);
    }
    return written.Written();
}

}  // namespace tessera
