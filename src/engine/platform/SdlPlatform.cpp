/*
 * Joins SDL's window, events and clock to the engine. Each frame first drains the event queue into
 * Input, Application and the window flags, then steps the engine by the measured time; the engine
 * calls back for input, for layout and drawing, and for presenting. The present callback swaps
 * only when a new image was drawn or the window needs its picture again. UpdateScreenSize keeps
 * the drawable size and the scale that pointer positions are converted with, so it has to run
 * whenever the window's size changes. The minimized and focus flags together decide the pause.
 */
#include "engine/platform/SdlPlatform.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/audio/AudioAssetLoaders.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/platform/DesktopDpi.h"
#include "engine/platform/GlWindow.h"
#include "engine/render/RenderAssetLoaders.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Cursor.h"
#include "engine/ui/Display.h"
#include "engine/ui/Input.h"
#include "engine/ui/UiSystem.h"

namespace tessera {

namespace {
// Seconds. The most time one frame may pass to the engine, however long the program was held up.
constexpr float kLongestFrame = 0.1f;
// About 60 frames a second while nothing changes: 1000 / 16 is 62.5.
constexpr Uint32 kIdleFrameMilliseconds = 16;

// The digits 1 to 9, on the main keys or the keypad.
std::optional<KeyCode> ToDigitKey(SDL_Keycode key) {
    int digit = 0;
    if (key >= SDLK_1 && key <= SDLK_9) {
        digit = key - SDLK_1;
    } else if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
        digit = key - SDLK_KP_1;
    } else {
        return std::nullopt;
    }
    // Needs the KeyCode digits to stay declared in a row: keypad 3 gives digit 2, the second value
    // after Alpha1.
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + digit);
}

// Takes SDL's keycode, which follows the keyboard layout and not the key's place. Keys the game
// has no use for give nothing, and HandleKey drops them.
std::optional<KeyCode> ToKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        // Android's back button.
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        case SDLK_BACKQUOTE:
            return KeyCode::BackQuote;
        case SDLK_F11:
            return KeyCode::F11;
        case SDLK_F12:
            return KeyCode::F12;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return KeyCode::Control;
        // The keycode does not change with Shift, so on a US keyboard the plus key arrives as
        // equals.
        case SDLK_PLUS:
        case SDLK_EQUALS:
        case SDLK_KP_PLUS:
            return KeyCode::Plus;
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            return KeyCode::Minus;
        case SDLK_LEFTBRACKET:
            return KeyCode::LeftBracket;
        case SDLK_RIGHTBRACKET:
            return KeyCode::RightBracket;
        case SDLK_h:
            return KeyCode::H;
        default:
            return ToDigitKey(key);
    }
}

// Keys whose held repeats are presses of their own: stepping the zoom or the palette.
bool Repeats(KeyCode key) {
    switch (key) {
        case KeyCode::Plus:
        case KeyCode::Minus:
        case KeyCode::LeftBracket:
        case KeyCode::RightBracket:
            return true;
        default:
            return false;
    }
}

// Trackpads report fingers in the pad's own coordinates, not the screen's: they are no pointers,
// only their pinch is used.
bool IsScreenTouch(SDL_TouchID device) {
    return SDL_GetTouchDeviceType(device) == SDL_TOUCH_DEVICE_DIRECT;
}

// SDL counts mouse buttons from 1 (left), 2 (middle), 3 (right); the game counts 0, 2, 1.
int ToButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        default:
            // The middle button, and any side button beyond the first three, count as 2.
            return 2;
    }
}
}  // namespace

// The box has no parent window, so it can be shown even when no window could be opened. False
// means the message was not shown and has to be told some other way.
bool SdlPlatform::ShowError(const std::string& title, const std::string& message) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(),
                                    nullptr) == 0;
}

// The cursors start null but with their deleter, which a unique_ptr with a function pointer
// deleter must be given. When the window fails, the constructor returns early with no renderer and
// no callbacks hooked, so callers must check Ready before running frames, as Run does.
SdlPlatform::SdlPlatform(Options options)
    : options_(std::move(options)),
      arrowCursor_(nullptr, SDL_FreeCursor),
      handCursor_(nullptr, SDL_FreeCursor) {
    // Stops SDL from making touch events out of the mouse, which would report each click twice. It
    // is set before the window starts SDL's video.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    RenderAssetLoaders::Register();
    AudioAssetLoaders::Register();
    // Without a device the headless backend stays: sources still run their course, silently.
    AudioDevice::Install(MixerAudioBackend::Open());
    if (!options_.resourcesRoot.empty()) {
        Resources::SetRoot(options_.resourcesRoot);
    }
    if (!options_.persistentDataPath.empty()) {
        Application::SetPersistentDataPath(options_.persistentDataPath);
    }
    Application::SetUrlOpener([](const std::string& url) { SDL_OpenURL(url.c_str()); });
    window_ = std::make_unique<GlWindow>(GlWindow::Options{.title = options_.title,
                                                           .width = options_.width,
                                                           .height = options_.height,
                                                           .position = options_.position,
                                                           .fullscreen = options_.fullscreen,
                                                           .vsync = options_.vsync});
    if (!window_->Ready()) {
        Log::Error("[SdlPlatform] The window could not be opened");
        return;
    }
    // The requested placement is the fallback for a start in full screen. A window that opened
    // normally replaces it with what it really got, which may be smaller or centred.
    windowed_ = {.width = options_.width, .height = options_.height, .position = options_.position};
    if (!window_->IsFullscreen()) {
        RememberWindowedPlacement();
    }
    // System cursors need SDL's video, which the window has started by now. Either may come back
    // null; ShowCursorShape copes with that.
    arrowCursor_.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW));
    handCursor_.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND));
    renderer_ =
        std::make_unique<Renderer>(Renderer::Options{.antiAliasing = options_.antiAliasing});
    UpdateScreenSize();
    engine_.OnInput += [] {
        Input::BeginFrame();
        UiSystem::ProcessInput();
    };
    engine_.OnLayoutAndRender += [this] {
        UiSystem::UpdateLayout();
        drewThisFrame_ = uiRenderer_.RenderScreen(*renderer_, false);
    };
    engine_.OnPresent += [this] {
        ShowCursorShape();
        // A resized or uncovered window needs its picture again even if nothing in it changed, so
        // the last image is presented without being redrawn. Otherwise the swap is skipped and the
        // window keeps what it shows.
        if (drewThisFrame_ || exposed_) {
            renderer_->PresentToWindow(drawableWidth_, drawableHeight_);
            window_->Swap();
            exposed_ = false;
        }
    };
}

// The engine goes first, while sound and GL are still there for its components. The cursors and
// the renderer must go before the window, whose destructor deletes the GL context and quits SDL's
// video.
SdlPlatform::~SdlPlatform() {
    engine_.Shutdown();
    arrowCursor_.reset();
    handCursor_.reset();
    AudioDevice::Reset();
    renderer_.reset();
    window_.reset();
}

void SdlPlatform::UpdateScreenSize() {
    int width = 0;
    int height = 0;
    window_->WindowSize(width, height);
    window_->DrawableSize(drawableWidth_, drawableHeight_);
    // A window 540 points wide with a drawable of 1080 pixels gives 2; where both sizes are the
    // same it is 1. A width of 0 would divide by zero, so it counts as 1.
    pointsToPixels_ = width > 0 ? static_cast<float>(drawableWidth_) / width : 1.0f;
    Display::SetSize(drawableWidth_, drawableHeight_);
    // When the DPI is unknown, Display keeps the value it had.
    if (const float dpi = DesktopDpi::Of(window_->Native()); dpi > 0) {
        Display::SetDpi(dpi * pointsToPixels_);
    }
    exposed_ = true;
}

// Call it only while the window is not full screen, or the screen's size would be remembered as
// the window's.
void SdlPlatform::RememberWindowedPlacement() {
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
    window_->WindowSize(width, height);
    SDL_GetWindowPosition(window_->Native(), &x, &y);
    // Undoes the scaling GlWindow applies when it opens. At 2 units per point a window 1080 units
    // wide is kept as 540 and opens at 1080 again; kept as 1080 it would double at the next start.
    // The position is not scaled on opening, so it is kept as it is.
    const float units = window_->UnitsPerPoint();
    windowed_.width = static_cast<int>(std::lround(width / units));
    windowed_.height = static_cast<int>(std::lround(height / units));
    windowed_.position = WindowState::Position{x, y};
}

// In full screen the size and position are still the last windowed ones, so a game closed there
// can open at its old size later.
WindowState SdlPlatform::CurrentWindowState() const {
    WindowState state = windowed_;
    state.fullscreen = window_ && window_->IsFullscreen();
    return state;
}

// The placement is taken before the switch, because afterwards the window has the screen's size.
void SdlPlatform::ToggleFullscreen() {
    if (!window_->IsFullscreen()) {
        RememberWindowedPlacement();
    }
    window_->SetFullscreen(!window_->IsFullscreen());
}

void SdlPlatform::ShowCursorShape() {
    const int wanted = static_cast<int>(Cursor::Shape());
    if (wanted == shownCursor_) {
        return;
    }
    SDL_Cursor* cursor =
        Cursor::Shape() == CursorShape::Hand ? handCursor_.get() : arrowCursor_.get();
    if (cursor) {
        SDL_SetCursor(cursor);
    }
    // Noted even when the cursor is null, so a shape the system lacks is not tried again every
    // frame.
    shownCursor_ = wanted;
}

// SDL counts window units from the top, the game pixels from the bottom. At scale 2 and a height
// of 1920, the point (10, 20) becomes (20, 1880).
Vector2 SdlPlatform::ToScreen(int x, int y) const {
    return {x * pointsToPixels_, drawableHeight_ - y * pointsToPixels_};
}

// SDL's finger ids can be any number, so each finger down gets a small pointer id until it lifts.
// With fingers 1 and 2 down, lifting the first gives 1 to the next finger. Without `create` an
// unknown finger gives -1, and its event is ignored.
int SdlPlatform::PointerIdForFinger(long long finger, bool create) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) {
        return it->second;
    }
    if (!create) {
        return -1;
    }
    // Touch pointers count from 1, the lowest free id, so the mouse keeps 0.
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [id](const auto& entry) { return entry.second == id; })) {
        ++id;
    }
    fingers_[finger] = id;
    return id;
}

void SdlPlatform::HandleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            minimized_ = true;
            UpdatePause();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            minimized_ = false;
            UpdatePause();
            exposed_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focusLost_ = true;
            UpdatePause();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focusLost_ = false;
            UpdatePause();
            break;
        // Sent for changes made by the program as well as by the user, so entering and leaving
        // full screen also update the screen size here.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateScreenSize();
            if (!window_->IsFullscreen()) {
                RememberWindowedPlacement();
            }
            break;
        case SDL_WINDOWEVENT_MOVED:
            if (!window_->IsFullscreen()) {
                RememberWindowedPlacement();
            }
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            exposed_ = true;
            break;
        default:
            break;
    }
}

// Call it after either flag changes. The flags are kept apart so that a window restored without
// focus stays paused. Losing focus pauses the engine but frames still run; only a minimized window
// stops them.
void SdlPlatform::UpdatePause() {
    // On the desktop a window in the background is what an app in the background is on a phone.
    const bool paused = minimized_ || focusLost_;
    engine_.Pause(paused);
    AudioDevice::SetPaused(paused);
}

void SdlPlatform::HandleDroppedFile(const SDL_Event& event) {
    // SDL hands over the path's memory with the event.
    std::unique_ptr<char, decltype(&SDL_free)> file(event.drop.file, SDL_free);
    if (file) {
        Application::OnFileDropped()(std::filesystem::path(file.get()));
    }
}

void SdlPlatform::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            Application::Quit();
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event);
            break;
        case SDL_APP_LOWMEMORY:
            engine_.LowMemory();
            break;
        case SDL_DROPFILE:
            HandleDroppedFile(event);
            break;
        case SDL_MOUSEMOTION:
            // SDL also makes mouse events out of touches. They are dropped here and for the
            // buttons below, since the same fingers arrive as finger events.
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                Input::PointerMove(Input::kMousePointer, ToScreen(event.motion.x, event.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) {
                break;
            }
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            const int button = ToButton(event.button.button);
            down ? Input::MouseButtonDown(button) : Input::MouseButtonUp(button);
            if (button == 0) {
                const Vector2 position = ToScreen(event.button.x, event.button.y);
                down ? Input::PointerDown(Input::kMousePointer, position)
                     : Input::PointerUp(Input::kMousePointer, position);
            }
            break;
        }
        case SDL_MOUSEWHEEL: {
            // With reversed ("natural") scrolling SDL hands over the values negated; this turns
            // them back, so the game sees one direction whatever the setting.
            const float direction = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Input::Scroll({event.wheel.preciseX * direction, event.wheel.preciseY * direction});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID ||
                !IsScreenTouch(event.tfinger.touchId)) {
                break;
            }
            // Finger positions run from 0 to 1 with y from the top: y 0.25 on a screen 1920 pixels
            // high is 1440 from the bottom.
            const Vector2 position{event.tfinger.x * drawableWidth_,
                                   (1.0f - event.tfinger.y) * drawableHeight_};
            // Only a finger going down may take a new id; a move or a lift whose start was not
            // seen is left out.
            const int id = PointerIdForFinger(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (id < 0) {
                break;
            }
            if (event.type == SDL_FINGERDOWN) {
                Input::PointerDown(id, position);
            } else if (event.type == SDL_FINGERMOTION) {
                Input::PointerMove(id, position);
            } else {
                Input::PointerUp(id, position);
                // Frees the id for the next finger, and so must follow the PointerUp that still
                // uses it.
                fingers_.erase(event.tfinger.fingerId);
            }
            break;
        }
        case SDL_MULTIGESTURE:
            // On a touch screen the two fingers are pointers already, so their pinch is not sent
            // as well.
            if (!IsScreenTouch(event.mgesture.touchId)) {
                Input::Pinch(event.mgesture.dDist);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(event);
            break;
        default:
            break;
    }
}

void SdlPlatform::HandleKey(const SDL_Event& event) {
    const auto key = ToKey(event.key.keysym.sym);
    // F11 is not among the repeating keys, so holding it switches full screen once instead of
    // flickering.
    if (!key || (event.key.repeat && !Repeats(*key))) {
        return;
    }
    if (event.type == SDL_KEYUP) {
        Input::KeyUp(*key);
        return;
    }
    // Full screen belongs to the window, not to the game: it works on every screen and popup.
    if (*key == KeyCode::F11) {
        ToggleFullscreen();
    }
    // F11 is passed on to the game too, after the window has switched.
    Input::KeyDown(*key);
}

void SdlPlatform::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        Handle(event);
    }
}

void SdlPlatform::Step() {
    const Uint64 now = SDL_GetPerformanceCounter();
    // A counter of 0 means there is no frame to measure from, at the start or after the window was
    // minimized; a normal sixtieth of a second stands in.
    const float elapsed = lastCounter_ == 0 ? 1.0f / 60.0f
                                            : static_cast<float>(now - lastCounter_) /
                                                  static_cast<float>(SDL_GetPerformanceFrequency());
    lastCounter_ = now;
    // After a stall of 3 seconds the engine moves on by 0.1, so nothing leaps ahead. The rest of
    // the time is dropped, not caught up.
    engine_.RunFrame(std::min(elapsed, kLongestFrame));
}

// Runs one frame without the idle delay that Run adds. Clearing the counter keeps the time spent
// minimized out of the next frame.
void SdlPlatform::RunFrame() {
    PollEvents();
    if (minimized_) {
        lastCounter_ = 0;
        return;
    }
    Step();
}

// Returns 1 when the window never opened, else 0 after a quit or maxFrames frames; 0 or less means
// no limit. Passes while minimized do not count as frames, so a limited run waits until the window
// is back.
int SdlPlatform::Run(int maxFrames) {
    if (!Ready()) {
        return 1;
    }
    for (int frame = 0; !Application::IsQuitRequested() && (maxFrames <= 0 || frame < maxFrames);) {
        PollEvents();
        if (minimized_) {
            // Sleeps until an event comes or 100 ms pass. Given no event to fill, SDL leaves it in
            // the queue, and the next PollEvents handles it.
            SDL_WaitEventTimeout(nullptr, 100);
            lastCounter_ = 0;
            continue;
        }
        Step();
        if (!drewThisFrame_) {
            // Nothing new was drawn, so vsync did not pace this frame; do not spin.
            SDL_Delay(kIdleFrameMilliseconds);
        }
        ++frame;
    }
    return 0;
}

}  // namespace tessera
