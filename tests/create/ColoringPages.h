#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace tessera::testing {

// A colouring page drawn in code, as grey ink coverage (0 paper, 1 ink) per pixel, top row
// first, with a point inside each area its strokes enclose.
struct ColoringPageArt {
    int width = 0;
    int height = 0;
    std::vector<float> ink;
    // Inside each enclosed area, the paper around the shapes included: one region each.
    std::vector<std::pair<int, int>> areas;
};

struct ColoringPageStyle {
    // Half the stroke's width in pixels.
    double halfWidth = 4;
    // Edges blended over a pixel as a renderer draws them, or hard as a bitmap.
    bool antiAliased = true;
    // The pen lift left in the second circle's outline, in pixels.
    double gap = 4;
};

inline float StrokeCoverage(double distance, const ColoringPageStyle& style) {
    const double d = std::abs(distance);
    if (!style.antiAliased) {
        return d <= style.halfWidth ? 1.0f : 0.0f;
    }
    return static_cast<float>(std::clamp(style.halfWidth + 0.5 - d, 0.0, 1.0));
}

// At 1024 x 768, the builder's own size: a circle, a box parted in two by a stroke, and a
// circle whose outline has a gap at its right, which must not let its inside spill out.
inline ColoringPageArt DrawColoringPage(const ColoringPageStyle& style) {
    ColoringPageArt art{1024, 768, {}, {}};
    art.ink.resize(static_cast<std::size_t>(art.width) * art.height);
    constexpr double kPi = 3.14159265358979;
    for (int y = 0; y < art.height; ++y) {
        for (int x = 0; x < art.width; ++x) {
            const double px = x + 0.5;
            const double py = y + 0.5;
            float ink = StrokeCoverage(std::hypot(px - 200, py - 300) - 140, style);
            const double qx = std::abs(px - 560) - 140;
            const double qy = std::abs(py - 330) - 190;
            const double box = qx > 0 && qy > 0 ? std::hypot(qx, qy) : std::max(qx, qy);
            ink = std::max(ink, StrokeCoverage(box, style));
            if (py > 140 && py < 520) {
                ink = std::max(ink, StrokeCoverage(px - 560, style));
            }
            const double toRim = std::hypot(px - 860, py - 300) - 110;
            const double alongRim = std::atan2(py - 300, px - 860) * 110;
            if (std::abs(alongRim) > style.gap / 2 || std::abs(alongRim) > kPi * 110) {
                ink = std::max(ink, StrokeCoverage(toRim, style));
            }
            art.ink[static_cast<std::size_t>(y) * art.width + x] = ink;
        }
    }
    art.areas = {{200, 300}, {490, 330}, {630, 330}, {860, 300}, {40, 720}};
    return art;
}

}  // namespace tessera::testing
