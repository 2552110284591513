/*
 * Builds a grid of flat-coloured quads that fills the graphic's rectangle. SetGrid stores the
 * dimensions and marks the vertices dirty; OnPopulateMesh then reads the current rectangle and
 * emits one quad per cell, coloured by RegionColor.
 */
#include "demo/MosaicGraphic.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace tessera::demo {

namespace {
// Eight soft colours; a smooth field picks one per cell, so neighbouring cells form regions
// the way the regions of a picture do.
Color32 RegionColor(float u, float v) {
    static const Color32 palette[] = {
        {255, 205, 178, 255}, {255, 230, 167, 255}, {200, 232, 190, 255}, {176, 220, 228, 255},
        {186, 200, 242, 255}, {222, 196, 238, 255}, {248, 196, 212, 255}, {236, 238, 242, 255}};
    // The weights keep the field within 0..1, and 7.999 maps it to indices 0 to 7: a field of 0.5
    // gives 3. The clamp covers float rounding at the ends.
    const float field = 0.5f + 0.25f * std::sin(u * 7.0f + std::cos(v * 5.0f) * 2.0f) +
                        0.25f * std::cos(v * 9.0f - u * 3.0f);
    const int index = static_cast<int>(field * 7.999f);
    return palette[std::clamp(index, 0, 7)];
}
}  // namespace

void MosaicGraphic::SetGrid(int columns, int rows) {
    // At least one column and row, because OnPopulateMesh divides by both.
    columns_ = std::max(columns, 1);
    rows_ = std::max(rows, 1);
    SetVerticesDirty();
}

void MosaicGraphic::OnPopulateMesh(Mesh& mesh) {
    const Rect r = GetRectTransform()->GetRect();
    // Widened before multiplying. A grid of 250 by 200 has 50,000 cells, so 200,000 vertices and
    // 300,000 indices.
    const std::size_t cells = static_cast<std::size_t>(columns_) * rows_;
    mesh.Reserve(cells * 4, cells * 6);
    const float cellWidth = r.width / columns_;
    const float cellHeight = r.height / rows_;
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column) {
            const float x = r.x + column * cellWidth;
            const float y = r.y + row * cellHeight;
            // Sampled at the cell's centre in grid fractions, so resizing the rectangle keeps the
            // pattern.
            const Color32 color = RegionColor((column + 0.5f) / columns_, (row + 0.5f) / rows_);
            mesh.AddQuad({{x, y + cellHeight}, color, {}},
                         {{x + cellWidth, y + cellHeight}, color, {}},
                         {{x + cellWidth, y}, color, {}}, {{x, y}, color, {}});
        }
    }
}

}  // namespace tessera::demo
