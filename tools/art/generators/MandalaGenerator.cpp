/*
 * Draws a mandala as SVG by planning its rings from the centre outwards and then painting them
 * from the outermost in. Planning takes its random draws from one SplitMix seeded by the options,
 * so the order of the draws is part of the picture. A ring is painted as a full disc with shapes
 * on top, which is why a larger ring has to come before the smaller ones it would cover. A central
 * disc goes on last.
 */
#include "art/generators/MandalaGenerator.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
#include <vector>

#include "art/generators/ColorScheme.h"
#include "art/generators/SvgDocument.h"
#include "builder/SplitMix.h"

namespace tessera::art {
namespace {

constexpr double kSize = 1000;
constexpr double kCentre = kSize / 2;
constexpr double kOutline = 3.2;

struct Ring {
    double inner;
    double outer;
    int count;
    int style;
    std::string base;
    std::string accent;
};

SvgPoint Polar(double radius, double angle) {
    return SvgPoint{kCentre + radius * std::cos(angle), kCentre + radius * std::sin(angle)};
}

// Traces the outer arc forwards, then a line inwards and the inner arc back, hence sweep flags 1
// and 0. The large-arc flag is 0, which needs a slice under half a turn; a symmetry of at least 3
// keeps it to a third.
std::string Sector(double inner, double outer, double from, double to) {
    const SvgPoint a = Polar(outer, from);
    const SvgPoint b = Polar(outer, to);
    const SvgPoint c = Polar(inner, to);
    const SvgPoint d = Polar(inner, from);
    std::ostringstream path;
    path.precision(6);
    path << "M" << a.x << ',' << a.y << " A" << outer << ',' << outer << " 0 0 1 " << b.x << ','
         << b.y << " L" << c.x << ',' << c.y << " A" << inner << ',' << inner << " 0 0 0 " << d.x
         << ',' << d.y << " Z";
    return path.str();
}

std::string Petal(double inner, double outer, double angle, double halfWidth) {
    const double middle = (inner + outer) / 2;
    const SvgPoint base = Polar(inner, angle);
    const SvgPoint tip = Polar(outer, angle);
    const SvgPoint left = Polar(middle, angle - halfWidth);
    const SvgPoint right = Polar(middle, angle + halfWidth);
    std::ostringstream path;
    path.precision(6);
    path << "M" << base.x << ',' << base.y << " Q" << left.x << ',' << left.y << ' ' << tip.x << ','
         << tip.y << " Q" << right.x << ',' << right.y << ' ' << base.x << ',' << base.y << " Z";
    return path.str();
}

std::vector<Ring> PlanRings(const MandalaGenerator::Options& options, SplitMix& random) {
    const auto& colors = ColorScheme::Get(options.scheme);
    const double first = kSize * 0.07;
    // With 8 rings, step is (470 - 70) / 8 = 50, and the factor drawn below makes a ring 40 to 60
    // wide.
    const double step = (kSize * 0.47 - first) / options.rings;
    std::vector<Ring> rings;
    double inner = first;
    for (int i = 0; i < options.rings; ++i) {
        const double outer = inner + step * random.Range(0.8, 1.2);
        // With 8 rings the integer division gives 0, then 1 from i = 3 and 2 from i = 6, so outer
        // rings tend to be cut finer. The count stays a whole multiple of the symmetry.
        const int multiple = 1 + (i * 3) / options.rings + random.Below(2);
        const int base = random.Below(static_cast<int>(colors.size()));
        // The offset from base runs from 1 to size - 1, so accent is a different entry: base 6
        // with a draw of 3 gives (6 + 1 + 3) % 8 = 2.
        const int accent = (base + 1 + random.Below(static_cast<int>(colors.size()) - 1)) %
                           static_cast<int>(colors.size());
        // The last ring ends at 485 whatever its draw, 15 short of the canvas edge.
        rings.push_back(Ring{inner, i + 1 == options.rings ? kSize * 0.485 : outer,
                             options.symmetry * multiple, random.Below(3), colors[base],
                             colors[accent]});
        inner = outer;
    }
    return rings;
}

void DrawRing(SvgDocument& svg, const Ring& ring) {
    const double slice = 2 * std::numbers::pi / ring.count;
    svg.Circle(SvgPoint{kCentre, kCentre}, ring.outer, ring.base, kOutline);
    for (int j = 0; j < ring.count; ++j) {
        const double angle = j * slice;
        switch (ring.style) {
            case 0:
                svg.Path(Sector(ring.inner, ring.outer, angle, angle + slice),
                         j % 2 == 0 ? ring.base : ring.accent, kOutline);
                break;
            case 1:
                svg.Path(Petal(ring.inner, ring.outer, angle, slice * 0.5), ring.accent, kOutline);
                break;
            default: {
                // The bead is limited by the ring's depth and by its share of the circumference:
                // for a ring from 300 to 350 with 24 beads, 18 is taken over about 33.
                const double radius =
                    std::min((ring.outer - ring.inner) * 0.36, ring.outer * slice * 0.36);
                svg.Circle(Polar((ring.inner + ring.outer) / 2, angle), radius, ring.accent,
                           kOutline);
                break;
            }
        }
    }
}

}  // namespace

std::string MandalaGenerator::Generate(const Options& requested) {
    Options options = requested;
    // PlanRings() divides by the ring count, and rings.front() below needs at least one ring.
    options.rings = std::max(1, options.rings);
    options.symmetry = std::max(3, options.symmetry);
    SplitMix random(options.seed);
    const std::vector<Ring> rings = PlanRings(options, random);
    SvgDocument svg(kSize, kSize);
    for (auto ring = rings.rbegin(); ring != rings.rend(); ++ring) {
        DrawRing(svg, *ring);
    }
    const auto& colors = ColorScheme::Get(options.scheme);
    svg.Circle(SvgPoint{kCentre, kCentre}, rings.front().inner, colors[0], kOutline);
    return svg.Finish();
}

}  // namespace tessera::art
