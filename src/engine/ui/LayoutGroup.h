#pragma once

#include <vector>

#include "engine/runtime/Component.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

namespace tessera {

class RectTransform;

// Places the active children of its element during the layout pass, and tells its own parent
// how much room they need. Children are anchored to the top-left corner and placed from there.
class LayoutGroup : public Component, public LayoutSource, public LayoutController {
public:
    const RectOffset& Padding() const { return padding_; }
    void SetPadding(RectOffset padding);
    TextAnchor ChildAlignment() const { return alignment_; }
    void SetChildAlignment(TextAnchor alignment);

    float MinSize(Axis axis) const override { return min_[Index(axis)]; }
    float PreferredSize(Axis axis) const override { return preferred_[Index(axis)]; }
    float FlexibleSize(Axis axis) const override { return flexible_[Index(axis)]; }
    bool LayoutActive() const override { return IsActiveAndEnabled(); }

protected:
    static int Index(Axis axis) { return axis == Axis::Horizontal ? 0 : 1; }

    RectTransform* GetRectTransform() const { return rect_; }
    std::vector<RectTransform*> LayoutChildren() const;
    void SetTotals(Axis axis, float min, float preferred, float flexible);
    float PaddingAlong(Axis axis) const;
    // 0 at the left or top, 0.5 in the middle, 1 at the right or bottom.
    float AlignmentOnAxis(Axis axis) const;
    // Where content needing this much room starts, after padding and alignment.
    float StartOffset(Axis axis, float requiredSpace) const;
    // Positions a child at a distance from the left or top edge; a size of -1 keeps its size.
    static void SetChildAlongAxis(RectTransform& child, Axis axis, float position, float size = -1);

    void OnCreate() override;
    void OnDestroy() override;

private:
    RectOffset padding_;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    float min_[2] = {0, 0};
    float preferred_[2] = {0, 0};
    float flexible_[2] = {0, 0};
    RectTransform* rect_ = nullptr;
};

}  // namespace tessera
