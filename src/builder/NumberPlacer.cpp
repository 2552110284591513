#include "builder/NumberPlacer.h"

#include <algorithm>
#include <limits>

namespace tessera {
namespace {

// Points within this much of the deepest one tie; among them the one nearest their middle wins,
// so a long even band gets its number halfway along rather than at one end.
constexpr float kTieDepth = 0.75f;

struct Candidates {
    float deepest = -1;
    double sumX = 0;
    double sumY = 0;
    long count = 0;
    double bestScore = std::numeric_limits<double>::max();
    int bestX = 0;
    int bestY = 0;
};

// A number's centre is a whole picture coordinate, a pixel corner; the corner chosen is the one
// of the pole pixel that lies deepest, judged by the four pixels that meet there.
NumberPlacer::Spot DeepestCorner(const Grid<std::int32_t>& labels, const Grid<float>& distances,
                                 int px, int py) {
    const std::int32_t region = labels.At(px, py);
    NumberPlacer::Spot best{px, py, 0};
    for (int cy = py; cy <= py + 1; ++cy) {
        for (int cx = px; cx <= px + 1; ++cx) {
            double depth = std::numeric_limits<double>::max();
            for (int y = cy - 1; y <= cy; ++y) {
                for (int x = cx - 1; x <= cx; ++x) {
                    const bool inside = labels.Contains(x, y) && labels.At(x, y) == region;
                    depth = std::min(depth, inside ? static_cast<double>(distances.At(x, y)) : 0.0);
                }
            }
            if (depth > best.radius) {
                best = NumberPlacer::Spot{cx, cy, depth};
            }
        }
    }
    return best;
}

}  // namespace

std::vector<NumberPlacer::Spot> NumberPlacer::Place(const Grid<std::int32_t>& labels,
                                                    const Grid<float>& distances, int regionCount) {
    std::vector<Candidates> regions(regionCount);
    for (std::size_t i = 0; i < labels.Size(); ++i) {
        if (labels[i] >= 0) {
            regions[labels[i]].deepest = std::max(regions[labels[i]].deepest, distances[i]);
        }
    }
    const int width = labels.Width();
    for (std::size_t i = 0; i < labels.Size(); ++i) {
        if (labels[i] >= 0 && distances[i] >= regions[labels[i]].deepest - kTieDepth) {
            Candidates& c = regions[labels[i]];
            c.sumX += static_cast<double>(i % width);
            c.sumY += static_cast<double>(i / width);
            ++c.count;
        }
    }
    for (std::size_t i = 0; i < labels.Size(); ++i) {
        if (labels[i] < 0) {
            continue;
        }
        Candidates& c = regions[labels[i]];
        if (distances[i] < c.deepest - kTieDepth) {
            continue;
        }
        const double dx = static_cast<double>(i % width) - c.sumX / c.count;
        const double dy = static_cast<double>(i / width) - c.sumY / c.count;
        const double score = dx * dx + dy * dy - 4.0 * (distances[i] - c.deepest);
        if (score < c.bestScore) {
            c.bestScore = score;
            c.bestX = static_cast<int>(i % width);
            c.bestY = static_cast<int>(i / width);
        }
    }
    std::vector<Spot> spots;
    spots.reserve(regionCount);
    for (const Candidates& c : regions) {
        spots.push_back(c.count > 0 ? DeepestCorner(labels, distances, c.bestX, c.bestY) : Spot{});
    }
    return spots;
}

}  // namespace tessera
