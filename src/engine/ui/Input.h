#pragma once

#include <set>
#include <vector>

#include "engine/runtime/Vector2.h"

namespace tessera {

enum class KeyCode {
    Escape,
    Return,
    Backspace,
    Tab,
    Space,
    Left,
    Right,
    Up,
    Down,
    BackQuote,
    F11,
    F12,
    // Either Control key.
    Control,
    // "+" on the main keys (with or without Shift, as "=" shares its key) or the keypad.
    Plus,
    Minus,
    LeftBracket,
    RightBracket,
    H,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
};

enum class TouchPhase { Began, Moved, Stationary, Ended };

// A pointer pressed during the frame. The mouse counts as one while its button is held, as
// phones' touch emulation does, so gesture code reads touches alone.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

struct PointerInput {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Down;
    int pointerId = 0;
    Vector2 position;
};

// The input of the current frame. Platforms record what happened since the last frame; the
// frame begins by making that the frame's input. Positions are screen pixels, origin at the
// lower-left corner. The mouse is pointer 0; every touch finger has its own id.
class Input {
public:
    static constexpr int kMousePointer = 0;

    // Platform side.
    static void PointerDown(int pointerId, Vector2 position);
    static void PointerMove(int pointerId, Vector2 position);
    static void PointerUp(int pointerId, Vector2 position);
    static void MouseButtonDown(int button);
    static void MouseButtonUp(int button);
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    // Wheel notches; positive y scrolls away from the user.
    static void Scroll(Vector2 notches);
    // Trackpad pinch: the change of the fingers' spread as a fraction of the pad's diagonal,
    // positive when they move apart. It happens at the mouse position.
    static void Pinch(float spread);
    static void BeginFrame();
    static void Reset();

    // Game side.
    static const std::vector<PointerInput>& PointerEvents() { return frame_.pointers; }
    static bool GetKeyDown(KeyCode key) { return frame_.keysDown.contains(key); }
    // Marks a press of this frame as handled, so readers later in the frame do not act on it
    // too (an overlay that closes on Escape keeps the screens from going back).
    static void ConsumeKeyDown(KeyCode key) { frame_.keysDown.erase(key); }
    static bool GetKeyUp(KeyCode key) { return frame_.keysUp.contains(key); }
    static bool GetKey(KeyCode key) { return held_.contains(key); }
    static bool GetMouseButtonDown(int button) { return frame_.buttonsDown.contains(button); }
    static bool GetMouseButtonUp(int button) { return frame_.buttonsUp.contains(button); }
    static bool GetMouseButton(int button) { return heldButtons_.contains(button); }
    static Vector2 MousePosition() { return mousePosition_; }
    static Vector2 MouseScrollDelta() { return frame_.scroll; }
    static float PinchDelta() { return frame_.pinch; }
    static const std::vector<Touch>& Touches() { return touches_; }
    static int TouchCount() { return static_cast<int>(touches_.size()); }
    // An overlay over the whole game (the console, a full-screen ad) takes the keyboard while
    // it is shown, so that the play keys do not move or colour the picture beneath it.
    static void TakeKeyboard(const void* owner) { keyboardOwners_.insert(owner); }
    static void ReleaseKeyboard(const void* owner) { keyboardOwners_.erase(owner); }
    static bool KeyboardTaken() { return !keyboardOwners_.empty(); }

private:
    struct FrameInput {
        std::vector<PointerInput> pointers;
        std::set<KeyCode> keysDown;
        std::set<KeyCode> keysUp;
        std::set<int> buttonsDown;
        std::set<int> buttonsUp;
        Vector2 scroll;
        // Zeroed by value-initialisation: g++ cannot use a default member initialiser of a
        // nested type in the static members below.
        float pinch;
    };
    static void UpdateTouches();

    static inline FrameInput pending_;
    static inline FrameInput frame_;
    static inline std::set<KeyCode> held_;
    static inline std::set<int> heldButtons_;
    static inline Vector2 mousePosition_;
    static inline std::vector<Touch> touches_;
    static inline std::set<const void*> keyboardOwners_;
};

}  // namespace tessera
