/*
 * Places children in a grid of equally sized cells, filled row by row. CalculateLayoutInput
 * reports the size the grid asks for along an axis, and SetLayout positions the children along it.
 * The flexible grid takes its column count from the element's current width, so the width must be
 * settled before the vertical size is calculated, or the row count will not fit it.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiChangeCounter.h"

namespace tessera {

namespace {
// Rounds up for a positive b: 7 children in rows of 3 give (7 + 2) / 3 = 3 rows.
int CeilDiv(int a, int b) {
    return (a + b - 1) / b;
}
}  // namespace

void GridLayoutGroup::SetCellSize(Vector2 size) {
    cellSize_ = size;
    UiChangeCounter::Touch();
}

void GridLayoutGroup::SetSpacing(Vector2 spacing) {
    spacing_ = spacing;
    UiChangeCounter::Touch();
}

void GridLayoutGroup::SetConstraint(Constraint constraint, int count) {
    constraint_ = constraint;
    // At least 1, because CellsFor divides by this count.
    constraintCount_ = std::max(count, 1);
    UiChangeCounter::Touch();
}

// Gaps lie only between cells: 3 cells of 100 with a gap of 10 and a padding of 20 take 20 + 300 +
// 20 = 340.
float GridLayoutGroup::Extent(Axis axis, int cells) const {
    const float cell = AxisValue(cellSize_, axis);
    const float gap = AxisValue(spacing_, axis);
    return PaddingAlong(axis) + cells * cell + std::max(cells - 1, 0) * gap;
}

GridLayoutGroup::Cells GridLayoutGroup::CellsFor(int childCount) const {
    const int count = std::max(childCount, 1);
    Cells cells;
    switch (constraint_) {
        case Constraint::FixedColumnCount:
            cells.columns = constraintCount_;
            break;
        case Constraint::FixedRowCount:
            cells.columns = CeilDiv(count, constraintCount_);
            break;
        case Constraint::Flexible: {
            // One gap is added because n cells have n - 1 gaps. For an inner width of 320, cells
            // of 100 and a gap of 10, 330.001 / 110 gives 3 columns; the small extra keeps
            // rounding from losing a column that fits exactly.
            const float width =
                GetRectTransform()->Size().x - Padding().Horizontal() + spacing_.x + 0.001f;
            const float step = cellSize_.x + spacing_.x;
            // A step of zero or less cannot be divided by, and gives a single column.
            cells.columns = step > 0 ? std::max(1, static_cast<int>(std::floor(width / step))) : 1;
            break;
        }
    }
    // No more columns than children, so 2 children under a fixed count of 5 are aligned as 2
    // columns.
    cells.columns = std::clamp(cells.columns, 1, count);
    // A fixed row count is an upper limit: 4 children with 3 rows allowed need 2 columns, and
    // those fill only 2 rows.
    cells.rows = constraint_ == Constraint::FixedRowCount
                     ? std::min(constraintCount_, CeilDiv(count, cells.columns))
                     : CeilDiv(count, cells.columns);
    return cells;
}

void GridLayoutGroup::CalculateLayoutInput(Axis axis) {
    const int count = static_cast<int>(LayoutChildren().size());
    if (axis == Axis::Horizontal) {
        int minColumns = 1;
        int preferredColumns = 1;
        if (constraint_ == Constraint::FixedColumnCount) {
            minColumns = preferredColumns = constraintCount_;
        } else if (constraint_ == Constraint::FixedRowCount) {
            minColumns = preferredColumns = CeilDiv(std::max(count, 1), constraintCount_);
        } else {
            // Prefers a grid about as many cells wide as high: 7 children ask for 3 columns,
            // though one is enough as the minimum.
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(std::max(count, 1))));
        }
        SetTotals(axis, Extent(axis, minColumns), Extent(axis, preferredColumns), -1);
        return;
    }
    const float height = Extent(axis, CellsFor(count).rows);
    SetTotals(axis, height, height, -1);
}

void GridLayoutGroup::SetLayout(Axis axis) {
    const std::vector<RectTransform*> children = LayoutChildren();
    if (children.empty()) {
        return;
    }
    const Cells cells = CellsFor(static_cast<int>(children.size()));
    const int used = axis == Axis::Horizontal ? cells.columns : cells.rows;
    // Extent includes the padding, which is taken off to leave the size of the cells and gaps
    // alone.
    const float required = Extent(axis, used) - PaddingAlong(axis);
    const float start = StartOffset(axis, required);
    const float step = AxisValue(cellSize_, axis) + AxisValue(spacing_, axis);
    for (std::size_t i = 0; i < children.size(); ++i) {
        // With 3 columns, child 4 lands in column 1 of row 1, both counted from 0.
        const int column = static_cast<int>(i) % cells.columns;
        const int row = static_cast<int>(i) / cells.columns;
        const int cell = axis == Axis::Horizontal ? column : row;
        SetChildAlongAxis(*children[i], axis, start + step * cell, AxisValue(cellSize_, axis));
    }
}

}  // namespace tessera
