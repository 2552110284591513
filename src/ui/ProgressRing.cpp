/*
 * Shows progress by turning two halves one after the other, each from 180 degrees when closed to 0
 * when open.
 */
#include "ui/ProgressRing.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace tessera {

namespace {
void TurnTo(RectTransform* half, float openFraction) {
    if (half) {
        half->SetLocalRotation(180.0f * (1.0f - std::clamp(openFraction, 0.0f, 1.0f)));
    }
}
}  // namespace

ProgressRing::ProgressRing(RectTransform* firstHalf, RectTransform* secondHalf)
    : firstHalf(firstHalf), secondHalf(secondHalf) {}

void ProgressRing::OnCreate() {
    SetProgress(0);
}

void ProgressRing::SetProgress(float progress) {
    // At 0.75 the first half gets 1.5, clamped to 1 (0 degrees), and the second gets 0.5 (90
    // degrees).
    TurnTo(firstHalf.Get(), 2 * progress);
    TurnTo(secondHalf.Get(), 2 * progress - 1);
}

}  // namespace tessera
