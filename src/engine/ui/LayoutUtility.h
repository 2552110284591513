#pragma once

#include "engine/ui/Axis.h"

namespace tessera {

class RectTransform;

// The sizes an element asks for in a layout, from what is on it: layout elements override
// the rest; among equals the largest wins; without any the element asks for nothing.
class LayoutUtility {
public:
    static float MinSize(const RectTransform& rect, Axis axis);
    static float PreferredSize(const RectTransform& rect, Axis axis);
    static float FlexibleSize(const RectTransform& rect, Axis axis);
    static bool IgnoresLayout(const RectTransform& rect);
};

}  // namespace tessera
