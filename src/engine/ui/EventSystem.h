#pragma once

#include <map>

#include "engine/runtime/Component.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerEventData.h"

namespace tessera {

// Turns the frame's pointer input into notifications for elements: down and up to the element
// pressed, click when it is released over the element it went down on, begin-drag once the
// pointer moved past the drag threshold, then drag and end-drag, enter and exit for the mouse,
// and scroll for the wheel. Each goes to the top-most element under the pointer that receives
// it, or to its nearest ancestor that does.
class EventSystem final : public Component {
public:
    // The most recently enabled event system, the one the frame loop feeds.
    static EventSystem* Current();

    // Distance in screen pixels a pressed pointer moves before it starts a drag.
    float PixelDragThreshold() const { return dragThreshold_; }
    void SetPixelDragThreshold(float pixels) { dragThreshold_ = pixels; }
    // Screen pixels one wheel notch scrolls.
    float ScrollPixelsPerNotch() const { return pixelsPerNotch_; }
    void SetScrollPixelsPerNotch(float pixels) { pixelsPerNotch_ = pixels; }

    // Handles the current frame's input.
    void Process();
    bool IsPointerOverGameObject(int pointerId) const;
    const PointerEventData* Pointer(int pointerId) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Press(PointerEventData& data, const RaycastHit* hit);
    void Move(PointerEventData& data, Vector2 position);
    void Release(PointerEventData& data);
    void UpdateHover(PointerEventData& data, const RaycastHit* hit);
    void ProcessScroll();

    std::map<int, PointerEventData> pointers_;
    float dragThreshold_ = 10.0f;
    float pixelsPerNotch_ = 60.0f;
};

}  // namespace tessera
