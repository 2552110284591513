/*
 * Turns a progress value into a bar width, either at the end of the frame through a routine or
 * over time through a tween. While the bar is inactive only the latest value is kept, and OnUpdate
 * starts the routine for it later. Both ways take their widths from WidthFor.
 */
#include "ui/ProgressBar.h"

#include "engine/ui/RectTransform.h"
#include "ui/UIAnimation.h"

namespace tessera {

float ProgressBar::WidthFor(float progress) const {
    const RectTransform* track = barFillArea.Get();
    const float trackWidth = track ? track->Size().x : minSize;
    // With minSize 60 and a track 260 wide, progress 0.5 gives 60 + 200 * 0.5 = 160. Without a
    // track the result is minSize for any finite progress.
    return minSize + (trackWidth - minSize) * progress;
}

void ProgressBar::SetProgress(float progress) {
    if (GetGameObject()->ActiveInHierarchy()) {
        StartRoutine(SetWidthAtEndOfFrame(progress));
        return;
    }
    pendingProgress_ = progress;
    hasPendingProgress_ = true;
}

void ProgressBar::OnUpdate() {
    if (hasPendingProgress_) {
        hasPendingProgress_ = false;
        StartRoutine(SetWidthAtEndOfFrame(pendingProgress_));
    }
}

Routine ProgressBar::SetWidthAtEndOfFrame(float progress) {
    co_await WaitForEndOfFrame{};
    SetBarWidth(WidthFor(progress));
}

void ProgressBar::SetBarWidth(float width) {
    if (RectTransform* rect = bar.Get()) {
        rect->SetSizeDelta({width, rect->SizeDelta().y});
    }
}

void ProgressBar::SetProgressAnimated(float from, float to, float duration, float delay) {
    RectTransform* rect = bar.Get();
    if (!rect) {
        return;
    }
    // Earlier tweens would otherwise go on writing the same width.
    UIAnimation::DestroyAllAnimations(rect->GetGameObject());
    // Places the bar at its start now, so the old width does not linger through the delay.
    SetBarWidth(WidthFor(from));
    UIAnimation* fill = UIAnimation::Width(rect, WidthFor(from), WidthFor(to), duration);
    fill->startDelay = delay;
    fill->Play();
}

}  // namespace tessera
