#pragma once

#include "engine/runtime/Vector2.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/RectTransform.h"

namespace tessera {

// Where an element sits in its parent, said the way a layout is described: "fills it", "a bar
// along the top", "a square in the top-right corner". Sizes and offsets are reference pixels.
struct Placement {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position;
    Vector2 size;

    // Covers the parent, keeping the inset free inside its edges.
    static Placement Fill(RectOffset inset = {}) {
        return {.anchorMin = {0, 0},
                .anchorMax = {1, 1},
                .position = {(inset.left - inset.right) / 2, (inset.bottom - inset.top) / 2},
                .size = {-inset.Horizontal(), -inset.Vertical()}};
    }
    // Full width, along the top or bottom edge.
    static Placement Top(float height, float offset = 0) { return Bar(1, height, -offset); }
    static Placement Bottom(float height, float offset = 0) { return Bar(0, height, offset); }
    // Full height, along the left or right edge.
    static Placement Left(float width, float offset = 0) { return Column(0, width, offset); }
    static Placement Right(float width, float offset = 0) { return Column(1, width, -offset); }
    // A fixed size held at a point of the parent: anchor (0, 0) is the lower-left corner, (1, 1)
    // the upper right. The element's own matching point sits there, moved by the offset.
    static Placement At(Vector2 anchor, Vector2 size, Vector2 offset = {}) {
        return {.anchorMin = anchor,
                .anchorMax = anchor,
                .pivot = anchor,
                .position = offset,
                .size = size};
    }
    static Placement Center(Vector2 size, Vector2 offset = {}) {
        return At({0.5f, 0.5f}, size, offset);
    }
    // Left to a layout group, which sets the position; the size is its starting value.
    static Placement Sized(Vector2 size) { return Center(size); }

    void ApplyTo(RectTransform& rect) const {
        rect.SetAnchors(anchorMin, anchorMax);
        rect.SetPivot(pivot);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
    }

private:
    static Placement Bar(float edge, float height, float offset) {
        return {.anchorMin = {0, edge},
                .anchorMax = {1, edge},
                .pivot = {0.5f, edge},
                .position = {0, offset},
                .size = {0, height}};
    }
    static Placement Column(float edge, float width, float offset) {
        return {.anchorMin = {edge, 0},
                .anchorMax = {edge, 1},
                .pivot = {edge, 0.5f},
                .position = {offset, 0},
                .size = {width, 0}};
    }
};

}  // namespace tessera
