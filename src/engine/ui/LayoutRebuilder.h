#pragma once

namespace tessera {

class RectTransform;

// The layout pass. Sizes are gathered from the leaves up and applied from the root down,
// widths first, then heights (a wrapped text's height depends on the width it was given).
class LayoutRebuilder {
public:
    // Lays out the element's subtree now, as the frame's layout pass would.
    static void ForceRebuildLayoutImmediate(RectTransform& root);

private:
    static void CalculateInputs(RectTransform& rect, int axis);
    static void ApplyLayouts(RectTransform& rect, int axis);
};

}  // namespace tessera
