/*
 * Builds a region's mesh from a label grid by scanning each row for unbroken runs of the label and
 * adding one rectangle per run. Rectangles share no vertices, and a label absent from the grid
 * gives an empty mesh.
 */
#include "builder/PixelRunTriangulator.h"

namespace tessera {

Triangulator::Mesh PixelRunTriangulator::Triangulate(const Grid<std::int32_t>& labels,
                                                     std::int32_t region) {
    Triangulator::Mesh mesh;
    for (int y = 0; y < labels.Height(); ++y) {
        int x = 0;
        while (x < labels.Width()) {
            if (labels.At(x, y) != region) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < labels.Width() && labels.At(x, y) == region) {
                ++x;
            }
            // x is now one past the run, which makes it the right edge: pixels 2 to 4 of row 5
            // span (2,5) to (5,6).
            const int first = static_cast<int>(mesh.vertices.size());
            const double bottom = y;
            const double top = y + 1;
            mesh.vertices.insert(
                mesh.vertices.end(),
                {Vec2{static_cast<double>(start), bottom}, Vec2{static_cast<double>(x), bottom},
                 Vec2{static_cast<double>(x), top}, Vec2{static_cast<double>(start), top}});
            mesh.indices.insert(mesh.indices.end(),
                                {first, first + 1, first + 2, first, first + 2, first + 3});
        }
    }
    return mesh;
}

}  // namespace tessera
