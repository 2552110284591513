#pragma once

#include "engine/runtime/Component.h"
#include "engine/ui/LayoutSource.h"

namespace tessera {

// Sizes set by hand for an element in a layout; a negative value leaves that size to the
// element's other parts. It can also take the element out of its parent's layout.
class LayoutElement final : public Component, public LayoutSource {
public:
    void SetMinSize(Axis axis, float size);
    void SetPreferredSize(Axis axis, float size);
    void SetFlexibleSize(Axis axis, float size);
    bool IgnoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool ignore);

    float MinSize(Axis axis) const override { return min_[Index(axis)]; }
    float PreferredSize(Axis axis) const override { return preferred_[Index(axis)]; }
    float FlexibleSize(Axis axis) const override { return flexible_[Index(axis)]; }
    int LayoutPriority() const override { return 1; }
    bool LayoutActive() const override { return IsActiveAndEnabled(); }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static int Index(Axis axis) { return axis == Axis::Horizontal ? 0 : 1; }

    float min_[2] = {-1, -1};
    float preferred_[2] = {-1, -1};
    float flexible_[2] = {-1, -1};
    bool ignoreLayout_ = false;
};

}  // namespace tessera
