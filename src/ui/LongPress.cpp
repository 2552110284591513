/*
 * Adds up frame time while the pointer is down and reports once when the sum reaches the
 * threshold; release and disabling share one ending step.
 */
#include "ui/LongPress.h"

#include "engine/runtime/Time.h"

namespace tessera {

void LongPress::OnPointerDown(PointerEventData& /*data*/) {
    pressed_ = true;
    held_ = false;
    elapsed_ = 0;
}

void LongPress::OnPointerUp(PointerEventData& data) {
    if (held_) {
        data.eligibleForClick = false;
    }
    End();
}

void LongPress::OnUpdate() {
    if (!pressed_ || held_) {
        return;
    }
    elapsed_ += Time::DeltaTime();
    if (elapsed_ >= seconds) {
        held_ = true;
        if (OnLongPress) {
            OnLongPress();
        }
    }
}

void LongPress::OnDisable() {
    End();
}

void LongPress::End() {
    // Remembered so that the flags are already clear when the handler runs; disabling the
    // component from there does not report the end twice.
    const bool wasHeld = held_;
    pressed_ = false;
    held_ = false;
    if (wasHeld && OnLongPressEnd) {
        OnLongPressEnd();
    }
}

}  // namespace tessera
