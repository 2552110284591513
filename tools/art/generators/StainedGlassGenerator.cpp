/*
 * Cuts the canvas into Voronoi panes and returns them as SVG polygons with black outlines.
 * Generate scatters one site in each cell of a square grid, then narrows the full canvas with
 * ClipCloser against nearby sites and asks PaneColor for a fill. One random stream places all the
 * sites first and then serves the colours, so changing the order or number of draws changes the
 * picture a seed gives.
 */
#include "art/generators/StainedGlassGenerator.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "art/generators/ColorScheme.h"
#include "art/generators/SvgDocument.h"
#include "builder/SplitMix.h"

namespace tessera::art {
namespace {

constexpr double kSize = 1000;
// Two cells are enough at the present stray. A point lies within 0.7 * sqrt(2), about 0.99 cells,
// of its own cell's site, while the bisector with a site three cells off is at least 1.3 cells
// away. A larger kSiteStray needs this checked again.
constexpr int kNeighbourReach = 2;
// How far a pane's centre may stray from the middle of its grid cell, as a share of the cell.
// Centres that may meet near a cell corner cut slivers too narrow to tap, which the builder
// leaves black.
constexpr double kSiteStray = 0.2;

using Polygon = std::vector<SvgPoint>;

// Keeps the part of the polygon nearer to `site` than to `other` (one Voronoi half-plane).
Polygon ClipCloser(const Polygon& polygon, SvgPoint site, SvgPoint other) {
    const double nx = other.x - site.x;
    const double ny = other.y - site.y;
    // Comparing squared distances to both sites leaves a linear test: p is nearer to `site` when
    // p.x * nx + p.y * ny is below this limit. For sites (0, 0) and (4, 0) the limit is 8, so the
    // line runs at x = 2.
    const double limit =
        (other.x * other.x + other.y * other.y - site.x * site.x - site.y * site.y) / 2;
    auto side = [&](SvgPoint p) { return p.x * nx + p.y * ny - limit; };
    Polygon clipped;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const SvgPoint a = polygon[i];
        const SvgPoint b = polygon[(i + 1) % polygon.size()];
        const double sa = side(a);
        const double sb = side(b);
        if (sa <= 0) {
            clipped.push_back(a);
        }
        // The edge crosses the line, so the crossing point becomes a corner. Side values -2 and 6
        // give t = 0.25, a quarter of the way from a to b.
        if ((sa < 0) != (sb < 0) && sa != sb) {
            const double t = sa / (sa - sb);
            clipped.push_back(SvgPoint{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        }
    }
    return clipped;
}

std::string PaneColor(SvgPoint site, const std::vector<std::string>& colors, SplitMix& random) {
    const double dx = site.x - kSize / 2;
    const double dy = site.y - kSize / 2;
    const double distance = std::hypot(dx, dy) / (kSize / 2);
    const double angle = std::atan2(dy, dx);
    // The sine makes the rings ripple six times around the centre. Near the centre the sum can
    // drop just below zero, and the cast still gives ring 0.
    const int ring = static_cast<int>(distance * 5 + 0.35 * std::sin(angle * 6));
    const int ray = static_cast<int>((angle + std::numbers::pi) / (2 * std::numbers::pi) * 12);
    const int count = static_cast<int>(colors.size());
    // Each ring moves two colours on and alternate rays one more: ring 3 and ray 5 with 6 colours
    // give (6 + 1) % 6 = 1.
    int index = (ring * 2 + (ray % 2)) % count;
    if (random.Unit() < 0.18) {
        // The added 1 makes the shift at least one colour, and the bound of count - 1 stops it
        // from going full circle back to the same one.
        index = (index + 1 + random.Below(count - 1)) % count;
    }
    return colors[index];
}

}  // namespace

std::string StainedGlassGenerator::Generate(const Options& options) {
    SplitMix random(options.seed);
    // The pane count is rounded to a square grid: 400 gives 20 by 20, and so does 410.
    const int side = std::max(2, static_cast<int>(std::lround(std::sqrt(options.panes))));
    const double cell = kSize / side;
    std::vector<SvgPoint> sites;
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            sites.push_back(
                SvgPoint{(column + random.Range(0.5 - kSiteStray, 0.5 + kSiteStray)) * cell,
                         (row + random.Range(0.5 - kSiteStray, 0.5 + kSiteStray)) * cell});
        }
    }
    const auto& colors = ColorScheme::Get(options.scheme);
    const double leading = std::clamp(cell * 0.09, 2.0, 6.0);
    SvgDocument svg(kSize, kSize);
    svg.Rectangle(0, 0, kSize, kSize, "#000");
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            const SvgPoint site = sites[row * side + column];
            // Starting from the whole canvas gives the outer panes their straight border, since no
            // site lies beyond it.
            Polygon pane{{0, 0}, {kSize, 0}, {kSize, kSize}, {0, kSize}};
            for (int r = std::max(0, row - kNeighbourReach);
                 r <= std::min(side - 1, row + kNeighbourReach); ++r) {
                for (int c = std::max(0, column - kNeighbourReach);
                     c <= std::min(side - 1, column + kNeighbourReach); ++c) {
                    if (r != row || c != column) {
                        pane = ClipCloser(pane, site, sites[r * side + c]);
                    }
                }
            }
            svg.Polygon(pane, PaneColor(site, colors, random), leading);
        }
    }
    return svg.Finish();
}

}  // namespace tessera::art
