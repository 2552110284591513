/*
 * Collects platform events in one buffer and hands them to the game a frame at a time. BeginFrame
 * moves that buffer into the current frame, then updates the held keys and buttons and the touch
 * list from it. It must run before the frame's readers; whatever arrives afterwards waits for the
 * next call. All state is static and shared.
 */
#include "engine/ui/Input.h"

#include <algorithm>

namespace tessera {

void Input::PointerDown(int pointerId, Vector2 position) {
    pending_.pointers.push_back({PointerInput::Kind::Down, pointerId, position});
}

void Input::PointerMove(int pointerId, Vector2 position) {
    pending_.pointers.push_back({PointerInput::Kind::Move, pointerId, position});
}

void Input::PointerUp(int pointerId, Vector2 position) {
    pending_.pointers.push_back({PointerInput::Kind::Up, pointerId, position});
}

void Input::MouseButtonDown(int button) {
    pending_.buttonsDown.insert(button);
}

void Input::MouseButtonUp(int button) {
    pending_.buttonsUp.insert(button);
}

void Input::KeyDown(KeyCode key) {
    pending_.keysDown.insert(key);
}

void Input::KeyUp(KeyCode key) {
    pending_.keysUp.insert(key);
}

void Input::Scroll(Vector2 notches) {
    pending_.scroll += notches;
}

void Input::Pinch(float spread) {
    pending_.pinch += spread;
}

void Input::BeginFrame() {
    frame_ = std::move(pending_);
    // Scroll and pinch are plain sums that a move leaves in place, so without this they would
    // count again next frame.
    pending_ = {};
    for (KeyCode key : frame_.keysDown) {
        held_.insert(key);
    }
    // Releases come after presses, so a key tapped between two frames reports both down and up but
    // does not stay held.
    for (KeyCode key : frame_.keysUp) {
        held_.erase(key);
    }
    for (int button : frame_.buttonsDown) {
        heldButtons_.insert(button);
    }
    for (int button : frame_.buttonsUp) {
        heldButtons_.erase(button);
    }
    UpdateTouches();
}

void Input::UpdateTouches() {
    // An ended touch stays readable for one frame and is dropped here at the start of the next.
    std::erase_if(touches_, [](const Touch& touch) { return touch.phase == TouchPhase::Ended; });
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
    }
    for (const PointerInput& event : frame_.pointers) {
        // Done before the touch lookup, so the mouse position follows moves with no button held.
        if (event.pointerId == kMousePointer) {
            mousePosition_ = event.position;
        }
        auto touch = std::find_if(touches_.begin(), touches_.end(),
                                  [&](const Touch& t) { return t.fingerId == event.pointerId; });
        if (event.kind == PointerInput::Kind::Down) {
            if (touch == touches_.end()) {
                touches_.push_back({event.pointerId, event.position, {}, TouchPhase::Began});
            }
            continue;
        }
        if (touch == touches_.end()) {
            continue;
        }
        // Several moves in one frame add up: from 10 to 14 to 20 gives a delta of 10.
        touch->deltaPosition += event.position - touch->position;
        touch->position = event.position;
        if (event.kind == PointerInput::Kind::Up) {
            touch->phase = TouchPhase::Ended;
        } else if (touch->phase != TouchPhase::Began) {
            // A touch that began this frame stays Began even if it moved.
            touch->phase = TouchPhase::Moved;
        }
    }
}

void Input::Reset() {
    pending_ = {};
    frame_ = {};
    held_.clear();
    heldButtons_.clear();
    mousePosition_ = {};
    touches_.clear();
    keyboardOwners_.clear();
}

}  // namespace tessera
