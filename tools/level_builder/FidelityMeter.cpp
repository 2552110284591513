/*
 * Draws the level's regions back onto a pixel grid and returns the share of the expected classes
 * they reproduce, from 0 to 1. Pixels beside another class are skipped before either count grows.
 */
#include "level_builder/FidelityMeter.h"

#include "builder/RegionRaster.h"

namespace tessera {
namespace {

// Neighbours outside the picture are ignored, so its border alone makes no edge. A line two pixels
// wide is all edge and goes unmeasured.
bool OnEdge(const ClassMap& classes, int x, int y) {
    const PixelClass own = classes.At(x, y);
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (classes.Contains(x + dx, y + dy) && classes.At(x + dx, y + dy) != own) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

double FidelityMeter::Measure(const Level& level, const ClassMap& expected) {
    if (expected.Width() != level.width || expected.Height() != level.height) {
        return 0.0;
    }
    const Grid<std::int32_t> owners = RegionRaster::Draw(level);
    long considered = 0;
    long matching = 0;
    for (int y = 0; y < expected.Height(); ++y) {
        for (int x = 0; x < expected.Width(); ++x) {
            if (OnEdge(expected, x, y)) {
                continue;
            }
            const std::int32_t owner = owners.At(x, y);
            // A negative owner means no region covers the pixel, which counts as line.
            PixelClass drawn = kLineClass;
            if (owner >= 0) {
                const int colorIndex = level.regions[owner].colorIndex;
                drawn = colorIndex >= 0 ? static_cast<PixelClass>(colorIndex) : kBlankClass;
            }
            ++considered;
            matching += drawn == expected.At(x, y) ? 1 : 0;
        }
    }
    // If every pixel was skipped, nothing disagrees, so the result is 1.0 instead of 0/0.
    return considered == 0 ? 1.0 : static_cast<double>(matching) / static_cast<double>(considered);
}

}  // namespace tessera
