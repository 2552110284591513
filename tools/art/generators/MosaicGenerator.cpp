/*
 * Draws a square grid of coloured squares on a dark ground and returns it as SVG text. Generate
 * samples PatternBand at each tile's centre, wraps the band into the colour list, then lets one
 * seeded random stream shift some colours and nudge the tiles.
 */
#include "art/generators/MosaicGenerator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/generators/ColorScheme.h"
#include "art/generators/SvgDocument.h"
#include "builder/SplitMix.h"

namespace tessera::art {
namespace {

constexpr double kSize = 1000;
constexpr double kGroutShare = 0.14;

// Takes u and v as fractions of the canvas and returns a band number without an upper limit, so
// the caller must wrap it. A negative pattern that is not a multiple of three leaves a negative
// remainder and takes the default branch.
int PatternBand(int pattern, double u, double v) {
    const double x = u - 0.5;
    const double y = v - 0.5;
    switch (pattern % 3) {
        case 0:
            return static_cast<int>((std::abs(x) + std::abs(y)) * 9);
        case 1:
            return static_cast<int>((y + 0.08 * std::sin(x * 4 * std::numbers::pi) + 0.5) * 8);
        default: {
            const double r = std::hypot(x, y);
            const double petals = 0.5 + 0.5 * std::cos(6 * std::atan2(y, x));
            return static_cast<int>(r * 10 - petals * 1.6 + 2);
        }
    }
}

}  // namespace

std::string MosaicGenerator::Generate(const Options& options) {
    SplitMix random(options.seed);
    const auto& colors = ColorScheme::Get(options.scheme);
    const int count = static_cast<int>(colors.size());
    const int tiles = std::max(2, options.tiles);
    const double pitch = kSize / tiles;
    const double grout = pitch * kGroutShare;
    SvgDocument svg(kSize, kSize);
    svg.Rectangle(0, 0, kSize, kSize, "#111");
    for (int row = 0; row < tiles; ++row) {
        for (int column = 0; column < tiles; ++column) {
            const double u = (column + 0.5) / tiles;
            const double v = (row + 0.5) / tiles;
            // Wraps the band into the colour list: with 5 colours, band 7 gives 2.
            int index = ((PatternBand(options.pattern, u, v) % count) + count) % count;
            if (random.Unit() < 0.06) {
                index = (index + 1) % count;
            }
            // With 20 tiles the pitch is 50, the grout 7 and the jitter 1.75, so two neighbours
            // still keep at least 3.5 between them.
            const double jitter = grout * 0.25;
            svg.Rectangle(column * pitch + grout / 2 + random.Range(-jitter, jitter),
                          row * pitch + grout / 2 + random.Range(-jitter, jitter), pitch - grout,
                          pitch - grout, colors[index]);
        }
    }
    return svg.Finish();
}

}  // namespace tessera::art
