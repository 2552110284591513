#pragma once

#include "engine/runtime/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace tessera {

// Sits on a toggle slider's knob and takes the drag notifications, so that dragging the knob
// never scrolls a list the slider sits in.
class ToggleSliderHandle final : public Component,
                                 public IBeginDragHandler,
                                 public IDragHandler,
                                 public IEndDragHandler {
public:
    void OnBeginDrag(PointerEventData& /*data*/) override {}
    void OnDrag(PointerEventData& /*data*/) override {}
    void OnEndDrag(PointerEventData& /*data*/) override {}
};

}  // namespace tessera
