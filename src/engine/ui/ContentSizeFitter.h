#pragma once

#include "engine/runtime/Component.h"
#include "engine/ui/LayoutSource.h"

namespace tessera {

// Sizes its own element to what the element asks for, for example a list's content to the
// height of all its rows, so a scroll view knows how far it can scroll.
class ContentSizeFitter final : public Component, public LayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode HorizontalFit() const { return fit_[0]; }
    FitMode VerticalFit() const { return fit_[1]; }
    void SetHorizontalFit(FitMode mode);
    void SetVerticalFit(FitMode mode);

    void SetLayout(Axis axis) override;
    bool ControlsSelf() const override { return true; }
    bool LayoutActive() const override { return IsActiveAndEnabled(); }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace tessera
