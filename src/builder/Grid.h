/*
 * Keeps a width by height block of cells in one vector, row after row, so the same cell can be
 * reached by (x, y) or by its flat index. Access is unchecked, so a caller whose coordinates may
 * fall outside tests Contains first.
 */
#pragma once

#include <cstddef>
#include <vector>

namespace tessera {

// A dense 2D array addressed as (x, y); the meaning of y (up or down) is the caller's.
template <typename T>
class Grid {
public:
    Grid() = default;
    Grid(int width, int height, T fill = T{})
        : width_(width), height_(height), cells_(static_cast<std::size_t>(width) * height, fill) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return cells_.empty(); }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    // Widening y first keeps the product from overflowing int. With width 10, (3, 2) gives 2 * 10
    // + 3 = 23.
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }

    T& At(int x, int y) { return cells_[Index(x, y)]; }
    const T& At(int x, int y) const { return cells_[Index(x, y)]; }
    T& operator[](std::size_t index) { return cells_[index]; }
    const T& operator[](std::size_t index) const { return cells_[index]; }

    std::size_t Size() const { return cells_.size(); }
    std::vector<T>& Cells() { return cells_; }
    const std::vector<T>& Cells() const { return cells_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<T> cells_;
};

}  // namespace tessera
