#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Vector2.h"

namespace tessera {

class Canvas;

// Chooses the canvas's scale factor from the target's size, so that a tree laid out for a
// reference resolution fills any window the same way.
class CanvasScaler final : public Component {
public:
    enum class Mode { ConstantPixelSize, ScaleWithScreenSize };
    enum class Match {
        // Blend between fitting the width and fitting the height, by MatchWidthOrHeight.
        WidthOrHeight,
        // The whole reference fits inside the target.
        Expand,
        // The reference covers the whole target.
        Shrink,
    };

    Mode ScaleMode() const { return mode_; }
    void SetScaleMode(Mode mode) { mode_ = mode; }
    Vector2 ReferenceResolution() const { return reference_; }
    void SetReferenceResolution(Vector2 reference) { reference_ = reference; }
    Match ScreenMatch() const { return match_; }
    void SetScreenMatch(Match match) { match_ = match; }
    float MatchWidthOrHeight() const { return matchWeight_; }
    void SetMatchWidthOrHeight(float weight) { matchWeight_ = weight; }
    float ConstantScaleFactor() const { return constantFactor_; }
    void SetConstantScaleFactor(float factor) { constantFactor_ = factor; }

    float ScaleFactorFor(Vector2 targetPixels) const;
    // Run before every layout pass.
    void Apply();

protected:
    void OnCreate() override;

private:
    Mode mode_ = Mode::ScaleWithScreenSize;
    Vector2 reference_{1080.0f, 1920.0f};
    Match match_ = Match::Expand;
    float matchWeight_ = 0.0f;
    float constantFactor_ = 1.0f;
    Canvas* canvas_ = nullptr;
};

}  // namespace tessera
