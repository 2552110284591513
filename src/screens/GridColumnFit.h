#pragma once

namespace tessera {

class GridLayoutGroup;

// Keeps a grid of square cells filling its width as the window changes. The grid's authored
// column count is the least it shows; a width with room for more cells of about the authored
// size gets more columns, so a wide or full-screen window shows more pictures rather than a
// few huge ones.
class GridColumnFit {
public:
    // Remembers the grid's authored column count and cell size and fits the cells once.
    explicit GridColumnFit(GridLayoutGroup& grid);

    // Fits the grid again when its width changed since the last fit; a frame's check is one
    // comparison.
    void Update(GridLayoutGroup& grid);

    static int ColumnsFor(float width, float padding, float spacing, float preferredCell,
                          int leastColumns);

private:
    void Fit(GridLayoutGroup& grid, float width);

    int leastColumns_ = 1;
    float preferredCell_ = 0.0f;
    float fittedWidth_ = -1.0f;
};

}  // namespace tessera
