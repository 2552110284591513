#pragma once

#include "engine/runtime/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace tessera {

// Children in cells of one size, filled row by row from the top-left corner. The number of
// columns is fixed, follows from a fixed number of rows, or is as many as fit the width.
class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 CellSize() const { return cellSize_; }
    void SetCellSize(Vector2 size);
    Vector2 Spacing() const { return spacing_; }
    void SetSpacing(Vector2 spacing);
    Constraint GetConstraint() const { return constraint_; }
    int ConstraintCount() const { return constraintCount_; }
    void SetConstraint(Constraint constraint, int count = 1);

    void CalculateLayoutInput(Axis axis) override;
    void SetLayout(Axis axis) override;

private:
    struct Cells {
        int columns = 1;
        int rows = 1;
    };
    Cells CellsFor(int childCount) const;
    float Extent(Axis axis, int cells) const;

    Vector2 cellSize_{100, 100};
    Vector2 spacing_;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 1;
};

}  // namespace tessera
