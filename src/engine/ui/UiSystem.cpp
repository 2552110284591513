/*
 * Hands input to the current event system, if there is one, and lays out the root canvases when
 * the change counter has moved since the last pass.
 */
#include "engine/ui/UiSystem.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiChangeCounter.h"

namespace tessera {

void UiSystem::ProcessInput() {
    if (EventSystem* events = EventSystem::Current()) {
        events->Process();
    }
}

void UiSystem::UpdateLayout() {
    const auto roots = Canvas::Roots();
    for (Canvas* canvas : roots) {
        if (CanvasScaler* scaler = canvas->GetComponent<CanvasScaler>()) {
            scaler->Apply();
        } else {
            canvas->FitToTarget();
        }
    }
    if (laidOut_ == UiChangeCounter::Value()) {
        return;
    }
    for (Canvas* canvas : roots) {
        LayoutRebuilder::ForceRebuildLayoutImmediate(*canvas->GetRectTransform());
    }
    // Read again after the rebuilds, so changes made by the layout pass itself do not cause
    // another pass next time.
    laidOut_ = UiChangeCounter::Value();
}

}  // namespace tessera
