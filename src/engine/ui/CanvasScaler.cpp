/*
 * Works out a scale factor from the target's size and hands it to the Canvas found in OnCreate;
 * without one, Apply does nothing.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Canvas.h"

namespace tessera {

float CanvasScaler::ScaleFactorFor(Vector2 targetPixels) const {
    // A reference side of zero or less cannot be divided by, so it also falls back to the constant
    // factor.
    if (mode_ == Mode::ConstantPixelSize || reference_.x <= 0 || reference_.y <= 0) {
        return constantFactor_;
    }
    const float widthRatio = targetPixels.x / reference_.x;
    const float heightRatio = targetPixels.y / reference_.y;
    switch (match_) {
        case Match::Expand:
            return std::min(widthRatio, heightRatio);
        case Match::Shrink:
            return std::max(widthRatio, heightRatio);
        case Match::WidthOrHeight:
            break;
    }
    // Blending in log space treats halving and doubling alike.
    const float weight = std::clamp(matchWeight_, 0.0f, 1.0f);
    // The floor keeps the logarithm finite when a target side is zero.
    const float logWidth = std::log2(std::max(widthRatio, 1e-6f));
    const float logHeight = std::log2(std::max(heightRatio, 1e-6f));
    // Ratios 2 and 0.5 at weight 0.5 have logs 1 and -1, which blend to 0, a scale of 1; a plain
    // average would give 1.25.
    return std::exp2(logWidth + (logHeight - logWidth) * weight);
}

void CanvasScaler::Apply() {
    if (!canvas_) {
        return;
    }
    canvas_->SetScaleFactor(ScaleFactorFor(canvas_->TargetPixelSize()));
    canvas_->FitToTarget();
}

void CanvasScaler::OnCreate() {
    canvas_ = GetComponent<Canvas>();
    if (!canvas_) {
        Log::Error("[CanvasScaler] " + GetGameObject()->Name() + " has no Canvas to scale");
    }
    Apply();
}

}  // namespace tessera
