#pragma once

namespace tessera {
class Scene;
}

namespace tessera::demo {

// One screen with every widget of the interface layer: buttons, texts, images (plain,
// nine-sliced, filled, raw and tiled), a scroll view of 1,000 items in nested layouts, nested
// visibility groups, and a custom mesh of 100,000 triangles.
class DemoScene {
public:
    static constexpr int kListItems = 1000;
    static constexpr int kMosaicColumns = 250;
    static constexpr int kMosaicRows = 200;

    static void Build(Scene& scene);
};

}  // namespace tessera::demo
