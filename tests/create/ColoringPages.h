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
    // Areas, by their place in `areas`, that face each other across a stroke.
    std::vector<std::pair<int, int>> neighbours;
    // Inside each small closed shape drawn on its own, 16 pixels in radius: a region at the Small
    // and Medium region sizes, left out of the picture at Large.
    std::vector<std::pair<int, int>> specks;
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

// The distance from a point to the segment from a to b.
inline double ToSegment(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax;
    const double dy = by - ay;
    const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

inline double ToBox(double px, double py, double left, double top, double right, double bottom) {
    return std::min({ToSegment(px, py, left, top, right, top),
                     ToSegment(px, py, right, top, right, bottom),
                     ToSegment(px, py, right, bottom, left, bottom),
                     ToSegment(px, py, left, bottom, left, top)});
}

// About the distance to the outline of an ellipse with semi-axes a along `angle` and b across:
// exact on its axes, close enough between them for a pen stroke.
inline double ToEllipse(double px, double py, double cx, double cy, double a, double b,
                        double angle) {
    const double u = (px - cx) * std::cos(angle) + (py - cy) * std::sin(angle);
    const double v = -(px - cx) * std::sin(angle) + (py - cy) * std::cos(angle);
    const double scaled = std::hypot(u / a, v / b);
    if (scaled == 0) {
        return std::min(a, b);
    }
    const double gradient = std::hypot(u / (a * a), v / (b * b)) / scaled;
    return std::abs(scaled - 1.0) / gradient;
}

// A page drawn from the distance to its nearest stroke at each pixel centre, top row first.
template <class Distance>
ColoringPageArt DrawStrokes(int width, int height, const ColoringPageStyle& style,
                            Distance distance) {
    ColoringPageArt art{width, height, {}, {}};
    art.ink.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            art.ink[static_cast<std::size_t>(y) * width + x] =
                StrokeCoverage(distance(x + 0.5, y + 0.5), style);
        }
    }
    return art;
}

// A house under a sun beside a tree, on a ground line across the page: the page a player would
// try first. The tree's trunk meets its crown where the two strokes overlap; apples in the tree,
// pebbles on the ground and the door's knob are small shapes of their own.
inline ColoringPageArt DrawHouse(const ColoringPageStyle& style = {}) {
    constexpr double kPi = 3.14159265358979;
    ColoringPageArt art = DrawStrokes(1024, 768, style, [](double x, double y) {
        double d = ToSegment(x, y, 0, 660, 1024, 660);
        d = std::min(d, ToBox(x, y, 420, 380, 780, 660));
        d = std::min({d, ToSegment(x, y, 400, 380, 600, 220), ToSegment(x, y, 600, 220, 800, 380),
                      ToSegment(x, y, 400, 380, 420, 380), ToSegment(x, y, 780, 380, 800, 380)});
        d = std::min(d, std::abs(std::hypot(x - 600, y - 320) - 28));
        d = std::min({d, ToBox(x, y, 470, 440, 600, 560), ToSegment(x, y, 535, 440, 535, 560),
                      ToSegment(x, y, 470, 500, 600, 500)});
        d = std::min(
            {d, ToBox(x, y, 660, 500, 740, 660), std::abs(std::hypot(x - 712, y - 585) - 12)});
        d = std::min(d, std::abs(std::hypot(x - 150, y - 140) - 60));
        for (int ray = 0; ray < 8; ++ray) {
            const double angle = ray * kPi / 4;
            d = std::min(d, ToSegment(x, y, 150 + 80 * std::cos(angle), 140 + 80 * std::sin(angle),
                                      150 + 110 * std::cos(angle), 140 + 110 * std::sin(angle)));
        }
        d = std::min(d, std::abs(std::hypot(x - 200, y - 420) - 90));
        const std::pair<double, double> kShapes[] = {
            {170, 395}, {232, 445}, {110, 718}, {300, 726}, {880, 714}};
        for (const auto& [cx, cy] : kShapes) {
            d = std::min(d, std::abs(std::hypot(x - cx, y - cy) - 16));
        }
        d = std::min({d, ToSegment(x, y, 180, 505, 180, 660), ToSegment(x, y, 220, 505, 220, 660),
                      ToSegment(x, y, 180, 505, 220, 505)});
        return d;
    });
    art.areas = {{900, 100}, {512, 720}, {150, 140}, {500, 360}, {600, 320}, {640, 420}, {502, 470},
                 {567, 470}, {502, 530}, {567, 530}, {690, 580}, {200, 400}, {200, 600}};
    art.specks = {{170, 395}, {232, 445}, {110, 718}, {300, 726}, {880, 714}};
    art.neighbours = {{0, 1},  {0, 2},  {0, 3}, {0, 5}, {0, 11}, {0, 12}, {1, 5},
                      {1, 10}, {1, 12}, {3, 4}, {3, 5}, {5, 6},  {5, 7},  {5, 8},
                      {5, 9},  {5, 10}, {6, 7}, {6, 8}, {7, 9},  {8, 9},  {11, 12}};
    return art;
}

// A flower in a spotted pot: eight petals around a round centre, each overlapping the next near
// the centre as a quick pen draws them, a stem between two close strokes from the lowest petal's
// tip, with a leaf either side.
inline ColoringPageArt DrawFlower(const ColoringPageStyle& style = {}) {
    constexpr double kPi = 3.14159265358979;
    constexpr double kCentreX = 512;
    constexpr double kCentreY = 260;
    ColoringPageArt art = DrawStrokes(1024, 768, style, [](double x, double y) {
        double d = ToSegment(x, y, 0, 740, 1024, 740);
        d = std::min(d, std::abs(std::hypot(x - kCentreX, y - kCentreY) - 50));
        if (std::hypot(x - kCentreX, y - kCentreY) > 50) {
            for (int petal = 0; petal < 8; ++petal) {
                const double angle = petal * kPi / 4;
                d = std::min(d, ToEllipse(x, y, kCentreX + 95 * std::cos(angle),
                                          kCentreY + 95 * std::sin(angle), 60, 32, angle));
            }
        }
        const double stemTop = kCentreY + 145;
        d = std::min(
            {d, ToSegment(x, y, 496, stemTop, 496, 590), ToSegment(x, y, 528, stemTop, 528, 590)});
        d = std::min({d, ToEllipse(x, y, 452, 520, 50, 20, -kPi / 6),
                      ToEllipse(x, y, 572, 500, 50, 20, kPi / 6)});
        d = std::min(d, ToBox(x, y, 400, 590, 624, 635));
        d = std::min({d, ToSegment(x, y, 420, 635, 444, 740), ToSegment(x, y, 604, 635, 580, 740)});
        for (const double spot : {470.0, 512.0, 554.0}) {
            d = std::min(d, std::abs(std::hypot(x - spot, y - 690) - 16));
        }
        return d;
    });
    art.areas = {{100, 100}, {512, 756}, {512, 260}, {452, 520},
                 {572, 500}, {512, 560}, {512, 612}, {512, 720}};
    art.specks = {{470, 690}, {512, 690}, {554, 690}};
    for (int petal = 0; petal < 8; ++petal) {
        const double angle = petal * kPi / 4;
        art.areas.emplace_back(static_cast<int>(kCentreX + 110 * std::cos(angle)),
                               static_cast<int>(kCentreY + 110 * std::sin(angle)));
        const int area = static_cast<int>(art.areas.size()) - 1;
        const int next = 8 + (petal + 1) % 8;
        art.neighbours.insert(art.neighbours.end(), {{0, area}, {2, area}, {area, next}});
    }
    art.neighbours.insert(art.neighbours.end(), {{0, 1},
                                                 {0, 3},
                                                 {0, 4},
                                                 {0, 5},
                                                 {0, 6},
                                                 {0, 7},
                                                 {1, 7},
                                                 {3, 5},
                                                 {4, 5},
                                                 {5, 6},
                                                 {6, 7},
                                                 {5, 10}});
    return art;
}

}  // namespace tessera::testing
