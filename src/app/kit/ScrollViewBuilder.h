#pragma once

#include <string>

#include "app/kit/Placement.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/RectOffset.h"

namespace tessera {

class GridLayoutGroup;
class HorizontalLayoutGroup;
class RectTransform;
class ScrollRect;
class VerticalLayoutGroup;

// A scroll view as built: the scrolling component, the clipped viewport and the content that
// holds the items, with the layout group that places them.
struct ScrollViewParts {
    ScrollRect* scroll = nullptr;
    RectTransform* viewport = nullptr;
    RectTransform* content = nullptr;
    GridLayoutGroup* grid = nullptr;
    HorizontalLayoutGroup* row = nullptr;
    VerticalLayoutGroup* column = nullptr;
};

// Scroll views: a vertical grid of equal cells (the picture tiles) and a horizontal row of items
// (tabs, the palette), and a vertical list of items as tall as each needs (the console's log). The
// content grows with its items, so the view knows how far it scrolls; dragged past an end it
// stretches and springs back.
class ScrollViewBuilder {
public:
    static ScrollViewParts VerticalGrid(GameObject* parent, const std::string& name,
                                        const Placement& placement, int columns, Vector2 cellSize,
                                        Vector2 spacing, RectOffset padding);
    static ScrollViewParts HorizontalRow(GameObject* parent, const std::string& name,
                                         const Placement& placement, float spacing,
                                         RectOffset padding);
    // Items span the width; each is as tall as it asks to be.
    static ScrollViewParts VerticalList(GameObject* parent, const std::string& name,
                                        const Placement& placement, float spacing,
                                        RectOffset padding);
};

}  // namespace tessera
