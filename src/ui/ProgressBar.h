#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/WeakHandle.h"

namespace tessera {

class RectTransform;

// A bar that fills its track: at progress 0 it is minSize wide, at 1 as wide as the track.
class ProgressBar : public Component {
public:
    // Scene settings.
    WeakHandle<RectTransform> barFillArea;
    WeakHandle<RectTransform> bar;
    float minSize = 60;

    // Applied at the end of the frame, once layouts have settled; an inactive bar applies it in
    // its first active frame.
    void SetProgress(float progress);
    void SetProgressAnimated(float from, float to, float duration, float delay);

    // The bar's width for a progress; not clamped.
    float WidthFor(float progress) const;

protected:
    void OnUpdate() override;

private:
    Routine SetWidthAtEndOfFrame(float progress);
    void SetBarWidth(float width);

    float pendingProgress_ = 0;
    bool hasPendingProgress_ = false;
};

}  // namespace tessera
