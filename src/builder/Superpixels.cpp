/*
 * Segments a photo by clustering its pixels around moving centres in colour and position. Centres
 * are seeded on a regular grid, then rounds of assigning pixels and averaging them pull the
 * centres into place. Clustering alone does not keep a cell in one piece, so a final flood fill
 * renumbers the connected pieces and folds small ones into a neighbour. The number of cells
 * returned can therefore differ from the number of centres.
 */
#include "builder/Superpixels.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tessera {
namespace {

constexpr int kEdgeOffsets[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

// After the first round the position is a mean of pixel coordinates, so it is usually fractional.
struct Center {
    Lab lab;
    float x = 0;
    float y = 0;
};

// Sums the squared colour change across and along the pixel. Neighbours are clamped to the photo,
// so a border pixel compares itself with its one inner neighbour on that axis.
float ColorGradient(const Grid<Lab>& photo, int x, int y) {
    const int left = std::max(0, x - 1);
    const int right = std::min(photo.Width() - 1, x + 1);
    const int down = std::max(0, y - 1);
    const int up = std::min(photo.Height() - 1, y + 1);
    return photo.At(left, y).DistanceSquared(photo.At(right, y)) +
           photo.At(x, down).DistanceSquared(photo.At(x, up));
}

// One centre per cell of a regular grid, nudged to the flattest pixel nearby so no cell starts
// on an edge.
std::vector<Center> SeedCenters(const Grid<Lab>& photo, int step) {
    // Rounds to whole cells and then stretches them to fit: a width of 100 with a step of 39 gives
    // 3 columns, centred on pixels 16, 50 and 83. At least one is kept for a photo narrower than
    // half a step.
    const int columns = std::max(1, static_cast<int>(std::lround(photo.Width() / double(step))));
    const int rows = std::max(1, static_cast<int>(std::lround(photo.Height() / double(step))));
    std::vector<Center> centers;
    centers.reserve(static_cast<std::size_t>(columns) * rows);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int cx = static_cast<int>((column + 0.5) * photo.Width() / columns);
            const int cy = static_cast<int>((row + 0.5) * photo.Height() / rows);
            int bestX = cx;
            int bestY = cy;
            float flattest = std::numeric_limits<float>::max();
            for (int y = std::max(0, cy - 1); y <= std::min(photo.Height() - 1, cy + 1); ++y) {
                for (int x = std::max(0, cx - 1); x <= std::min(photo.Width() - 1, cx + 1); ++x) {
                    const float gradient = ColorGradient(photo, x, y);
                    // Ties keep the first pixel scanned, so on an evenly coloured patch the seed
                    // lands on the window's low corner, not its middle.
                    if (gradient < flattest) {
                        flattest = gradient;
                        bestX = x;
                        bestY = y;
                    }
                }
            }
            centers.push_back(Center{photo.At(bestX, bestY), static_cast<float>(bestX),
                                     static_cast<float>(bestY)});
        }
    }
    return centers;
}

// Each pixel joins the centre, among those whose search window covers it, that is nearest in
// colour and place together; each centre then moves to the mean of its pixels.
void Cluster(const Grid<Lab>& photo, int step, const Superpixels::Options& options,
             std::vector<Center>& centers, Grid<std::int32_t>& labels) {
    // Scales distance so that one step away costs as much as a colour difference of `compactness`:
    // with 18 and a step of 39 the weight is about 0.213, and 39 squared times that is 324, or 18
    // squared.
    const float placeWeight = (options.compactness / step) * (options.compactness / step);
    Grid<float> best(photo.Width(), photo.Height());
    for (int iteration = 0; iteration < options.iterations; ++iteration) {
        // Distances to the previous centres no longer hold once these have moved. Labels are not
        // reset, so a pixel outside every window keeps the one it had.
        std::fill(best.Cells().begin(), best.Cells().end(), std::numeric_limits<float>::max());
        for (std::size_t c = 0; c < centers.size(); ++c) {
            const Center& center = centers[c];
            // The window reaches one step each way, which keeps the cost per centre fixed however
            // large the photo is: at most 79 by 79 pixels for a step of 39.
            const int x0 = std::max(0, static_cast<int>(center.x) - step);
            const int x1 = std::min(photo.Width() - 1, static_cast<int>(center.x) + step);
            const int y0 = std::max(0, static_cast<int>(center.y) - step);
            const int y1 = std::min(photo.Height() - 1, static_cast<int>(center.y) + step);
            for (int y = y0; y <= y1; ++y) {
                const float dy = y - center.y;
                for (int x = x0; x <= x1; ++x) {
                    const float dx = x - center.x;
                    const std::size_t i = photo.Index(x, y);
                    const float d =
                        center.lab.DistanceSquared(photo[i]) + placeWeight * (dx * dx + dy * dy);
                    if (d < best[i]) {
                        best[i] = d;
                        labels[i] = static_cast<std::int32_t>(c);
                    }
                }
            }
        }
        // Five running sums per centre, in the order l, a, b, x, y.
        std::vector<double> sums(centers.size() * 5, 0.0);
        std::vector<long> counts(centers.size(), 0);
        for (int y = 0; y < photo.Height(); ++y) {
            for (int x = 0; x < photo.Width(); ++x) {
                const std::size_t i = photo.Index(x, y);
                double* sum = &sums[static_cast<std::size_t>(labels[i]) * 5];
                sum[0] += photo[i].l;
                sum[1] += photo[i].a;
                sum[2] += photo[i].b;
                sum[3] += x;
                sum[4] += y;
                ++counts[labels[i]];
            }
        }
        for (std::size_t c = 0; c < centers.size(); ++c) {
            // A centre that won no pixels stays where it was, which avoids dividing by zero and
            // lets it compete again next round.
            if (counts[c] > 0) {
                const double* sum = &sums[c * 5];
                const double n = static_cast<double>(counts[c]);
                centers[c] =
                    Center{Lab{static_cast<float>(sum[0] / n), static_cast<float>(sum[1] / n),
                               static_cast<float>(sum[2] / n)},
                           static_cast<float>(sum[3] / n), static_cast<float>(sum[4] / n)};
            }
        }
    }
}

// Clustering can leave a cell in pieces; every piece becomes a cell of its own, and a piece too
// small to be one joins the cell it touches first.
Superpixels::Cells Connect(const Grid<std::int32_t>& clustered, int minPiece) {
    // A label of -1 means not yet visited; the flood fill relies on it to take each pixel once.
    Superpixels::Cells cells{Grid<std::int32_t>(clustered.Width(), clustered.Height(), -1), 0};
    Grid<std::int32_t>& labels = cells.labels;
    std::vector<std::size_t> piece;
    for (std::size_t start = 0; start < labels.Size(); ++start) {
        if (labels[start] >= 0) {
            continue;
        }
        const std::int32_t id = cells.cellCount++;
        // Holds the first finished piece met along the border. Scanning in index order means the
        // pixel to the left of `start` or in the row before it is already labelled, so only the
        // piece grown from pixel 0 finds none.
        std::int32_t touched = -1;
        piece.assign(1, start);
        labels[start] = id;
        // The vector is both the queue and the list of the piece's pixels, and it grows inside the
        // loop, so it is walked by index.
        for (std::size_t next = 0; next < piece.size(); ++next) {
            const int x = static_cast<int>(piece[next] % labels.Width());
            const int y = static_cast<int>(piece[next] / labels.Width());
            for (const auto& offset : kEdgeOffsets) {
                const int nx = x + offset[0];
                const int ny = y + offset[1];
                if (!labels.Contains(nx, ny)) {
                    continue;
                }
                const std::size_t n = labels.Index(nx, ny);
                if (labels[n] < 0 && clustered[n] == clustered[start]) {
                    labels[n] = id;
                    piece.push_back(n);
                } else if (labels[n] >= 0 && labels[n] != id && touched < 0) {
                    touched = labels[n];
                }
            }
        }
        if (static_cast<int>(piece.size()) < minPiece && touched >= 0) {
            for (const std::size_t i : piece) {
                labels[i] = touched;
            }
            // Hands back the id just issued. No pixel carries it any more and no later one exists,
            // so the ids stay without gaps.
            --cells.cellCount;
        }
    }
    return cells;
}

}  // namespace

Superpixels::Cells Superpixels::Segment(const Grid<Lab>& photo, const Options& options) {
    if (photo.Empty()) {
        return {};
    }
    // The side of a square cell of the wanted area: 1500 gives 38.7, rounded to 39. The floor of 2
    // also keeps the divisions by the step valid for tiny areas.
    const int step = std::max(2, static_cast<int>(std::lround(std::sqrt(options.cellArea))));
    std::vector<Center> centers = SeedCenters(photo, step);
    // Starting at 0 gives even a pixel that no window covers a valid centre index, since there is
    // at least one centre.
    Grid<std::int32_t> clustered(photo.Width(), photo.Height(), 0);
    Cluster(photo, step, options, centers, clustered);
    // Pieces under a quarter of the wanted area are folded away: for 1500 the limit is 375, so 374
    // pixels merge and 375 stay.
    constexpr int kSmallestPieceShare = 4;
    return Connect(clustered, options.cellArea / kSmallestPieceShare);
}

}  // namespace tessera
