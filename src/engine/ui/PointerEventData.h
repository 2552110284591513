#pragma once

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Vector2.h"
#include "engine/runtime/WeakHandle.h"

namespace tessera {

class Camera;

// What a pointer notification tells its receiver, and what the event system remembers about a
// pointer between notifications.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    // Pixels per wheel notch times the notches, for scroll notifications.
    Vector2 scrollDelta;
    bool pressed = false;
    bool dragging = false;
    // A press that became a drag is no longer a click.
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    WeakHandle<GameObject> pointerEnter;
    WeakHandle<GameObject> pointerPress;
    WeakHandle<GameObject> rawPointerPress;
    WeakHandle<GameObject> pointerDrag;
    // The camera of the canvas the pointer went down on (null over the screen).
    const Camera* pressEventCamera = nullptr;
    const Camera* enterEventCamera = nullptr;
};

}  // namespace tessera
