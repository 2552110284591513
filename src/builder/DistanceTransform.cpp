#include "builder/DistanceTransform.h"

#include <cmath>
#include <vector>

namespace tessera {
namespace {

// Meijster, Roerdink and Hesselink's two phases, in whole numbers. The area outside the grid is
// a ring of sources: the virtual rows -1 and height and the virtual columns -1 and width.

// Phase one, for all columns at once, row by row so memory is read in order: the distance
// along the column to the nearest source.
std::vector<std::int32_t> ColumnDistances(const Grid<std::uint8_t>& sources) {
    const int width = sources.Width();
    const int height = sources.Height();
    std::vector<std::int32_t> g(static_cast<std::size_t>(width) * height);
    for (int x = 0; x < width; ++x) {
        g[x] = sources.At(x, 0) ? 0 : 1;
    }
    for (int y = 1; y < height; ++y) {
        const std::int32_t* above = &g[static_cast<std::size_t>(y - 1) * width];
        std::int32_t* row = &g[static_cast<std::size_t>(y) * width];
        for (int x = 0; x < width; ++x) {
            row[x] = sources.At(x, y) ? 0 : above[x] + 1;
        }
    }
    std::int32_t* last = &g[static_cast<std::size_t>(height - 1) * width];
    for (int x = 0; x < width; ++x) {
        last[x] = std::min(last[x], 1);
    }
    for (int y = height - 2; y >= 0; --y) {
        const std::int32_t* below = &g[static_cast<std::size_t>(y + 1) * width];
        std::int32_t* row = &g[static_cast<std::size_t>(y) * width];
        for (int x = 0; x < width; ++x) {
            row[x] = std::min(row[x], below[x] + 1);
        }
    }
    return g;
}

// Phase two along one row: the lower envelope of the parabolas (x - i)^2 + g(i)^2.
class RowTransform {
public:
    explicit RowTransform(int width)
        : width_(width), g2_(width + 2), s_(width + 2), t_(width + 2) {}

    // Squared distances stay below 2^31 for every picture side the builder accepts (8192).

    void Run(const std::int32_t* g, float* out) {
        // Entry k stands for column k - 1; the first and last are the sources beyond the edges.
        g2_[0] = 0;
        g2_[width_ + 1] = 0;
        for (int x = 0; x < width_; ++x) {
            g2_[x + 1] = g[x] * g[x];
        }
        const int n = width_ + 2;
        int q = 0;
        s_[0] = 0;
        t_[0] = 0;
        for (int u = 1; u < n; ++u) {
            while (q >= 0 && F(t_[q], s_[q]) > F(t_[q], u)) {
                --q;
            }
            if (q < 0) {
                q = 0;
                s_[0] = u;
            } else {
                const std::int32_t w = 1 + Separation(s_[q], u);
                if (w < n) {
                    ++q;
                    s_[q] = u;
                    t_[q] = w;
                }
            }
        }
        for (int u = n - 2; u >= 1; --u) {
            while (q > 0 && u < t_[q]) {
                --q;
            }
            out[u - 1] = static_cast<float>(std::sqrt(static_cast<double>(F(u, s_[q]))));
        }
    }

private:
    std::int32_t F(std::int32_t x, std::int32_t i) const { return (x - i) * (x - i) + g2_[i]; }

    std::int32_t Separation(std::int32_t i, std::int32_t u) const {
        const std::int32_t numerator = (u - i) * (u + i) + g2_[u] - g2_[i];
        const std::int32_t denominator = 2 * (u - i);
        return numerator >= 0 ? numerator / denominator
                              : -((-numerator + denominator - 1) / denominator);
    }

    int width_;
    std::vector<std::int32_t> g2_;
    std::vector<std::int32_t> s_;
    std::vector<std::int32_t> t_;
};

}  // namespace

Grid<float> DistanceTransform::Compute(const Grid<std::uint8_t>& sources) {
    Grid<float> distances(sources.Width(), sources.Height());
    if (sources.Empty()) {
        return distances;
    }
    const std::vector<std::int32_t> g = ColumnDistances(sources);
    RowTransform row(sources.Width());
    for (int y = 0; y < sources.Height(); ++y) {
        row.Run(&g[static_cast<std::size_t>(y) * sources.Width()],
                &distances.Cells()[static_cast<std::size_t>(y) * sources.Width()]);
    }
    return distances;
}

}  // namespace tessera
