/*
 * Implements the pointer, drag and scroll handler interfaces with one-line overrides that pass the
 * event data on to the callback list for that event. ExecuteEvents picks receivers by casting
 * components to the handler interface, so an active, enabled trigger makes its object count as a
 * handler for all nine notifications, whether or not anyone has subscribed. A search for the
 * nearest handler then stops here and never reaches the ancestors.
 */
#pragma once

#include "engine/runtime/Callback.h"
#include "engine/runtime/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace tessera {

// Relays every pointer notification of its element to callback lists, for code that listens
// to an element without being a component on it.
class EventTrigger final : public Component,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler,
                           public IPointerEnterHandler,
                           public IPointerExitHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler,
                           public IScrollHandler {
public:
    // The argument is a non-const reference, so a listener can change the very event data the
    // override was handed.
    Callback<PointerEventData&> PointerDown;
    Callback<PointerEventData&> PointerUp;
    Callback<PointerEventData&> PointerClick;
    Callback<PointerEventData&> PointerEnter;
    Callback<PointerEventData&> PointerExit;
    Callback<PointerEventData&> BeginDrag;
    Callback<PointerEventData&> Drag;
    Callback<PointerEventData&> EndDrag;
    Callback<PointerEventData&> Scroll;

    void OnPointerDown(PointerEventData& data) override { PointerDown(data); }
    void OnPointerUp(PointerEventData& data) override { PointerUp(data); }
    void OnPointerClick(PointerEventData& data) override { PointerClick(data); }
    void OnPointerEnter(PointerEventData& data) override { PointerEnter(data); }
    void OnPointerExit(PointerEventData& data) override { PointerExit(data); }
    void OnBeginDrag(PointerEventData& data) override { BeginDrag(data); }
    void OnDrag(PointerEventData& data) override { Drag(data); }
    void OnEndDrag(PointerEventData& data) override { EndDrag(data); }
    void OnScroll(PointerEventData& data) override { Scroll(data); }
};

}  // namespace tessera
