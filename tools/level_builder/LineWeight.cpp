#include "level_builder/LineWeight.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "builder/DistanceTransform.h"
#include "builder/Lab.h"

namespace tessera {
namespace {

constexpr int kOffsets[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
// Strokes are dark and grey, their anti-aliased edges included down to half cover: at most this
// light and this colourful. Art with fewer such pixels than this share of the picture is drawn
// without strokes.
constexpr float kGreyStrokeLightness = 55.0f;
constexpr float kGreyStrokeChroma = 14.0f;
constexpr double kStrokelessShare = 0.001;
// Neighbouring pixels this far apart in colour lie on an edge between two colour areas.
constexpr float kEdgeDistance = 12.0f;

Grid<Lab> LabOf(const RgbImage& art) {
    Grid<Lab> lab(art.Width(), art.Height());
    for (int y = 0; y < art.Height(); ++y) {
        for (int x = 0; x < art.Width(); ++x) {
            lab.At(x, y) = Lab::FromRgb(art.At(x, y));
        }
    }
    return lab;
}

bool IsStroke(const Lab& pixel) {
    return pixel.l < kGreyStrokeLightness && pixel.Chroma() < kGreyStrokeChroma;
}

// How deep every pixel lies inside the art's strokes: 0 outside them.
Grid<float> StrokeDepth(const Grid<Lab>& lab) {
    Grid<std::uint8_t> paper(lab.Width(), lab.Height(), 0);
    for (int y = 0; y < lab.Height(); ++y) {
        for (int x = 0; x < lab.Width(); ++x) {
            paper.At(x, y) = IsStroke(lab.At(x, y)) ? 0 : 1;
        }
    }
    return DistanceTransform::Compute(paper);
}

bool Strokeless(const Grid<Lab>& lab) {
    const auto strokes = std::count_if(lab.Cells().begin(), lab.Cells().end(), IsStroke);
    return static_cast<double>(strokes) <
           kStrokelessShare * static_cast<double>(lab.Cells().size());
}

// Art drawn without strokes, whose colour areas simply meet, gets one along every edge, so that
// its picture has lines like art drawn with them.
void AddEdges(const Grid<Lab>& lab, Grid<std::uint8_t>& ink) {
    for (int y = 0; y < lab.Height(); ++y) {
        for (int x = 0; x < lab.Width(); ++x) {
            for (const auto& offset : {kOffsets[0], kOffsets[2]}) {
                const int nx = x + offset[0];
                const int ny = y + offset[1];
                if (lab.Contains(nx, ny) && lab.At(x, y).Distance(lab.At(nx, ny)) > kEdgeDistance) {
                    ink.At(x, y) = 1;
                }
            }
        }
    }
}

// Distance from every pixel to the nearest ink pixel; the picture's edge is no ink, so that
// strokes are not grown in from the border.
Grid<float> DistanceToInk(const Grid<std::uint8_t>& ink, int reach) {
    Grid<std::uint8_t> padded(ink.Width() + 2 * reach, ink.Height() + 2 * reach, 0);
    for (int y = 0; y < ink.Height(); ++y) {
        for (int x = 0; x < ink.Width(); ++x) {
            padded.At(x + reach, y + reach) = ink.At(x, y);
        }
    }
    const Grid<float> paddedDistance = DistanceTransform::Compute(padded);
    Grid<float> distance(ink.Width(), ink.Height(), 0.0f);
    for (int y = 0; y < ink.Height(); ++y) {
        for (int x = 0; x < ink.Width(); ++x) {
            distance.At(x, y) = paddedDistance.At(x + reach, y + reach);
        }
    }
    return distance;
}

}  // namespace

double LineWeight::TypicalWidth(const RgbImage& art) {
    // Inside a stroke, the depth peaks along its middle at about half its width.
    const Grid<float> depth = StrokeDepth(LabOf(art));
    std::vector<float> ridges;
    for (int y = 0; y < depth.Height(); ++y) {
        for (int x = 0; x < depth.Width(); ++x) {
            const float d = depth.At(x, y);
            bool ridge = d > 0;
            for (const auto& offset : kOffsets) {
                const int nx = x + offset[0];
                const int ny = y + offset[1];
                ridge = ridge && (!depth.Contains(nx, ny) || depth.At(nx, ny) <= d);
            }
            if (ridge) {
                ridges.push_back(d);
            }
        }
    }
    if (ridges.empty()) {
        return 0;
    }
    const auto middle = ridges.begin() + static_cast<std::ptrdiff_t>(ridges.size() / 2);
    std::nth_element(ridges.begin(), middle, ridges.end());
    return 2.0 * *middle - 1.0;
}

bool LineWeight::Widen(RgbImage& art) {
    const double wanted = kMinWidthShare * std::max(art.Width(), art.Height());
    const double typical = TypicalWidth(art);
    if (typical >= wanted) {
        return false;
    }
    const Grid<Lab> lab = LabOf(art);
    Grid<std::uint8_t> ink(art.Width(), art.Height(), 0);
    if (typical > 0) {
        // Only thin strokes grow: a dark fill keeps its colour inside a rim as wide as a line.
        const Grid<float> depth = StrokeDepth(lab);
        for (std::size_t i = 0; i < ink.Cells().size(); ++i) {
            const float d = depth.Cells()[i];
            ink.Cells()[i] = d > 0 && d <= wanted ? 1 : 0;
        }
    } else if (Strokeless(lab)) {
        AddEdges(lab, ink);
    } else {
        return false;
    }
    // Whole pixels on each side: a stroke one pixel wide grows to the nearest odd width.
    const double grow = std::ceil((wanted - std::max(typical, 1.0)) / 2.0);
    const Grid<float> distance = DistanceToInk(ink, static_cast<int>(grow) + 1);
    for (int y = 0; y < art.Height(); ++y) {
        for (int x = 0; x < art.Width(); ++x) {
            if (distance.At(x, y) <= grow) {
                art.At(x, y) = Rgb{0, 0, 0};
            }
        }
    }
    return true;
}

}  // namespace tessera
