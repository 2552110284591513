#include "level_builder/FacetRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <unordered_map>
#include <vector>

#include "builder/ArtAnalyser.h"
#include "builder/ComponentMap.h"
#include "builder/DistanceTransform.h"
#include "builder/QualityGate.h"
#include "builder/SplitMix.h"
#include "level_builder/GlassTinter.h"

namespace tessera {
namespace {

constexpr std::int32_t kNoPane = -1;
constexpr std::int32_t kPaper = -2;
constexpr int kEdgeOffsets[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
// Seeds thrown at random at least a spacing apart end up about one per this many squared
// spacings, and are picked from candidates this many to a spacing.
constexpr double kAreaPerSeed = 1.45;
constexpr double kCandidatesPerSpacing = 3.0;
// Nearest seeds are looked for this many grid cells around a pixel's own.
constexpr int kSearchReach = 2;
// Leading as wide as this share of the picture's longer side, and never thinner than this.
constexpr double kLeadingShare = 1.0 / 500.0;
constexpr double kMinLeading = 2.0;
// Extra depth a pane keeps beyond what its region will need, for the leading's anti-aliased edge.
constexpr double kDepthMargin = 1.0;

struct Seed {
    double x;
    double y;
    std::int32_t area;
};

struct SeedGrid {
    double spacing = 1;
    int columns = 0;
    int rows = 0;
    std::vector<std::vector<std::int32_t>> cells;
};

// How far each pixel centre lies inside its colour area.
Grid<float> AreaClearance(const ComponentMap& areas) {
    const Grid<std::int32_t>& labels = areas.Labels();
    Grid<std::uint8_t> rims(labels.Width(), labels.Height(), 0);
    for (int y = 0; y < labels.Height(); ++y) {
        for (int x = 0; x < labels.Width(); ++x) {
            bool rim = false;
            for (const auto& offset : kEdgeOffsets) {
                const int nx = x + offset[0];
                const int ny = y + offset[1];
                rim = rim || !labels.Contains(nx, ny) || labels.At(nx, ny) != labels.At(x, y);
            }
            rims.At(x, y) = rim ? 1 : 0;
        }
    }
    return DistanceTransform::Compute(rims);
}

bool FarFromSeeds(const SeedGrid& grid, const std::vector<Seed>& seeds, double x, double y) {
    const int column = static_cast<int>(x / grid.spacing);
    const int row = static_cast<int>(y / grid.spacing);
    for (int r = std::max(0, row - 1); r <= std::min(grid.rows - 1, row + 1); ++r) {
        for (int k = std::max(0, column - 1); k <= std::min(grid.columns - 1, column + 1); ++k) {
            for (const std::int32_t s :
                 grid.cells[static_cast<std::size_t>(r) * grid.columns + k]) {
                const double dx = seeds[s].x - x;
                const double dy = seeds[s].y - y;
                if (dx * dx + dy * dy < grid.spacing * grid.spacing) {
                    return false;
                }
            }
        }
    }
    return true;
}

// Seeds at least the grid's spacing apart, thrown at random over the colour areas' insides:
// every pane then keeps at least half the spacing around its seed. The spacing gives about
// `panes` seeds, or fewer when that many would make panes too narrow.
std::vector<Seed> PlaceSeeds(const ClassMap& classes, const ComponentMap& areas, int panes,
                             std::uint64_t seed, double minDepth, SeedGrid& grid) {
    long fillPixels = 0;
    for (const PixelClass c : classes.Cells()) {
        fillPixels += c >= 0 ? 1 : 0;
    }
    grid.spacing = std::max(2.0 * minDepth, std::sqrt(static_cast<double>(fillPixels) /
                                                      (kAreaPerSeed * std::max(1, panes))));
    grid.columns = static_cast<int>(std::ceil(classes.Width() / grid.spacing)) + 1;
    grid.rows = static_cast<int>(std::ceil(classes.Height() / grid.spacing)) + 1;
    grid.cells.assign(static_cast<std::size_t>(grid.columns) * grid.rows, {});

    SplitMix random(seed);
    const double step = grid.spacing / kCandidatesPerSpacing;
    std::vector<std::pair<double, double>> candidates;
    for (double y = 0; y < classes.Height(); y += step) {
        for (double x = 0; x < classes.Width(); x += step) {
            candidates.emplace_back(x + random.Unit() * step, y + random.Unit() * step);
        }
    }
    for (std::size_t i = candidates.size(); i > 1; --i) {
        std::swap(candidates[i - 1], candidates[random.Below(static_cast<int>(i))]);
    }
    const Grid<float> clearance = AreaClearance(areas);
    std::vector<Seed> seeds;
    for (const auto& [x, y] : candidates) {
        const int px = static_cast<int>(x);
        const int py = static_cast<int>(y);
        if (!classes.Contains(px, py) || classes.At(px, py) < 0 ||
            clearance.At(px, py) < minDepth || !FarFromSeeds(grid, seeds, x, y)) {
            continue;
        }
        const int column = static_cast<int>(x / grid.spacing);
        const int row = static_cast<int>(y / grid.spacing);
        grid.cells[static_cast<std::size_t>(row) * grid.columns + column].push_back(
            static_cast<std::int32_t>(seeds.size()));
        seeds.push_back(Seed{x, y, areas.Labels().At(px, py)});
    }
    return seeds;
}

struct Assignment {
    // The nearest and second nearest seed of each colour pixel's own area (-1 for none); pane
    // ids start as the nearest seed's id.
    Grid<std::int32_t> nearest;
    Grid<std::int32_t> second;
};

// Every colour pixel joins the nearest seed of its own colour area, so panes never cross the
// subject's edges; a pixel with no such seed near keeps to a pane of its whole area. Areas
// smaller than `minArea`, specks the builder will clean away, are left out of the glass.
Assignment AssignPanes(const ClassMap& classes, const ComponentMap& areas,
                       const std::vector<Seed>& seeds, const SeedGrid& grid, double minArea) {
    Assignment out{Grid<std::int32_t>(classes.Width(), classes.Height(), kNoPane),
                   Grid<std::int32_t>(classes.Width(), classes.Height(), -1)};
    const auto wholeArea = static_cast<std::int32_t>(seeds.size());
    for (int y = 0; y < classes.Height(); ++y) {
        const int row = static_cast<int>((y + 0.5) / grid.spacing);
        for (int x = 0; x < classes.Width(); ++x) {
            const PixelClass c = classes.At(x, y);
            const std::int32_t area = areas.Labels().At(x, y);
            if (c < 0 || areas.Components()[area].area < minArea) {
                out.nearest.At(x, y) = c == kBlankClass ? kPaper : kNoPane;
                continue;
            }
            const int column = static_cast<int>((x + 0.5) / grid.spacing);
            double best = std::numeric_limits<double>::max();
            double next = best;
            std::int32_t nearest = wholeArea + area;
            std::int32_t second = -1;
            for (int r = std::max(0, row - kSearchReach);
                 r <= std::min(grid.rows - 1, row + kSearchReach); ++r) {
                for (int k = std::max(0, column - kSearchReach);
                     k <= std::min(grid.columns - 1, column + kSearchReach); ++k) {
                    for (const std::int32_t s :
                         grid.cells[static_cast<std::size_t>(r) * grid.columns + k]) {
                        if (seeds[s].area != area) {
                            continue;
                        }
                        const double dx = x + 0.5 - seeds[s].x;
                        const double dy = y + 0.5 - seeds[s].y;
                        const double d = dx * dx + dy * dy;
                        if (d < best) {
                            next = best;
                            second = nearest < wholeArea ? nearest : -1;
                            best = d;
                            nearest = s;
                        } else if (d < next) {
                            next = d;
                            second = s;
                        }
                    }
                }
            }
            out.nearest.At(x, y) = nearest;
            out.second.At(x, y) = second;
        }
    }
    return out;
}

bool IsGlass(std::int32_t pane) {
    return pane >= 0;
}

// Pixels where glass meets other glass or the paper, the lines the leading runs along: the
// joints between panes of one colour area (`withinAreas`) or the others, which follow the
// subject's own edges.
Grid<std::uint8_t> Joints(const Grid<std::int32_t>& panes, const ComponentMap& areas,
                          bool withinAreas) {
    Grid<std::uint8_t> joints(panes.Width(), panes.Height(), 0);
    const Grid<std::int32_t>& labels = areas.Labels();
    for (int y = 0; y < panes.Height(); ++y) {
        for (int x = 0; x < panes.Width(); ++x) {
            const std::int32_t own = panes.At(x, y);
            if (own == kNoPane) {
                continue;
            }
            for (const auto& offset : kEdgeOffsets) {
                const int nx = x + offset[0];
                const int ny = y + offset[1];
                if (!panes.Contains(nx, ny)) {
                    continue;
                }
                const std::int32_t other = panes.At(nx, ny);
                const bool joint =
                    other != own && other != kNoPane && (IsGlass(own) || IsGlass(other));
                const bool sameArea = labels.At(nx, ny) == labels.At(x, y);
                if (joint && sameArea == withinAreas) {
                    joints.At(x, y) = 1;
                }
            }
        }
    }
    return joints;
}

// Glass pixels at the edge of their pane, where it meets anything else or the picture's edge.
Grid<std::uint8_t> Rims(const Grid<std::int32_t>& panes) {
    Grid<std::uint8_t> rims(panes.Width(), panes.Height(), 0);
    for (int y = 0; y < panes.Height(); ++y) {
        for (int x = 0; x < panes.Width(); ++x) {
            const std::int32_t own = panes.At(x, y);
            bool rim = x == 0 || y == 0 || x + 1 == panes.Width() || y + 1 == panes.Height();
            for (const auto& offset : kEdgeOffsets) {
                const int nx = x + offset[0];
                const int ny = y + offset[1];
                rim = rim || (panes.Contains(nx, ny) && panes.At(nx, ny) != own);
            }
            rims.At(x, y) = rim && IsGlass(own) ? 1 : 0;
        }
    }
    return rims;
}

struct Piece {
    std::int32_t pane = kNoPane;
    std::vector<std::int32_t> pixels;
    float depth = 0;
};

// Connected pieces of glass that share a pane.
std::vector<Piece> Pieces(const Grid<std::int32_t>& panes, Grid<std::int32_t>& labels) {
    labels = Grid<std::int32_t>(panes.Width(), panes.Height(), -1);
    std::vector<Piece> pieces;
    std::vector<std::int32_t> stack;
    for (std::size_t start = 0; start < panes.Size(); ++start) {
        if (!IsGlass(panes[start]) || labels[start] >= 0) {
            continue;
        }
        const auto id = static_cast<std::int32_t>(pieces.size());
        Piece piece{panes[start], {}, 0};
        labels[start] = id;
        stack.push_back(static_cast<std::int32_t>(start));
        while (!stack.empty()) {
            const std::int32_t index = stack.back();
            stack.pop_back();
            piece.pixels.push_back(index);
            const int x = index % panes.Width();
            const int y = index / panes.Width();
            for (const auto& offset : kEdgeOffsets) {
                const int nx = x + offset[0];
                const int ny = y + offset[1];
                if (panes.Contains(nx, ny)) {
                    const std::size_t n = panes.Index(nx, ny);
                    if (labels[n] < 0 && panes[n] == piece.pane) {
                        labels[n] = id;
                        stack.push_back(static_cast<std::int32_t>(n));
                    }
                }
            }
        }
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

// The neighbouring piece of the same colour area that a piece shares the longest joint with,
// or -1.
std::int32_t BestNeighbour(const Piece& piece, const Grid<std::int32_t>& labels,
                           const ComponentMap& areas) {
    std::vector<std::pair<std::int32_t, int>> contacts;
    const std::int32_t own = labels[piece.pixels.front()];
    const std::int32_t area = areas.Labels()[piece.pixels.front()];
    for (const std::int32_t index : piece.pixels) {
        const int x = index % labels.Width();
        const int y = index / labels.Width();
        for (const auto& offset : kEdgeOffsets) {
            const int nx = x + offset[0];
            const int ny = y + offset[1];
            if (!labels.Contains(nx, ny) || areas.Labels().At(nx, ny) != area) {
                continue;
            }
            const std::int32_t other = labels.At(nx, ny);
            if (other == own || other < 0) {
                continue;
            }
            auto it = std::find_if(contacts.begin(), contacts.end(),
                                   [&](const auto& c) { return c.first == other; });
            if (it == contacts.end()) {
                contacts.emplace_back(other, 1);
            } else {
                ++it->second;
            }
        }
    }
    const auto best =
        std::max_element(contacts.begin(), contacts.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    return best == contacts.end() ? -1 : best->first;
}

std::int32_t Root(std::vector<std::int32_t>& parents, std::int32_t piece) {
    while (parents[piece] != piece) {
        parents[piece] = parents[parents[piece]];
        piece = parents[piece];
    }
    return piece;
}

// Pieces too narrow for a region of the colouring screen join the neighbour they share the
// longest joint with, the narrowest first, so a run of narrow pieces ends up in one deep pane.
void JoinNarrowPieces(Grid<std::int32_t>& panes, const ComponentMap& areas, double minDepth) {
    Grid<std::int32_t> labels;
    std::vector<Piece> pieces = Pieces(panes, labels);
    const Grid<float> distances = DistanceTransform::Compute(Rims(panes));
    std::vector<std::int32_t> narrow;
    for (std::size_t p = 0; p < pieces.size(); ++p) {
        for (const std::int32_t index : pieces[p].pixels) {
            pieces[p].depth = std::max(pieces[p].depth, distances[index]);
        }
        if (pieces[p].depth < minDepth) {
            narrow.push_back(static_cast<std::int32_t>(p));
        }
    }
    std::sort(narrow.begin(), narrow.end(),
              [&](std::int32_t a, std::int32_t b) { return pieces[a].depth < pieces[b].depth; });
    std::vector<std::int32_t> parents(pieces.size());
    for (std::size_t p = 0; p < parents.size(); ++p) {
        parents[p] = static_cast<std::int32_t>(p);
    }
    for (const std::int32_t p : narrow) {
        const std::int32_t neighbour = BestNeighbour(pieces[p], labels, areas);
        if (neighbour >= 0 && Root(parents, neighbour) != Root(parents, p)) {
            parents[Root(parents, p)] = Root(parents, neighbour);
        }
    }
    for (std::size_t p = 0; p < pieces.size(); ++p) {
        const std::int32_t pane = pieces[Root(parents, static_cast<std::int32_t>(p))].pane;
        for (const std::int32_t index : pieces[p].pixels) {
            panes[index] = pane;
        }
    }
}

// How far a pixel centre lies from the nearest joint. Between two panes of one colour area that
// is the straight bisector of their seeds; a joint along the subject's own edges, or one left
// where panes were joined, is measured on the pixels.
class JointDistance {
public:
    JointDistance(const Grid<std::int32_t>& panes, const Assignment& assignment,
                  const std::vector<Seed>& seeds, const ComponentMap& areas)
        : panes_(panes),
          assignment_(assignment),
          seeds_(seeds),
          curved_(DistanceTransform::Compute(Joints(panes, areas, false))),
          straight_(DistanceTransform::Compute(Joints(panes, areas, true))) {}

    double At(std::size_t index) const {
        const double curved = curved_[index];
        const std::int32_t nearest = assignment_.nearest[index];
        const std::int32_t second = assignment_.second[index];
        if (!IsGlass(panes_[index]) || nearest >= static_cast<std::int32_t>(seeds_.size()) ||
            second < 0) {
            return std::min(curved, static_cast<double>(straight_[index]));
        }
        const bool apart = PaneOfSeed(second) != panes_[index];
        if (!apart) {
            return std::min(curved, static_cast<double>(straight_[index]));
        }
        const int width = panes_.Width();
        const double x = static_cast<double>(index % width) + 0.5;
        const double y = static_cast<double>(index / width) + 0.5;
        return std::min(curved, Bisector(x, y, seeds_[nearest], seeds_[second]));
    }

private:
    // Where the seed's own pixel went: the pane that took its piece in, if it was joined.
    std::int32_t PaneOfSeed(std::int32_t seed) const {
        const Seed& s = seeds_[seed];
        return panes_.At(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    static double Bisector(double x, double y, const Seed& own, const Seed& other) {
        const double dx = other.x - own.x;
        const double dy = other.y - own.y;
        const double length = std::sqrt(dx * dx + dy * dy);
        const double toOther = (x - other.x) * (x - other.x) + (y - other.y) * (y - other.y);
        const double toOwn = (x - own.x) * (x - own.x) + (y - own.y) * (y - own.y);
        return length > 0 ? (toOther - toOwn) / (2.0 * length) : 0.0;
    }

    const Grid<std::int32_t>& panes_;
    const Assignment& assignment_;
    const std::vector<Seed>& seeds_;
    Grid<float> curved_;
    Grid<float> straight_;
};

// Black leading of the given width centred on every joint, its edges anti-aliased.
RgbImage DrawLeading(const RgbImage& art, const Grid<std::int32_t>& panes,
                     const JointDistance& joints, double width) {
    RgbImage out = art;
    for (std::size_t i = 0; i < out.Size(); ++i) {
        if (panes[i] == kNoPane) {
            continue;
        }
        const double cover = std::clamp(width / 2.0 + 0.5 - joints.At(i), 0.0, 1.0);
        if (cover <= 0) {
            continue;
        }
        Rgb& c = out[i];
        const double keep = 1.0 - cover;
        c = Rgb{static_cast<std::uint8_t>(std::lround(c.r * keep)),
                static_cast<std::uint8_t>(std::lround(c.g * keep)),
                static_cast<std::uint8_t>(std::lround(c.b * keep))};
    }
    return out;
}

// Every pane flat in its own shade of its area's colour.
RgbImage TintPanes(const RgbImage& art, const ClassMap& classes, const Grid<std::int32_t>& panes,
                   const std::vector<Seed>& seeds, const std::vector<Rgb>& fills,
                   std::uint64_t seed) {
    const GlassTinter tinter(fills, seed, art.Width(), art.Height());
    std::unordered_map<std::int32_t, Rgb> colors;
    RgbImage out = art;
    for (std::size_t i = 0; i < out.Size(); ++i) {
        const std::int32_t pane = panes[i];
        if (!IsGlass(pane)) {
            continue;
        }
        auto found = colors.find(pane);
        if (found == colors.end()) {
            const bool seeded = pane < static_cast<std::int32_t>(seeds.size());
            const GlassTinter::Pane where{
                classes[i], seeded ? seeds[pane].x : static_cast<double>(i % out.Width()),
                seeded ? seeds[pane].y : static_cast<double>(i / out.Width())};
            found =
                colors.emplace(pane, tinter.Color(where, static_cast<std::uint64_t>(pane))).first;
        }
        out[i] = found->second;
    }
    return out;
}

}  // namespace

RgbImage FacetRenderer::Render(const RgbImage& art, const Options& options) {
    BuildOptions build;
    build.longSide = std::max(art.Width(), art.Height());
    const ArtAnalyser::Analysis analysis =
        ArtAnalyser::Analyse(art, build, ArtAnalyser::MinRegionArea(art, build));
    const ClassMap& classes = analysis.classified.classes;
    const ComponentMap areas = ComponentMap::Label(classes);
    const double leading = std::max(kMinLeading, build.longSide * kLeadingShare);
    // A pane's depth runs to its rim pixels' centres; its region will end at the leading's edge
    // and needs the depth the builder asks of regions.
    const double minDepth = std::max(QualityGate::MinTapDepth(art.Width(), art.Height()),
                                     QualityGate::MinNumberDepth()) +
                            leading / 2.0 + kDepthMargin;
    SeedGrid grid;
    const std::vector<Seed> seeds =
        PlaceSeeds(classes, areas, options.panes, options.seed, minDepth, grid);
    const Assignment assignment =
        AssignPanes(classes, areas, seeds, grid, std::numbers::pi * minDepth * minDepth);
    Grid<std::int32_t> panes = assignment.nearest;
    JoinNarrowPieces(panes, areas, minDepth);
    const RgbImage tinted = TintPanes(art, classes, panes, seeds, analysis.fills, options.seed);
    return DrawLeading(tinted, panes, JointDistance(panes, assignment, seeds, areas), leading);
}

}  // namespace tessera
