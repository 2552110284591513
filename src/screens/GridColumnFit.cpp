/*
 * Turns a grid's current width into a column count, pins the grid to that count and has the
 * library screen's helper size the cells to match. The constructor captures the authored count and
 * cell size before its first fit overwrites both on the grid.
 */
#include "screens/GridColumnFit.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "screens/LibraryScreen.h"

namespace tessera {

namespace {
float WidthOf(const GridLayoutGroup& grid) {
    const RectTransform* rect = grid.GetGameObject()->GetComponent<RectTransform>();
    return rect ? rect->Size().x : 0.0f;
}
}  // namespace

GridColumnFit::GridColumnFit(GridLayoutGroup& grid)
    : leastColumns_(std::max(grid.ConstraintCount(), 1)), preferredCell_(grid.CellSize().x) {
    Fit(grid, WidthOf(grid));
}

void GridColumnFit::Update(GridLayoutGroup& grid) {
    const float width = WidthOf(grid);
    if (width != fittedWidth_) {
        Fit(grid, width);
    }
}

int GridColumnFit::ColumnsFor(float width, float padding, float spacing, float preferredCell,
                              int leastColumns) {
    const float step = preferredCell + spacing;
    // The negated tests also turn away NaN, and a grid without a RectTransform arrives here with
    // width 0.
    if (!(step > 0.0f) || !(width > padding)) {
        return leastColumns;
    }
    // Rounds to nearest: width 1160, padding 40, spacing 20 and cell 300 give 1140 / 320 = 3.56,
    // so 4 columns.
    const int roomFor = static_cast<int>(std::lround((width - padding + spacing) / step));
    return std::max(leastColumns, roomFor);
}

void GridColumnFit::Fit(GridLayoutGroup& grid, float width) {
    fittedWidth_ = width;
    const int columns = ColumnsFor(width, grid.Padding().Horizontal(), grid.Spacing().x,
                                   preferredCell_, leastColumns_);
    // Must precede FitGridCells, which reads the count back from the grid.
    grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, columns);
    LibraryScreen::FitGridCells(grid);
}

}  // namespace tessera
