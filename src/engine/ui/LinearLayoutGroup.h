#pragma once

#include "engine/ui/LayoutGroup.h"

namespace tessera {

// Children in one row or one column, with spacing between them. Controlling a child's size
// makes it take its preferred size (shrinking toward its minimum when room is short, growing
// by its flexible share when room is left); otherwise children keep their sizes.
class LinearLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing);
    void SetChildControlsSize(bool width, bool height);
    void SetChildForceExpand(bool width, bool height);

    void CalculateLayoutInput(Axis axis) override;
    void SetLayout(Axis axis) override;

protected:
    explicit LinearLayoutGroup(Axis direction) : direction_(direction) {}

private:
    struct ChildSizes {
        float min = 0;
        float preferred = 0;
        float flexible = 0;
    };
    ChildSizes SizesOf(const RectTransform& child, Axis axis) const;
    void SetAcross(Axis axis, const std::vector<RectTransform*>& children);
    void SetAlong(Axis axis, const std::vector<RectTransform*>& children);

    Axis direction_;
    float spacing_ = 0;
    bool controlSize_[2] = {false, false};
    bool forceExpand_[2] = {false, false};
};

}  // namespace tessera
