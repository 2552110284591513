/*
 * Scans for untraced bottom edges and walks from each around its loop. Follow marks the edges it
 * passes in `visited_` and StartsLoop checks those marks, so no loop is traced twice. Every closed
 * loop has an edge running in +x, so bottom edges alone lead to outer outlines and holes alike.
 * Negative labels are skipped; the others index the result and must be below `regionCount`.
 */
#include "builder/ContourTracer.h"

#include <algorithm>

namespace tessera {
namespace {

// Directions 0..3: +x, +y, -x, -y; the region lies on the left of every traced edge.
constexpr int kDx[4] = {1, 0, -1, 0};
constexpr int kDy[4] = {0, 1, 0, -1};

struct Lattice {
    int x;
    int y;
};

class Tracer {
public:
    explicit Tracer(const Grid<std::int32_t>& labels)
        : labels_(labels), visited_(labels.Width(), labels.Height(), 0) {}

    bool StartsLoop(int x, int y) const {
        const std::int32_t region = labels_.At(x, y);
        return region >= 0 && !Is(x, y - 1, region) && !(visited_.At(x, y) & 1);
    }

    Ring Follow(int x, int y) {
        const std::int32_t region = labels_.At(x, y);
        Ring ring;
        Lattice at{x, y};
        int direction = 0;
        // The start point is not repeated at the end: a single pixel gives four points.
        do {
            const Lattice left = LeftPixel(at, direction);
            visited_.At(left.x, left.y) |= static_cast<std::uint8_t>(1 << direction);
            ring.push_back(Vec2{static_cast<double>(at.x), static_cast<double>(at.y)});
            at = Lattice{at.x + kDx[direction], at.y + kDy[direction]};
            direction = NextDirection(at, direction, region);
        } while (at.x != x || at.y != y || direction != 0);
        return ring;
    }

private:
    bool Is(int x, int y, std::int32_t region) const {
        return labels_.Contains(x, y) && labels_.At(x, y) == region;
    }

    // From lattice point (3, 5), direction 0 has pixel (3, 5) on its left and (3, 4) on its right.
    // The halved sums are 0 or -2, so the division is exact.
    static Lattice LeftPixel(Lattice at, int d) {
        const int nx = -kDy[d];
        const int ny = kDx[d];
        return Lattice{at.x + (kDx[d] + nx - 1) / 2, at.y + (kDy[d] + ny - 1) / 2};
    }

    static Lattice RightPixel(Lattice at, int d) {
        const int nx = kDy[d];
        const int ny = -kDx[d];
        return Lattice{at.x + (kDx[d] + nx - 1) / 2, at.y + (kDy[d] + ny - 1) / 2};
    }

    int NextDirection(Lattice at, int direction, std::int32_t region) const {
        // With the region on the left of the arriving edge, one turn always fits: left if the
        // pixel ahead on the left is outside, straight if only that one is inside, right if both
        // pixels ahead are inside.
        for (const int turn : {1, 0, 3}) {
            const int d = (direction + turn) % 4;
            const Lattice left = LeftPixel(at, d);
            const Lattice right = RightPixel(at, d);
            if (Is(left.x, left.y, region) && !Is(right.x, right.y, region)) {
                return d;
            }
        }
        return direction;
    }

    const Grid<std::int32_t>& labels_;
    Grid<std::uint8_t> visited_;
};

}  // namespace

std::vector<std::vector<Ring>> ContourTracer::Trace(const Grid<std::int32_t>& labels,
                                                    int regionCount) {
    std::vector<std::vector<Ring>> outlines(regionCount);
    Tracer tracer(labels);
    for (int y = 0; y < labels.Height(); ++y) {
        for (int x = 0; x < labels.Width(); ++x) {
            if (tracer.StartsLoop(x, y)) {
                outlines[labels.At(x, y)].push_back(tracer.Follow(x, y));
            }
        }
    }
    for (std::vector<Ring>& rings : outlines) {
        // Outer outlines run counterclockwise and holes clockwise, so the outer one has the
        // largest signed area. A region without pixels has no rings to swap.
        auto outer = std::max_element(rings.begin(), rings.end(), [](const Ring& a, const Ring& b) {
            return SignedArea(a) < SignedArea(b);
        });
        if (outer != rings.end()) {
            std::iter_swap(rings.begin(), outer);
        }
    }
    return outlines;
}

}  // namespace tessera
