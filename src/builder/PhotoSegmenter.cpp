#include "builder/PhotoSegmenter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <tuple>
#include <unordered_map>

#include "builder/ComponentMap.h"
#include "builder/DistanceTransform.h"
#include "builder/KMeansQuantizer.h"
#include "builder/RegionSeparator.h"
#include "builder/Superpixels.h"

namespace tessera {
namespace {

constexpr int kEdgeOffsets[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
// Each 8-neighbour pair is visited once, from the pixel whose neighbour lies ahead.
constexpr int kForwardOffsets[4][2] = {{1, 0}, {-1, 1}, {0, 1}, {1, 1}};
// A cell is this many times the smallest region, and never less than a circle of the depth it
// needs fits into comfortably: a cell's edges follow the photo, so it is rarely round.
constexpr double kCellsPerMinArea = 4.0;
constexpr double kCellPerDepthSquared = 5.5;
// Cells of one colour join until the region is about this many cells.
constexpr int kCellsPerRegion = 3;
constexpr int kMergePasses = 8;
// Times the regions are checked against the gaps the builder opens between them.
constexpr int kGapChecks = 3;
// A number sits at a pixel corner near the middle of a region's deepest pixels, so it may have up
// to this much less room than the deepest pixel.
constexpr double kNumberRoom = 1.5;
// Passes in which narrow regions may still join each other.
constexpr int kPassesAmongCramped = 2;

// Cells joined into regions: a union-find whose roots hold each region's area and colour sums.
class Regions {
public:
    Regions(const Superpixels::Cells& cells, const Grid<Lab>& photo)
        : parent_(cells.cellCount), area_(cells.cellCount, 0), sums_(cells.cellCount * 3, 0.0) {
        std::iota(parent_.begin(), parent_.end(), 0);
        for (std::size_t i = 0; i < photo.Size(); ++i) {
            const std::int32_t cell = cells.labels[i];
            ++area_[cell];
            sums_[cell * 3] += photo[i].l;
            sums_[cell * 3 + 1] += photo[i].a;
            sums_[cell * 3 + 2] += photo[i].b;
        }
    }

    int Count() const { return static_cast<int>(parent_.size()); }

    int Root(int cell) {
        while (parent_[cell] != cell) {
            parent_[cell] = parent_[parent_[cell]];
            cell = parent_[cell];
        }
        return cell;
    }

    long Area(int root) const { return area_[root]; }

    std::vector<Lab> Means() const {
        std::vector<Lab> means;
        for (int r = 0; r < static_cast<int>(parent_.size()); ++r) {
            means.push_back(Mean(r));
        }
        return means;
    }

    Lab Mean(int root) const {
        const double n = static_cast<double>(std::max(1L, area_[root]));
        return Lab{static_cast<float>(sums_[root * 3] / n),
                   static_cast<float>(sums_[root * 3 + 1] / n),
                   static_cast<float>(sums_[root * 3 + 2] / n)};
    }

    // `from` joins `into`; both are roots.
    void Join(int from, int into) {
        parent_[from] = into;
        area_[into] += area_[from];
        for (int c = 0; c < 3; ++c) {
            sums_[into * 3 + c] += sums_[from * 3 + c];
        }
    }

    Grid<std::int32_t> RootsOf(const Grid<std::int32_t>& cells) {
        Grid<std::int32_t> roots(cells.Width(), cells.Height());
        for (std::size_t i = 0; i < cells.Size(); ++i) {
            roots[i] = Root(cells[i]);
        }
        return roots;
    }

private:
    std::vector<int> parent_;
    std::vector<long> area_;
    std::vector<double> sums_;
};

// For every region, how far its deepest pixel centre lies from the nearest pixel of another
// region or from beyond the photo's edge, as the area cleaning measures it.
std::vector<float> DeepestPixels(const Grid<std::int32_t>& roots, int count) {
    Grid<std::uint8_t> rim(roots.Width(), roots.Height(), 0);
    for (int y = 0; y < roots.Height(); ++y) {
        for (int x = 0; x < roots.Width(); ++x) {
            bool atRim = x == 0 || y == 0 || x + 1 == roots.Width() || y + 1 == roots.Height();
            for (const auto& offset : kEdgeOffsets) {
                const int nx = x + offset[0];
                const int ny = y + offset[1];
                atRim = atRim || (roots.Contains(nx, ny) && roots.At(nx, ny) != roots.At(x, y));
            }
            rim.At(x, y) = atRim ? 1 : 0;
        }
    }
    const Grid<float> distances = DistanceTransform::Compute(rim);
    std::vector<float> deepest(count, 0.0f);
    for (std::size_t i = 0; i < roots.Size(); ++i) {
        deepest[roots[i]] = std::max(deepest[roots[i]], distances[i] + 1.0f);
    }
    return deepest;
}

// Every pair of regions that touch along an edge, once.
std::vector<std::pair<int, int>> Neighbours(const Grid<std::int32_t>& roots) {
    std::unordered_map<std::uint64_t, bool> seen;
    std::vector<std::pair<int, int>> pairs;
    auto meet = [&](std::int32_t a, std::int32_t b) {
        if (a == b) {
            return;
        }
        const auto low = static_cast<std::uint64_t>(std::min(a, b));
        const auto high = static_cast<std::uint64_t>(std::max(a, b));
        if (seen.emplace(low << 32 | high, true).second) {
            pairs.emplace_back(static_cast<int>(low), static_cast<int>(high));
        }
    };
    for (int y = 0; y < roots.Height(); ++y) {
        for (int x = 0; x < roots.Width(); ++x) {
            if (x + 1 < roots.Width()) {
                meet(roots.At(x, y), roots.At(x + 1, y));
            }
            if (y + 1 < roots.Height()) {
                meet(roots.At(x, y), roots.At(x, y + 1));
            }
        }
    }
    return pairs;
}

std::vector<std::vector<int>> NeighbourLists(const std::vector<std::pair<int, int>>& pairs,
                                             int count) {
    std::vector<std::vector<int>> lists(count);
    for (const auto& [a, b] : pairs) {
        lists[a].push_back(b);
        lists[b].push_back(a);
    }
    return lists;
}

// A region too small or too narrow to tap joins the neighbour whose colour is closest, among
// those it can join without passing the size cap when there are any. Narrow neighbours of one
// colour (a long thin highlight cut into cells) would only join each other into a long narrow
// region, so once `preferRoomy` they join a neighbour deep enough instead where there is one.
// False when nothing was joined.
bool JoinCrampedRegions(Regions& regions, const Grid<std::int32_t>& cells,
                        const PhotoSegmenter::Options& options, long maxArea, bool preferRoomy) {
    const Grid<std::int32_t> roots = regions.RootsOf(cells);
    const std::vector<float> deepest = DeepestPixels(roots, regions.Count());
    const auto lists = NeighbourLists(Neighbours(roots), regions.Count());
    std::vector<int> cramped;
    std::vector<bool> isCramped(regions.Count(), false);
    for (int r = 0; r < regions.Count(); ++r) {
        // A cell whose pixels all went to its neighbours is no region.
        if (regions.Root(r) == r && regions.Area(r) > 0 &&
            (deepest[r] < options.minFillDepth + 1.0 || regions.Area(r) < options.minRegionArea)) {
            cramped.push_back(r);
            isCramped[r] = true;
        }
    }
    std::sort(cramped.begin(), cramped.end(),
              [&](int a, int b) { return regions.Area(a) < regions.Area(b); });
    // A region that took in another this pass is measured again in the next one.
    std::vector<bool> grown(regions.Count(), false);
    bool joined = false;
    for (const int r : cramped) {
        if (grown[r]) {
            continue;
        }
        const int root = regions.Root(r);
        const Lab own = regions.Mean(root);
        int best = -1;
        auto rank = [&](int n) {
            const bool fits = regions.Area(root) + regions.Area(n) <= maxArea;
            return std::tuple(!fits, preferRoomy && isCramped[n],
                              own.DistanceSquared(regions.Mean(n)));
        };
        for (const int neighbour : lists[r]) {
            const int n = regions.Root(neighbour);
            if (n != root && (best < 0 || rank(n) < rank(best))) {
                best = n;
            }
        }
        if (best >= 0) {
            regions.Join(root, best);
            grown[best] = true;
            joined = true;
        }
    }
    return joined;
}

int NearestFill(const Lab& lab, const std::vector<Lab>& fills) {
    int best = 0;
    float bestDifference = std::numeric_limits<float>::max();
    for (std::size_t f = 0; f < fills.size(); ++f) {
        const float d = lab.DeltaE2000(fills[f]);
        if (d < bestDifference) {
            bestDifference = d;
            best = static_cast<int>(f);
        }
    }
    return best;
}

// Of the few fills nearest a region's mean colour, the one its pixels differ least from as the
// eye sees it: the mean of a textured region is not where its pixels look closest to.
std::vector<int> ClosestFills(Regions& regions, const Grid<std::int32_t>& cells,
                              const Grid<Lab>& photo, const std::vector<Lab>& fills) {
    constexpr int kCandidates = 3;
    constexpr std::size_t kStride = 3;
    const int candidates = std::min<int>(kCandidates, static_cast<int>(fills.size()));
    std::vector<int> choices(static_cast<std::size_t>(regions.Count()) * candidates, 0);
    for (int r = 0; r < regions.Count(); ++r) {
        if (regions.Root(r) != r) {
            continue;
        }
        const Lab mean = regions.Mean(r);
        std::vector<std::pair<float, int>> ranked;
        for (std::size_t f = 0; f < fills.size(); ++f) {
            ranked.emplace_back(mean.DeltaE2000(fills[f]), static_cast<int>(f));
        }
        std::partial_sort(ranked.begin(), ranked.begin() + candidates, ranked.end());
        for (int c = 0; c < candidates; ++c) {
            choices[static_cast<std::size_t>(r) * candidates + c] = ranked[c].second;
        }
    }
    std::vector<double> sums(choices.size(), 0.0);
    for (std::size_t i = 0; i < cells.Size(); i += kStride) {
        const std::size_t root = static_cast<std::size_t>(regions.Root(cells[i]));
        for (int c = 0; c < candidates; ++c) {
            sums[root * candidates + c] +=
                photo[i].DeltaE2000(fills[choices[root * candidates + c]]);
        }
    }
    std::vector<int> fillOf(regions.Count(), 0);
    for (int r = 0; r < regions.Count(); ++r) {
        const std::size_t first = static_cast<std::size_t>(r) * candidates;
        const auto best = std::min_element(sums.begin() + first, sums.begin() + first + candidates);
        fillOf[r] = choices[first + (best - (sums.begin() + first))];
    }
    return fillOf;
}

bool TellsApart(const Lab& fill, const std::vector<Lab>& fills, std::size_t own,
                float minDifference) {
    static const Lab kBlack = Lab::FromRgb(Rgb{0, 0, 0});
    static const Lab kWhite = Lab::FromRgb(Rgb{255, 255, 255});
    if (fill.DeltaE2000(kBlack) < minDifference || fill.DeltaE2000(kWhite) < minDifference) {
        return false;
    }
    for (std::size_t f = 0; f < fills.size(); ++f) {
        if (f != own && fill.DeltaE2000(fills[f]) < minDifference) {
            return false;
        }
    }
    return true;
}

// The fill that the pixels painted with it differ least from, as the eye sees it, lies nearer
// their median than their mean: a few very different pixels pull a mean toward them. Each fill
// moves there as far as it stays told apart from the others.
void FitFillsToPixels(Regions& regions, const Grid<std::int32_t>& cells, const Grid<Lab>& photo,
                      float minDifference, std::vector<Lab>& fills,
                      const std::vector<int>& fillOf) {
    constexpr std::size_t kStride = 3;
    std::vector<std::array<std::vector<float>, 3>> samples(fills.size());
    for (std::size_t i = 0; i < cells.Size(); i += kStride) {
        auto& own = samples[fillOf[regions.Root(cells[i])]];
        own[0].push_back(photo[i].l);
        own[1].push_back(photo[i].a);
        own[2].push_back(photo[i].b);
    }
    auto median = [](std::vector<float>& values) {
        const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
        std::nth_element(values.begin(), middle, values.end());
        return *middle;
    };
    for (std::size_t f = 0; f < fills.size(); ++f) {
        if (samples[f][0].empty()) {
            continue;
        }
        const Lab target{median(samples[f][0]), median(samples[f][1]), median(samples[f][2])};
        for (const float share : {1.0f, 0.5f, 0.25f}) {
            const Lab moved = Lab::FromRgb(Lab{fills[f].l + share * (target.l - fills[f].l),
                                               fills[f].a + share * (target.a - fills[f].a),
                                               fills[f].b + share * (target.b - fills[f].b)}
                                               .ToRgb());
            if (TellsApart(moved, fills, f, minDifference)) {
                fills[f] = moved;
                break;
            }
        }
    }
}

// The palette was quantised from pixels, but a region is painted one colour: each fill moves to
// the mean colour of the regions that chose it, as far as it stays told apart from the others,
// and the regions choose again.
void SettleFills(Regions& regions, const Grid<std::int32_t>& cells, const Grid<Lab>& photo,
                 float minDifference, std::vector<Lab>& fills, std::vector<int>& fillOf) {
    constexpr int kRounds = 12;
    constexpr int kPixelRounds = 1;
    for (int r = 0; r < regions.Count(); ++r) {
        if (regions.Root(r) == r) {
            fillOf[r] = NearestFill(regions.Mean(r), fills);
        }
    }
    for (int round = 0; round < kRounds; ++round) {
        std::vector<double> sums(fills.size() * 3, 0.0);
        std::vector<double> areas(fills.size(), 0.0);
        for (int r = 0; r < regions.Count(); ++r) {
            if (regions.Root(r) == r) {
                const Lab mean = regions.Mean(r);
                const double area = static_cast<double>(regions.Area(r));
                sums[fillOf[r] * 3] += mean.l * area;
                sums[fillOf[r] * 3 + 1] += mean.a * area;
                sums[fillOf[r] * 3 + 2] += mean.b * area;
                areas[fillOf[r]] += area;
            }
        }
        for (std::size_t f = 0; f < fills.size(); ++f) {
            if (areas[f] <= 0) {
                continue;
            }
            const Lab target{static_cast<float>(sums[f * 3] / areas[f]),
                             static_cast<float>(sums[f * 3 + 1] / areas[f]),
                             static_cast<float>(sums[f * 3 + 2] / areas[f])};
            for (const float share : {1.0f, 0.5f, 0.25f}) {
                const Lab settled = Lab::FromRgb(Lab{fills[f].l + share * (target.l - fills[f].l),
                                                     fills[f].a + share * (target.a - fills[f].a),
                                                     fills[f].b + share * (target.b - fills[f].b)}
                                                     .ToRgb());
                if (TellsApart(settled, fills, f, minDifference)) {
                    fills[f] = settled;
                    break;
                }
            }
        }
        for (int r = 0; r < regions.Count(); ++r) {
            if (regions.Root(r) == r) {
                fillOf[r] = NearestFill(regions.Mean(r), fills);
            }
        }
    }
    fillOf = ClosestFills(regions, cells, photo, fills);
    for (int round = 0; round < kPixelRounds; ++round) {
        FitFillsToPixels(regions, cells, photo, minDifference, fills, fillOf);
        fillOf = ClosestFills(regions, cells, photo, fills);
    }
}

// A colour no region chose (its pixels were all in patches too small to be regions) takes the
// place of the colour the picture misses most: the mean of the region its fill suits worst, area
// for area, when that stays told apart from the other fills; otherwise it keeps its colour and
// takes the region nearest to it. Either way it is a colour of the picture, as the player asked
// for that many. Only a region whose colour has others to spare is taken.
void GiveEveryFillARegion(Regions& regions, float minDifference, std::vector<Lab>& fills,
                          std::vector<int>& fillOf) {
    std::vector<int> uses(fills.size(), 0);
    std::vector<int> roots;
    for (int r = 0; r < regions.Count(); ++r) {
        if (regions.Root(r) == r && regions.Area(r) > 0) {
            roots.push_back(r);
            ++uses[fillOf[r]];
        }
    }
    auto misfit = [&](int r) {
        return regions.Mean(r).DeltaE2000(fills[fillOf[r]]) * static_cast<float>(regions.Area(r));
    };
    std::sort(roots.begin(), roots.end(), [&](int a, int b) { return misfit(a) > misfit(b); });
    for (std::size_t f = 0; f < fills.size(); ++f) {
        if (uses[f] > 0) {
            continue;
        }
        int taken = -1;
        for (const int r : roots) {
            const Lab mean = Lab::FromRgb(regions.Mean(r).ToRgb());
            if (uses[fillOf[r]] > 1 && TellsApart(mean, fills, f, minDifference)) {
                fills[f] = mean;
                taken = r;
                break;
            }
        }
        float nearest = std::numeric_limits<float>::max();
        for (const int r : roots) {
            const float d = regions.Mean(r).DeltaE2000(fills[f]);
            if (taken < 0 && uses[fillOf[r]] > 1 && d < nearest) {
                nearest = d;
                taken = r;
            }
        }
        if (taken >= 0) {
            --uses[fillOf[taken]];
            fillOf[taken] = static_cast<int>(f);
            uses[f] = 1;
        }
    }
}

// Neighbours of one colour join, the most alike first, while the region stays within the cap.
void JoinAlikeNeighbours(Regions& regions, const Grid<std::int32_t>& cells,
                         std::vector<int>& fillOf, long maxArea) {
    std::vector<std::pair<int, int>> pairs = Neighbours(regions.RootsOf(cells));
    std::erase_if(pairs,
                  [&](const auto& pair) { return fillOf[pair.first] != fillOf[pair.second]; });
    auto difference = [&](const std::pair<int, int>& pair) {
        return regions.Mean(pair.first).DistanceSquared(regions.Mean(pair.second));
    };
    std::sort(pairs.begin(), pairs.end(),
              [&](const auto& p, const auto& q) { return difference(p) < difference(q); });
    for (const auto& [a, b] : pairs) {
        const int ra = regions.Root(a);
        const int rb = regions.Root(b);
        if (ra != rb && regions.Area(ra) + regions.Area(rb) <= maxArea) {
            regions.Join(ra, rb);
        }
    }
}

Grid<Lab> ToLab(const RgbImage& photo) {
    Grid<Lab> lab(photo.Width(), photo.Height());
    for (std::size_t i = 0; i < photo.Size(); ++i) {
        lab[i] = Lab::FromRgb(photo[i]);
    }
    return lab;
}

// The run of pixels of one region through every pixel, along rows and along columns: a pixel on
// a run shorter than `width` either way lies in a strip of its region.
Grid<std::uint8_t> StripPixels(const Grid<std::int32_t>& roots, int width) {
    Grid<std::uint8_t> strip(roots.Width(), roots.Height(), 0);
    auto scan = [&](int length, int lines, auto at) {
        for (int line = 0; line < lines; ++line) {
            for (int start = 0; start < length;) {
                int end = start + 1;
                while (end < length && roots[at(end, line)] == roots[at(start, line)]) {
                    ++end;
                }
                for (int i = start; end - start < width && i < end; ++i) {
                    strip[at(i, line)] = 1;
                }
                start = end;
            }
        }
    };
    scan(roots.Width(), roots.Height(), [&](int x, int y) { return roots.Index(x, y); });
    scan(roots.Height(), roots.Width(), [&](int y, int x) { return roots.Index(x, y); });
    return strip;
}

// Strips of a cell a few pixels wide would be cut through by the lines between regions and left
// as black line; each of their pixels joins the neighbouring cell whose colour suits it best
// instead.
void RemoveStrips(const Grid<Lab>& photo, const std::vector<Lab>& colors,
                  Grid<std::int32_t>& roots) {
    constexpr int kStripWidth = 3;
    constexpr int kPasses = 2;
    for (int pass = 0; pass < kPasses; ++pass) {
        const Grid<std::uint8_t> strip = StripPixels(roots, kStripWidth);
        std::vector<std::pair<std::size_t, std::int32_t>> changes;
        for (int y = 0; y < roots.Height(); ++y) {
            for (int x = 0; x < roots.Width(); ++x) {
                const std::size_t i = roots.Index(x, y);
                if (!strip[i]) {
                    continue;
                }
                std::int32_t best = roots[i];
                float bestDifference = std::numeric_limits<float>::max();
                for (const auto& offset : kEdgeOffsets) {
                    if (!roots.Contains(x + offset[0], y + offset[1])) {
                        continue;
                    }
                    const std::int32_t other = roots.At(x + offset[0], y + offset[1]);
                    const float d = photo[i].DistanceSquared(colors[other]);
                    if (other != roots[i] && d < bestDifference) {
                        best = other;
                        bestDifference = d;
                    }
                }
                if (best != roots[i]) {
                    changes.emplace_back(i, best);
                }
            }
        }
        for (const auto& [index, root] : changes) {
            roots[index] = root;
        }
    }
}

// The cells' edges were drawn before the regions had colours: a pixel on a border goes to the
// region beside it whose fill it looks closer to, unless that would make the border ragged, so
// each border settles where the photo's own colour changes.
void FitBordersToFills(const Grid<Lab>& photo, const std::vector<Lab>& fills,
                       const std::vector<int>& fillOf, float keptDepth, Grid<std::int32_t>& roots) {
    // What one neighbour of another region costs a pixel, in CIEDE2000.
    constexpr float kSmoothness = 3.0f;
    constexpr int kPasses = 3;
    for (int pass = 0; pass < kPasses; ++pass) {
        const std::vector<float> deepest = DeepestPixels(roots, static_cast<int>(fillOf.size()));
        std::vector<std::pair<std::size_t, std::int32_t>> changes;
        for (int y = 0; y < roots.Height(); ++y) {
            for (int x = 0; x < roots.Width(); ++x) {
                const std::size_t i = roots.Index(x, y);
                if (deepest[roots[i]] < keptDepth) {
                    continue;
                }
                std::int32_t around[4];
                int count = 0;
                for (const auto& offset : kEdgeOffsets) {
                    if (roots.Contains(x + offset[0], y + offset[1])) {
                        around[count++] = roots.At(x + offset[0], y + offset[1]);
                    }
                }
                if (std::all_of(around, around + count,
                                [&](std::int32_t r) { return r == roots[i]; })) {
                    continue;
                }
                auto cost = [&](std::int32_t r) {
                    const auto strangers = std::count_if(around, around + count,
                                                         [&](std::int32_t n) { return n != r; });
                    return photo[i].Distance(fills[fillOf[r]]) +
                           kSmoothness * static_cast<float>(strangers);
                };
                std::int32_t best = roots[i];
                float bestCost = cost(best);
                for (int n = 0; n < count; ++n) {
                    const float c = around[n] == best ? bestCost : cost(around[n]);
                    if (c < bestCost) {
                        best = around[n];
                        bestCost = c;
                    }
                }
                if (best != roots[i]) {
                    changes.emplace_back(i, best);
                }
            }
        }
        for (const auto& [index, root] : changes) {
            roots[index] = root;
        }
    }
}

// A cell left in pieces keeps its largest; every other piece joins the cell it touches.
void KeepLargestPieces(Grid<std::int32_t>& roots, int count) {
    Grid<std::int32_t> pieces(roots.Width(), roots.Height(), -1);
    std::vector<int> pieceArea;
    std::vector<std::int32_t> pieceRoot;
    std::vector<std::int32_t> pieceNeighbour;
    std::vector<std::size_t> queue;
    for (std::size_t start = 0; start < roots.Size(); ++start) {
        if (pieces[start] >= 0) {
            continue;
        }
        const auto id = static_cast<std::int32_t>(pieceArea.size());
        std::int32_t neighbour = -1;
        queue.assign(1, start);
        pieces[start] = id;
        for (std::size_t next = 0; next < queue.size(); ++next) {
            const int x = static_cast<int>(queue[next] % roots.Width());
            const int y = static_cast<int>(queue[next] / roots.Width());
            for (const auto& offset : kEdgeOffsets) {
                if (!roots.Contains(x + offset[0], y + offset[1])) {
                    continue;
                }
                const std::size_t n = roots.Index(x + offset[0], y + offset[1]);
                if (roots[n] != roots[start]) {
                    neighbour = neighbour < 0 ? roots[n] : neighbour;
                } else if (pieces[n] < 0) {
                    pieces[n] = id;
                    queue.push_back(n);
                }
            }
        }
        pieceArea.push_back(static_cast<int>(queue.size()));
        pieceRoot.push_back(roots[start]);
        pieceNeighbour.push_back(neighbour);
    }
    std::vector<int> largest(count, -1);
    for (std::size_t p = 0; p < pieceArea.size(); ++p) {
        int& kept = largest[pieceRoot[p]];
        kept = kept < 0 || pieceArea[p] > pieceArea[kept] ? static_cast<int>(p) : kept;
    }
    for (std::size_t i = 0; i < roots.Size(); ++i) {
        const std::int32_t piece = pieces[i];
        if (largest[pieceRoot[piece]] != piece && pieceNeighbour[piece] >= 0) {
            roots[i] = pieceNeighbour[piece];
        }
    }
}

// Borders and fills settle on each other: the borders move toward the fills, then the fills
// toward the pixels their regions now cover. The cells become the regions themselves.
Regions FitRegionsToPhoto(Regions& regions, Superpixels::Cells& cells, const Grid<Lab>& photo,
                          const PhotoSegmenter::Options& options, float minDifference,
                          std::vector<Lab>& fills, std::vector<int>& fillOf) {
    // A region narrow enough to be lost to the builder's gaps keeps its pixels.
    constexpr double kSpareDepth = 2.0;
    const auto keptDepth = static_cast<float>(
        std::max(options.minFillDepth + 1.0, options.minTapDepth + kNumberRoom) + kSpareDepth);
    constexpr int kRounds = 3;
    cells.labels = regions.RootsOf(cells.labels);
    Regions fitted(cells, photo);
    for (int round = 0; round < kRounds; ++round) {
        FitBordersToFills(photo, fills, fillOf, keptDepth, cells.labels);
        KeepLargestPieces(cells.labels, cells.cellCount);
        fitted = Regions(cells, photo);
        FitFillsToPixels(fitted, cells.labels, photo, minDifference, fills, fillOf);
        fillOf = ClosestFills(fitted, cells.labels, photo, fills);
    }
    return fitted;
}

// Regions of one colour that still touch are kept apart by a line on the side of the pixel that
// fits its colour worse.
void DrawLinesBetweenAlikeRegions(const Grid<std::int32_t>& roots, ClassifiedArt& art) {
    ClassMap& classes = art.classes;
    std::vector<std::size_t> losers;
    for (int y = 0; y < roots.Height(); ++y) {
        for (int x = 0; x < roots.Width(); ++x) {
            for (const auto& offset : kForwardOffsets) {
                const int nx = x + offset[0];
                const int ny = y + offset[1];
                if (!roots.Contains(nx, ny)) {
                    continue;
                }
                const std::size_t i = roots.Index(x, y);
                const std::size_t n = roots.Index(nx, ny);
                if (roots[i] != roots[n] && classes[i] == classes[n]) {
                    losers.push_back(art.mismatch[n] > art.mismatch[i] ? n : i);
                }
            }
        }
    }
    for (const std::size_t index : losers) {
        classes[index] = kLineClass;
    }
}

ClassifiedArt Paint(const Grid<std::int32_t>& roots, const Grid<Lab>& photo,
                    const std::vector<Lab>& fills, const std::vector<int>& fillOf) {
    ClassifiedArt art{ClassMap(photo.Width(), photo.Height()),
                      Grid<float>(photo.Width(), photo.Height())};
    for (std::size_t i = 0; i < roots.Size(); ++i) {
        const int fill = fillOf[roots[i]];
        art.classes[i] = static_cast<PixelClass>(fill);
        art.mismatch[i] = photo[i].Distance(fills[fill]);
    }
    DrawLinesBetweenAlikeRegions(roots, art);
    return art;
}

// What the gaps opened between differently coloured regions would leave too narrow or too small,
// which the builder would then drop as black line: whole regions, and pieces a gap cuts off a
// region that keeps a larger piece elsewhere.
struct GapLosses {
    std::vector<int> regions;
    std::vector<std::vector<std::int32_t>> pieces;
};

GapLosses LossesToGaps(const ClassifiedArt& art, const Grid<std::int32_t>& roots,
                       const PhotoSegmenter::Options& options) {
    ClassifiedArt separated = art;
    RegionSeparator::Separate(separated);
    const ComponentMap components = ComponentMap::Label(separated.classes);
    Grid<std::uint8_t> lines(roots.Width(), roots.Height(), 0);
    for (std::size_t i = 0; i < lines.Size(); ++i) {
        lines[i] = separated.classes[i] == kLineClass ? 1 : 0;
    }
    const Grid<float> distances = DistanceTransform::Compute(lines);
    std::vector<float> deepest(components.Components().size(), 0.0f);
    for (std::size_t i = 0; i < lines.Size(); ++i) {
        float& depth = deepest[components.Labels()[i]];
        depth = std::max(depth, distances[i]);
    }
    auto rootOf = [&](std::size_t c) {
        return roots[components.PixelsOf(static_cast<int>(c)).front()];
    };
    std::unordered_map<std::int32_t, int> largestPiece;
    for (std::size_t c = 0; c < deepest.size(); ++c) {
        if (components.Components()[c].pixelClass >= 0) {
            int& largest = largestPiece[rootOf(c)];
            largest = std::max(largest, components.Components()[c].area);
        }
    }
    GapLosses losses;
    for (std::size_t c = 0; c < deepest.size(); ++c) {
        const ComponentMap::Component& component = components.Components()[c];
        if (component.pixelClass < 0 || (deepest[c] >= options.minTapDepth + kNumberRoom &&
                                         component.area >= options.minRegionArea)) {
            continue;
        }
        if (component.area < largestPiece[rootOf(c)]) {
            const auto pixels = components.PixelsOf(static_cast<int>(c));
            losses.pieces.emplace_back(pixels.begin(), pixels.end());
        } else {
            losses.regions.push_back(rootOf(c));
        }
    }
    return losses;
}

// A piece cut off its region goes to the region beside it that it touches most.
void GivePiecesToNeighbours(const std::vector<std::vector<std::int32_t>>& pieces,
                            const Grid<std::int32_t>& roots, Grid<std::int32_t>& cells) {
    for (const std::vector<std::int32_t>& piece : pieces) {
        std::unordered_map<std::int32_t, int> touches;
        for (const std::int32_t index : piece) {
            const int x = index % roots.Width();
            const int y = index / roots.Width();
            for (const auto& offset : kEdgeOffsets) {
                if (roots.Contains(x + offset[0], y + offset[1]) &&
                    roots.At(x + offset[0], y + offset[1]) != roots[index]) {
                    ++touches[roots.At(x + offset[0], y + offset[1])];
                }
            }
        }
        const auto best =
            std::max_element(touches.begin(), touches.end(),
                             [](const auto& a, const auto& b) { return a.second < b.second; });
        if (best != touches.end()) {
            for (const std::int32_t index : piece) {
                cells[index] = best->first;
            }
        }
    }
}

// Each lost region joins the neighbour whose colour is closest and takes its fill, unless no
// other region has the lost one's fill: then the joined region keeps that, so the colour stays.
void JoinLostRegions(Regions& regions, const Grid<std::int32_t>& roots,
                     const std::vector<int>& lost, std::vector<int>& fillOf) {
    const auto lists = NeighbourLists(Neighbours(roots), regions.Count());
    std::vector<int> uses(regions.Count(), 0);
    for (int r = 0; r < regions.Count(); ++r) {
        if (regions.Root(r) == r && regions.Area(r) > 0) {
            ++uses[fillOf[r]];
        }
    }
    for (const int r : lost) {
        const int root = regions.Root(r);
        // A neighbour whose colour no other region has would lose it to the lost one's.
        auto rank = [&](int n) {
            return std::pair(uses[fillOf[root]] == 1 && uses[fillOf[n]] == 1,
                             regions.Mean(root).DistanceSquared(regions.Mean(n)));
        };
        int best = -1;
        for (const int neighbour : lists[r]) {
            const int n = regions.Root(neighbour);
            if (n != root && (best < 0 || rank(n) < rank(best))) {
                best = n;
            }
        }
        if (best < 0) {
            continue;
        }
        if (uses[fillOf[root]] == 1 && uses[fillOf[best]] > 1) {
            --uses[fillOf[best]];
            fillOf[best] = fillOf[root];
        } else {
            --uses[fillOf[root]];
        }
        regions.Join(root, best);
    }
}

}  // namespace

int PhotoSegmenter::CellArea(const Options& options) {
    const double depth = options.minFillDepth + 1.0;
    return static_cast<int>(
        std::max(kCellsPerMinArea * options.minRegionArea, kCellPerDepthSquared * depth * depth));
}

PhotoSegmenter::Result PhotoSegmenter::Segment(const RgbImage& photo, const Options& options) {
    Result result;
    if (photo.Empty()) {
        return result;
    }
    const Grid<Lab> lab = ToLab(photo);
    const int cellArea = CellArea(options);
    Superpixels::Cells cells = Superpixels::Segment(lab, {.cellArea = cellArea});
    RemoveStrips(lab, Regions(cells, lab).Means(), cells.labels);
    KeepLargestPieces(cells.labels, cells.cellCount);
    Regions regions(cells, lab);
    const long maxArea = std::max<long>(
        cellArea, static_cast<long>(kMaxRegionShare * static_cast<double>(photo.Size())));
    for (int pass = 0;
         pass < kMergePasses &&
         JoinCrampedRegions(regions, cells.labels, options, maxArea, pass >= kPassesAmongCramped);
         ++pass) {
    }

    KMeansQuantizer::Options kmeans;
    kmeans.colors = options.colors;
    const ArtPalette palette = KMeansQuantizer::Quantize(photo, kmeans);
    std::vector<Lab> fills;
    for (const Rgb& fill : palette.Fills()) {
        fills.push_back(Lab::FromRgb(fill));
    }
    std::vector<int> fillOf(regions.Count(), 0);
    SettleFills(regions, cells.labels, lab, kmeans.minDifference, fills, fillOf);
    GiveEveryFillARegion(regions, kmeans.minDifference, fills, fillOf);
    JoinAlikeNeighbours(regions, cells.labels, fillOf,
                        std::min<long>(maxArea, static_cast<long>(kCellsPerRegion) * cellArea));

    regions = FitRegionsToPhoto(regions, cells, lab, options, kmeans.minDifference, fills, fillOf);
    GiveEveryFillARegion(regions, kmeans.minDifference, fills, fillOf);
    for (const Lab& fill : fills) {
        result.fills.push_back(fill.ToRgb());
    }
    Grid<std::int32_t> roots = cells.labels;
    result.classified = Paint(roots, lab, fills, fillOf);
    for (int check = 0; check < kGapChecks; ++check) {
        const GapLosses lost = LossesToGaps(result.classified, roots, options);
        if (lost.regions.empty() && lost.pieces.empty()) {
            break;
        }
        GivePiecesToNeighbours(lost.pieces, roots, cells.labels);
        JoinLostRegions(regions, roots, lost.regions, fillOf);
        roots = regions.RootsOf(cells.labels);
        result.classified = Paint(roots, lab, fills, fillOf);
    }
    return result;
}

}  // namespace tessera
