/*
 * Smooths a closed outline in three steps, each handing a new ring to the next: edge midpoints,
 * then Relax, then Simplify. A ring's last point joins its first without repeating it, so
 * neighbours are found modulo the point count. Simplify fixes two anchors and leaves the choice of
 * points between them to MarkKept. An empty outline comes out empty.
 */
#include "builder/ContourSmoother.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace tessera {
namespace {

double DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const double lengthSquared = ab.x * ab.x + ab.y * ab.y;
    // Coinciding ends would make the division for t 0 / 0.
    if (lengthSquared == 0) {
        return (p - a).Length();
    }
    // The clamp measures a point beyond an end to that end: with a = (0, 0), b = (4, 0) and p =
    // (6, 0), t drops from 1.5 to 1 and the distance is 2, not 0.
    const double t =
        std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / lengthSquared, 0.0, 1.0);
    return (p - (a + ab * t)).Length();
}

// Splits spans from a stack instead of recursing. The caller marks both ends itself; `last` may
// equal the point count, which wraps to point 0. A span without inner points leaves `worst` at -1
// and is not split.
void MarkKept(const Ring& points, std::size_t first, std::size_t last, double tolerance,
              std::vector<bool>& keep) {
    std::vector<std::pair<std::size_t, std::size_t>> spans{{first, last}};
    const std::size_t n = points.size();
    while (!spans.empty()) {
        const auto [from, to] = spans.back();
        spans.pop_back();
        double worst = -1;
        std::size_t worstIndex = from;
        for (std::size_t i = from + 1; i < to; ++i) {
            const double d = DistanceToSegment(points[i % n], points[from % n], points[to % n]);
            if (d > worst) {
                worst = d;
                worstIndex = i;
            }
        }
        if (worst > tolerance) {
            keep[worstIndex % n] = true;
            spans.emplace_back(from, worstIndex);
            spans.emplace_back(worstIndex, to);
        }
    }
}

}  // namespace

Ring ContourSmoother::Smooth(const Ring& pixelOutline, const Options& options) {
    const std::size_t n = pixelOutline.size();
    Ring midpoints(n);
    for (std::size_t i = 0; i < n; ++i) {
        midpoints[i] = (pixelOutline[i] + pixelOutline[(i + 1) % n]) * 0.5;
    }
    return Simplify(Relax(midpoints, options), options.tolerance);
}

Ring ContourSmoother::Relax(const Ring& points, const Options& options) {
    const std::size_t n = points.size();
    Ring current = points;
    Ring next(n);
    for (int iteration = 0; iteration < options.iterations; ++iteration) {
        for (std::size_t i = 0; i < n; ++i) {
            const Vec2 blurred =
                (current[(i + n - 1) % n] + current[i] * 2.0 + current[(i + 1) % n]) * 0.25;
            // Measured from the starting point, not the current one, so iterations cannot add up
            // to more than `maxShift`: at a limit of 0.35, a shift of 0.5 is scaled by 0.7.
            const Vec2 shift = blurred - points[i];
            const double length = shift.Length();
            next[i] = length > options.maxShift ? points[i] + shift * (options.maxShift / length)
                                                : blurred;
        }
        std::swap(current, next);
    }
    return current;
}

// Douglas-Peucker on a closed outline, anchored at the first point and the point farthest from it.
Ring ContourSmoother::Simplify(const Ring& points, double tolerance) {
    const std::size_t n = points.size();
    if (n < 4) {
        return points;
    }
    std::size_t far = 0;
    double farDistance = -1;
    for (std::size_t i = 1; i < n; ++i) {
        const double d = (points[i] - points[0]).Length();
        if (d > farDistance) {
            farDistance = d;
            far = i;
        }
    }
    std::vector<bool> keep(n, false);
    keep[0] = true;
    keep[far] = true;
    MarkKept(points, 0, far, tolerance, keep);
    MarkKept(points, far, n, tolerance, keep);
    Ring simplified;
    for (std::size_t i = 0; i < n; ++i) {
        if (keep[i]) {
            simplified.push_back(points[i]);
        }
    }
    return simplified;
}

}  // namespace tessera
