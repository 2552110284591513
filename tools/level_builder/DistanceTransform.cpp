/*
 * Gives each cell its straight-line distance to the nearest source cell, counting the cells just
 * outside the grid as sources. Compute adds that border, runs LineTransform down the columns and
 * then along the rows of squared distances, and takes the root at the end. Squared distances split
 * into a vertical and a horizontal part, which is why two passes along lines are exact.
 */
#include "DistanceTransform.h"

#include <cmath>
#include <limits>
#include <vector>

namespace tessera {
namespace {

// Far beyond any squared distance in a picture, yet exact in a double when added to one.
constexpr double kFar = 1e12;

// Lower envelope of parabolas (Felzenszwalb and Huttenlocher): squared distances along one line.
class LineTransform {
public:
    explicit LineTransform(int length) : hull_(length), bounds_(length + 1), result_(length) {}

    // Finds for each q the smallest (q - p)^2 + f[p] over all p. The input must hold at least one
    // value and no more than the length given at construction. The result refers to a buffer that
    // the next Run overwrites.
    const std::vector<double>& Run(const std::vector<double>& f) {
        const int n = static_cast<int>(f.size());
        int k = 0;
        // Parabola hull_[k] is the lowest one between bounds_[k] and bounds_[k + 1], which is why
        // bounds_ has one entry more.
        hull_[0] = 0;
        bounds_[0] = -std::numeric_limits<double>::infinity();
        bounds_[1] = std::numeric_limits<double>::infinity();
        for (int q = 1; q < n; ++q) {
            double s = Intersection(f, q, hull_[k]);
            // If the new parabola takes over at or before the point where the last one starts,
            // that one is lowest nowhere and is dropped. The first bound is minus infinity, so the
            // loop stops before k falls below 0.
            while (s <= bounds_[k]) {
                --k;
                s = Intersection(f, q, hull_[k]);
            }
            ++k;
            hull_[k] = q;
            bounds_[k] = s;
            bounds_[k + 1] = std::numeric_limits<double>::infinity();
        }
        k = 0;
        for (int q = 0; q < n; ++q) {
            // Since q only grows, k never has to step back, and the pass stays linear.
            while (bounds_[k + 1] < static_cast<double>(q)) {
                ++k;
            }
            const double d = static_cast<double>(q - hull_[k]);
            result_[q] = d * d + f[hull_[k]];
        }
        return result_;
    }

private:
    // Solves for the x where both parabolas are equal. With f zero at p = 0 and q = 4 it gives 16
    // / 8 = 2, the midpoint. Callers pass q greater than p, so the divisor is positive.
    static double Intersection(const std::vector<double>& f, int q, int p) {
        const double fq = f[q] + static_cast<double>(q) * q;
        const double fp = f[p] + static_cast<double>(p) * p;
        return (fq - fp) / (2.0 * static_cast<double>(q - p));
    }

    std::vector<int> hull_;
    std::vector<double> bounds_;
    std::vector<double> result_;
};

}  // namespace

Grid<float> DistanceTransform::Compute(const Grid<std::uint8_t>& sources) {
    const int width = sources.Width() + 2;
    const int height = sources.Height() + 2;
    // The zeros left in the border act as sources: in a 3 by 3 grid without any of its own, the
    // centre gets 2 and the other cells 1.
    Grid<double> squared(width, height, 0.0);
    for (int y = 0; y < sources.Height(); ++y) {
        for (int x = 0; x < sources.Width(); ++x) {
            squared.At(x + 1, y + 1) = sources.At(x, y) ? 0.0 : kFar;
        }
    }
    {
        LineTransform line(height);
        std::vector<double> column(height);
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y) {
                column[y] = squared.At(x, y);
            }
            const std::vector<double>& out = line.Run(column);
            for (int y = 0; y < height; ++y) {
                squared.At(x, y) = out[y];
            }
        }
    }
    Grid<float> distances(sources.Width(), sources.Height());
    // Adds the horizontal part to the column results: a source 4 down and 3 across gives 16, then
    // 16 + 9 = 25, and the root is 5.
    LineTransform line(width);
    std::vector<double> row(width);
    for (int y = 1; y + 1 < height; ++y) {
        for (int x = 0; x < width; ++x) {
            row[x] = squared.At(x, y);
        }
        const std::vector<double>& out = line.Run(row);
        for (int x = 1; x + 1 < width; ++x) {
            distances.At(x - 1, y - 1) = static_cast<float>(std::sqrt(out[x]));
        }
    }
    return distances;
}

}  // namespace tessera
