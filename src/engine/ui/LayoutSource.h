#pragma once

#include "engine/ui/Axis.h"

namespace tessera {

// Something on an element that has an opinion about the element's size in a layout: the
// smallest it may be, the size it would like, and its share of space left over.
class LayoutSource {
public:
    virtual ~LayoutSource() = default;

    // Runs before the sizes of an axis are read; children have already been asked.
    virtual void CalculateLayoutInput(Axis /*axis*/) {}
    virtual float MinSize(Axis axis) const = 0;
    virtual float PreferredSize(Axis axis) const = 0;
    virtual float FlexibleSize(Axis axis) const = 0;
    // Higher priorities override lower ones; a negative size means "no opinion".
    virtual int LayoutPriority() const { return 0; }
    virtual bool LayoutActive() const = 0;
};

// Something that sets sizes and positions during the layout pass: of its children (layout
// groups) or of its own element (size fitters).
class LayoutController {
public:
    virtual ~LayoutController() = default;
    virtual void SetLayout(Axis axis) = 0;
    // Controllers of their own element's size run before those placing the children.
    virtual bool ControlsSelf() const { return false; }
    virtual bool LayoutActive() const = 0;
};

}  // namespace tessera
