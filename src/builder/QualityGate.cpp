/*
 * Scores a finished level for the reference screen. Measure fills one Measures record: the zoom
 * first, then the colour distances, then the regions, which are rasterised again from the level's
 * triangles. The region step divides by the zoom, so that order matters. Problems and Describe
 * only read the record, one listing the limits that were missed and the other reporting the
 * figures. The depth functions turn the same limits into the distances the builder works with.
 */
#include "builder/QualityGate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>

#include "builder/DistanceTransform.h"
#include "builder/Lab.h"
#include "builder/RegionRaster.h"

namespace tessera {
namespace {

// The colouring screen on the 1080 x 1920 reference: the picture's frame is the full width less
// the picture area's edge padding on both sides, and the height left between the top bar and the
// palette. The largest zoom adds `maxScale` to the zoom that fits the picture into that frame.
constexpr double kFrameWidth = 1080.0 - 2 * 24.0;
constexpr double kFrameHeight = 1260.0;
constexpr double kMaxScale = 1.0;
// The builder's depths run from pixel centre to the nearest line pixel centre; a region's
// outline lies half a pixel short of that centre.
constexpr double kCentreToEdge = 0.5;

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};

// Text beyond 255 characters is cut, since snprintf never writes past the buffer and still ends it
// with a null. The values pass through C varargs, so each must match its specifier: a plain char
// pointer for %s, never a std::string.
std::string Format(const char* format, auto... values) {
    char text[256];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

// Compares each pair of colours once, as j starts after i. An index of -1 means nothing is
// recorded yet, so the first candidate is taken whatever its difference; later ones must be
// strictly closer, so ties keep the earlier colours. With a single colour closestPair stays unset,
// and with none all three do.
void MeasureColors(const Level& level, QualityGate::Measures& m) {
    std::vector<Lab> labs;
    for (const Rgb& color : level.colors) {
        labs.push_back(Lab::FromRgb(color));
    }
    const Lab white = Lab::FromRgb(kWhite);
    const Lab black = Lab::FromRgb(kBlack);
    for (int i = 0; i < static_cast<int>(labs.size()); ++i) {
        const float toWhite = labs[i].DeltaE2000(white);
        const float toBlack = labs[i].DeltaE2000(black);
        if (m.closestToWhite.first < 0 || toWhite < m.closestToWhite.difference) {
            m.closestToWhite = {i, -1, toWhite};
        }
        if (m.closestToBlack.first < 0 || toBlack < m.closestToBlack.difference) {
            m.closestToBlack = {i, -1, toBlack};
        }
        for (int j = i + 1; j < static_cast<int>(labs.size()); ++j) {
            const float d = labs[i].DeltaE2000(labs[j]);
            if (m.closestPair.first < 0 || d < m.closestPair.difference) {
                m.closestPair = {i, j, d};
            }
        }
    }
}

// How far each pixel centre lies inside its region: the distance to the nearest pixel at the
// region's rim, plus the half pixel from that pixel's centre to the outline.
Grid<float> InsideRadii(const Grid<std::int32_t>& owners) {
    Grid<std::uint8_t> rim(owners.Width(), owners.Height(), 0);
    for (int y = 0; y < owners.Height(); ++y) {
        for (int x = 0; x < owners.Width(); ++x) {
            const std::int32_t own = owners.At(x, y);
            // Uncovered pixels and the picture's border count as rim too, so a region that runs to
            // the edge is bounded there. In a long strip 5 pixels wide the middle column lies 2
            // pixels from the rim columns, and the half pixel added below makes its radius 2.5,
            // half the strip's width.
            bool atRim =
                own < 0 || x == 0 || y == 0 || x + 1 == owners.Width() || y + 1 == owners.Height();
            for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                atRim =
                    atRim || (owners.Contains(x + dx, y + dy) && owners.At(x + dx, y + dy) != own);
            }
            rim.At(x, y) = atRim ? 1 : 0;
        }
    }
    Grid<float> radii = DistanceTransform::Compute(rim);
    for (float& r : radii.Cells()) {
        r += static_cast<float>(kCentreToEdge);
    }
    return radii;
}

// The circle around a number's position, a pixel corner: bounded by the four pixels meeting there.
double RadiusAtCorner(const Grid<std::int32_t>& owners, const Grid<float>& radii, int id, int cx,
                      int cy) {
    double radius = std::numeric_limits<double>::max();
    for (int y = cy - 1; y <= cy; ++y) {
        for (int x = cx - 1; x <= cx; ++x) {
            // A corner at (cx, cy) touches columns cx - 1 and cx and rows cy - 1 and cy. If one of
            // these pixels is off the picture or belongs to another region, no circle fits there
            // and the radius is 0.
            if (!owners.Contains(x, y) || owners.At(x, y) != id) {
                return 0;
            }
            radius = std::min(radius, static_cast<double>(radii.At(x, y)));
        }
    }
    return radius;
}

void MeasureRegions(const Level& level, QualityGate::Measures& m) {
    const Grid<std::int32_t> owners = RegionRaster::Draw(level);
    const Grid<float> radii = InsideRadii(owners);
    // A region that owns no pixel centre, for example one covered entirely by earlier regions,
    // keeps 0 here and so counts as too small.
    std::vector<double> largest(level.regions.size(), 0.0);
    for (std::size_t i = 0; i < owners.Size(); ++i) {
        if (owners[i] >= 0) {
            largest[owners[i]] = std::max(largest[owners[i]], static_cast<double>(radii[i]));
        }
    }
    // The tap limit in picture pixels: at a zoom of 2.0 a circle 24 screen pixels across needs a
    // radius of 24 / 2 / 2.0 = 6.
    const double minRadius = QualityGate::kMinTapDiameter / 2.0 / m.zoomScale;
    for (int id = 0; id < static_cast<int>(level.regions.size()); ++id) {
        const LevelRegion& region = level.regions[id];
        // Regions without a colour are left out of all the figures below, though they still own
        // their pixels in the raster and so bound their neighbours.
        if (region.colorIndex < 0) {
            continue;
        }
        if (m.smallestRegion < 0 || largest[id] < m.smallestRadius) {
            m.smallestRegion = id;
            m.smallestRadius = largest[id];
        }
        m.regionsTooSmall += largest[id] < minRadius ? 1 : 0;
        // The size is clamped to what is really drawn, so a stored size of 6 is judged as 10. A
        // square box of side s reaches s / sqrt(2) from its centre, about 7.07 for 10, so a room
        // of 1.0 means the box just fits the circle.
        const double drawn = std::clamp(static_cast<double>(region.numberSize),
                                        QualityGate::kMinNumberSize, QualityGate::kMaxNumberSize);
        const double room = RadiusAtCorner(owners, radii, id, region.numberX, region.numberY) /
                            (drawn / std::numbers::sqrt2);
        if (m.tightestNumber < 0 || room < m.numberRoom) {
            m.tightestNumber = id;
            m.numberRoom = room;
        }
        m.numbersCramped += room < 1.0 ? 1 : 0;
    }
}

}  // namespace

double QualityGate::ZoomScale(int width, int height) {
    // The inner max keeps a zero side from dividing by zero, and the cap of 1.0 means a small
    // picture is not credited with more than its own size. A 1032 x 1260 picture has fit 1.0 and a
    // zoom of 2.0; a 2064 x 1260 one has fit 0.5 and a zoom of 1.5.
    const double fit =
        std::min({kFrameWidth / std::max(1, width), kFrameHeight / std::max(1, height), 1.0});
    // The zoom 1 / fit + maxScale shows fit picture pixels per frame unit at zoom 1.
    return 1.0 + kMaxScale * fit;
}

double QualityGate::MinTapDepth(int width, int height) {
    // At a zoom of 2.0 this is 6 + 0.5 = 6.5: the half pixel is added because a depth runs on past
    // the outline to the line pixel's centre.
    return kMinTapDiameter / 2.0 / ZoomScale(width, height) + kCentreToEdge;
}

double QualityGate::MinNumberDepth() {
    // The builder sizes a number to the square inside its circle less a pixel of outline.
    return kMinNumberSize / std::numbers::sqrt2 + 1.0;
}

QualityGate::Measures QualityGate::Measure(const Level& level) {
    Measures m;
    m.zoomScale = ZoomScale(level.width, level.height);
    MeasureColors(level, m);
    // A level without area skips the raster and leaves the region indices at -1 and the counts at
    // 0, so neither report mentions regions.
    if (level.width > 0 && level.height > 0) {
        MeasureRegions(level, m);
    }
    return m;
}

// An empty list means the level passes. Colours are reported counting from 1, regions by their
// index from 0.
std::vector<std::string> QualityGate::Problems(const Measures& m) {
    std::vector<std::string> problems;
    if (m.closestPair.second >= 0 && m.closestPair.difference < kMinColorDifference) {
        problems.push_back(Format("colours %d and %d are only %.1f apart (dE2000, %.0f needed)",
                                  m.closestPair.first + 1, m.closestPair.second + 1,
                                  m.closestPair.difference, kMinColorDifference));
    }
    for (const auto& [pair, name] : {std::pair{m.closestToWhite, "the blank white"},
                                     std::pair{m.closestToBlack, "the line black"}}) {
        if (pair.first >= 0 && pair.difference < kMinColorDifference) {
            problems.push_back(Format("colour %d is only %.1f from %s (dE2000, %.0f needed)",
                                      pair.first + 1, pair.difference, name, kMinColorDifference));
        }
    }
    if (m.regionsTooSmall > 0) {
        problems.push_back(Format(
            "%d region(s) narrower than %.0f screen pixels at the largest zoom; region %d is %.1f",
            m.regionsTooSmall, kMinTapDiameter, m.smallestRegion, m.SmallestTapDiameter()));
    }
    if (m.numbersCramped > 0) {
        problems.push_back(
            Format("%d number(s) do not fit inside their region; region %d has "
                   "%.0f%% of the room it needs",
                   m.numbersCramped, m.tightestNumber, m.numberRoom * 100.0));
    }
    return problems;
}

std::string QualityGate::Describe(const Measures& m) {
    std::string text = Format("largest zoom: %.2f screen pixels per picture pixel\n", m.zoomScale);
    if (m.closestPair.second >= 0) {
        text += Format("closest colours: %d and %d, dE2000 %.1f\n", m.closestPair.first + 1,
                       m.closestPair.second + 1, m.closestPair.difference);
    }
    // One check serves both halves of the line, because the same loop sets the white and black
    // entries with the first colour. The region check below likewise covers tightestNumber, set by
    // the same first coloured region.
    if (m.closestToWhite.first >= 0) {
        text += Format(
            "closest to white: colour %d, dE2000 %.1f; closest to black: colour %d, "
            "dE2000 %.1f\n",
            m.closestToWhite.first + 1, m.closestToWhite.difference, m.closestToBlack.first + 1,
            m.closestToBlack.difference);
    }
    if (m.smallestRegion >= 0) {
        text += Format("smallest tap circle: region %d, %.1f screen pixels across\n",
                       m.smallestRegion, m.SmallestTapDiameter());
        text += Format("tightest number: region %d, %.0f%% of the room it needs\n",
                       m.tightestNumber, m.numberRoom * 100.0);
    }
    return text;
}

}  // namespace tessera
