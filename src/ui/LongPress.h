#pragma once

#include "engine/runtime/Callback.h"
#include "engine/runtime/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace tessera {

// Tells when the element has been held down for a while, and when that hold ends. A hold that
// got that far is not also a click: the release that ends it is kept from clicking the element's
// button. A drag that takes the press over ends the hold without a long press.
class LongPress : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    static constexpr float DefaultSeconds = 0.5f;

    float seconds = DefaultSeconds;
    Delegate<void()> OnLongPress;
    // Only after OnLongPress.
    Delegate<void()> OnLongPressEnd;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

    bool IsHeld() const { return held_; }

protected:
    void OnUpdate() override;
    void OnDisable() override;

private:
    void End();

    bool pressed_ = false;
    bool held_ = false;
    float elapsed_ = 0;
};

}  // namespace tessera
