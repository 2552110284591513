/*
 * Checks a loaded level for faults and gathers them, with size statistics, in one report. Inspect
 * runs the checks from cheap to costly: picture size, byte count, then each region's colour,
 * bounds, indices and triangles. Only if the report still passes does it look for overlaps between
 * regions and for numbers that do not sit well inside theirs. That order matters, because the
 * later checks use indices and coordinates without testing them again.
 */
#include "level_builder/LevelValidator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "builder/RegionRaster.h"
#include "levels/LevelBytesParser.h"

namespace tessera {
namespace {

constexpr double kDegenerateArea = 1e-7;
constexpr double kBoundsSlack = 1e-3;
// Measured in picture units: neighbours that intrude on each other by no more than this count as
// touching, which absorbs rounding in their shared edges.
constexpr double kSeparationSlack = 1e-5;
constexpr int kOverlapCell = 16;
constexpr int kBoxSamples = 9;
// With 9 x 9 = 81 samples the limit is 60.75, so 61 samples inside pass and 60 do not.
constexpr double kBoxInsideShare = 0.75;
constexpr std::size_t kMaxProblems = 25;

struct Point {
    double x;
    double y;
};

// Corners are in picture coordinates. The box around them, filled in by CheckOverlaps, serves for
// grid placement and quick rejection.
struct Triangle {
    Point p[3];
    int region;
    double minX, minY, maxX, maxY;
};

// Keeps the first 25 problems, adds one closing line as the 26th entry, and ignores the rest, so a
// badly broken file cannot flood the report.
void Add(LevelValidator::Report& report, const std::string& problem) {
    if (report.problems.size() < kMaxProblems) {
        report.problems.push_back(problem);
    } else if (report.problems.size() == kMaxProblems) {
        report.problems.push_back("... and more problems");
    }
}

// The index must already have passed IndicesValid, since it is used unchecked.
Point Absolute(const LevelRegion& region, std::int32_t index) {
    const LevelVertex& v = region.vertices[index];
    return Point{region.minX + static_cast<double>(v.x), region.minY + static_cast<double>(v.y)};
}

// The cross product of two edges, signed by winding: (0,0), (4,0), (0,3) gives 12, for an area of
// 6, and the reverse order gives -12. Callers wanting an area take the absolute value and halve
// it.
double TwiceArea(Point a, Point b, Point c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool IndicesValid(const LevelRegion& region) {
    return region.triangles.size() % 3 == 0 &&
           std::all_of(region.triangles.begin(), region.triangles.end(), [&](std::int32_t i) {
               return i >= 0 && static_cast<std::size_t>(i) < region.vertices.size();
           });
}

// Two triangles overlap when no edge direction of either separates them; touching along an edge
// or at a point is not an overlap.
bool Overlap(const Triangle& s, const Triangle& t) {
    for (const Triangle* owner : {&s, &t}) {
        for (int e = 0; e < 3; ++e) {
            const Point a = owner->p[e];
            const Point b = owner->p[(e + 1) % 3];
            const double nx = a.y - b.y;
            const double ny = b.x - a.x;
            const double length = std::hypot(nx, ny);
            // An edge of no length has no normal to project on, and dividing by it would spoil the
            // ranges.
            if (length == 0) {
                continue;
            }
            // Both triangles are projected on the edge's normal. Dividing by its length keeps the
            // values in picture units, so the slack means the same for long and short edges.
            double sMin = 1e300, sMax = -1e300, tMin = 1e300, tMax = -1e300;
            for (int k = 0; k < 3; ++k) {
                const double ps = (s.p[k].x * nx + s.p[k].y * ny) / length;
                const double pt = (t.p[k].x * nx + t.p[k].y * ny) / length;
                sMin = std::min(sMin, ps);
                sMax = std::max(sMax, ps);
                tMin = std::min(tMin, pt);
                tMax = std::max(tMax, pt);
            }
            // One gap is enough to prove them apart. Triangles sharing the edge x = 5 meet here as
            // 5 <= 5 + slack and are separate.
            if (sMax <= tMin + kSeparationSlack || tMax <= sMin + kSeparationSlack) {
                return false;
            }
        }
    }
    return true;
}

bool PointInTriangle(Point p, Point a, Point b, Point c) {
    if (p.x < std::min({a.x, b.x, c.x}) || p.x > std::max({a.x, b.x, c.x}) ||
        p.y < std::min({a.y, b.y, c.y}) || p.y > std::max({a.y, b.y, c.y})) {
        return false;
    }
    auto side = [](Point q, Point u, Point v) {
        return (q.x - v.x) * (u.y - v.y) - (u.x - v.x) * (q.y - v.y);
    };
    // Each value tells on which side of an edge the point lies. For (0,0), (4,0), (0,4), the point
    // (1,1) gives 4, 8 and 4 and is inside, while (3,3) gives 12, -8 and 12 and is outside.
    const double d1 = side(p, c, a);
    const double d2 = side(p, b, c);
    const double d3 = side(p, a, b);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    // Only mixed signs mean outside, so either winding works and a point on an edge, where a value
    // is zero, counts as inside.
    return !(negative && positive);
}

bool RegionContains(const LevelRegion& region, Point p) {
    for (std::size_t i = 0; i + 2 < region.triangles.size(); i += 3) {
        if (PointInTriangle(p, Absolute(region, region.triangles[i]),
                            Absolute(region, region.triangles[i + 1]),
                            Absolute(region, region.triangles[i + 2]))) {
            return true;
        }
    }
    return false;
}

}  // namespace

LevelValidator::Report LevelValidator::Inspect(const Level& level, std::size_t fileBytes,
                                               std::size_t parsedBytes) {
    Report report;
    if (level.width <= 0 || level.height <= 0 || level.width > LevelBytesParser::kMaxPictureSide ||
        level.height > LevelBytesParser::kMaxPictureSide) {
        Add(report, "the picture size " + std::to_string(level.width) + " x " +
                        std::to_string(level.height) + " is out of range");
        // Nothing further is checked, because the later steps size their grids from the width and
        // height.
        return report;
    }
    if (fileBytes != parsedBytes) {
        Add(report, "the file has " + std::to_string(fileBytes) +
                        " bytes but its counts describe " + std::to_string(parsedBytes));
    }
    for (int id = 0; id < static_cast<int>(level.regions.size()); ++id) {
        CheckRegion(level, id, report);
    }
    // Both checks read vertices through unchecked indices, so they wait until the region checks
    // have left the report passing.
    if (report.Passed()) {
        CheckOverlaps(level, report);
        CheckNumbers(level, report);
    }
    return report;
}

void LevelValidator::CheckRegion(const Level& level, int id, Report& report) {
    const LevelRegion& region = level.regions[id];
    const std::string name = "region " + std::to_string(id);
    report.vertices += static_cast<long>(region.vertices.size());
    report.triangles += static_cast<long>(region.triangles.size() / 3);
    // Valid indices run from 0 to the palette size minus one; negative ones mean a blank region
    // and are not an error.
    if (region.colorIndex >= static_cast<int>(level.colors.size())) {
        Add(report, name + ": colour index " + std::to_string(region.colorIndex) +
                        " is beyond the palette of " + std::to_string(level.colors.size()));
    }
    if (region.colorIndex >= 0) {
        ++report.colorableRegions;
    } else {
        ++report.blankRegions;
    }
    // 64-bit: a file's bounds may lie anywhere in the int32 range, where their difference would
    // overflow.
    const std::int64_t w = std::int64_t{region.maxX} - region.minX + 1;
    const std::int64_t h = std::int64_t{region.maxY} - region.minY + 1;
    if (w <= 0 || h <= 0 || region.minX < 0 || region.minY < 0 || region.maxX >= level.width ||
        region.maxY >= level.height) {
        Add(report, name + ": bounds lie outside the picture or are empty");
    }
    if (!IndicesValid(region)) {
        Add(report, name + ": triangle indices are not whole triples within its " +
                        std::to_string(region.vertices.size()) + " vertices");
        // The steps below index the vertices, so they cannot run on bad indices.
        return;
    }
    if (region.triangles.empty()) {
        Add(report, name + ": has no triangles");
    }
    for (const LevelVertex& v : region.vertices) {
        // Finiteness is tested explicitly because comparisons with NaN are false and would let it
        // through. A vertex may reach w itself, the far edge of the last pixel, not just w - 1.
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || v.x < -kBoundsSlack ||
            v.y < -kBoundsSlack || v.x > static_cast<double>(w) + kBoundsSlack ||
            v.y > static_cast<double>(h) + kBoundsSlack) {
            Add(report, name + ": a vertex lies outside its bounds");
            // One message per region is enough, however many vertices stray.
            break;
        }
    }
    double area = 0;
    for (std::size_t i = 0; i < region.triangles.size(); i += 3) {
        const double twice = TwiceArea(Absolute(region, region.triangles[i]),
                                       Absolute(region, region.triangles[i + 1]),
                                       Absolute(region, region.triangles[i + 2]));
        if (std::abs(twice) / 2 <= kDegenerateArea) {
            Add(report, name + ": triangle " + std::to_string(i / 3) + " is degenerate");
        }
        // Absolute areas are summed, so triangles of opposite winding do not cancel out.
        area += std::abs(twice) / 2;
    }
    // Only colourable regions compete for smallest and largest. An id below zero means no region
    // is recorded yet, and on a tie the earlier region stays.
    if (region.colorIndex >= 0) {
        if (report.smallest.id < 0 || area < report.smallest.area) {
            report.smallest = RegionSize{id, area};
        }
        if (report.largest.id < 0 || area > report.largest.area) {
            report.largest = RegionSize{id, area};
        }
    }
}

// Sorts the triangles into a coarse grid and compares only those that share a cell, instead of
// testing every pair in the picture.
void LevelValidator::CheckOverlaps(const Level& level, Report& report) {
    std::vector<Triangle> triangles;
    for (int id = 0; id < static_cast<int>(level.regions.size()); ++id) {
        const LevelRegion& region = level.regions[id];
        for (std::size_t i = 0; i < region.triangles.size(); i += 3) {
            Triangle t{
                {Absolute(region, region.triangles[i]), Absolute(region, region.triangles[i + 1]),
                 Absolute(region, region.triangles[i + 2])},
                id,
                0,
                0,
                0,
                0};
            t.minX = std::min({t.p[0].x, t.p[1].x, t.p[2].x});
            t.maxX = std::max({t.p[0].x, t.p[1].x, t.p[2].x});
            t.minY = std::min({t.p[0].y, t.p[1].y, t.p[2].y});
            t.maxY = std::max({t.p[0].y, t.p[1].y, t.p[2].y});
            triangles.push_back(t);
        }
    }
    // The extra cell takes in the far edge: at width 96, x = 96 falls in cell 6, so 7 columns are
    // needed.
    const int columns = level.width / kOverlapCell + 1;
    const int rows = level.height / kOverlapCell + 1;
    auto cellOf = [](double v, int count) {
        // Clamped because vertices may stray past the picture by the bounds slack.
        return std::clamp(static_cast<int>(v / kOverlapCell), 0, count - 1);
    };
    std::vector<std::vector<int>> cells(static_cast<std::size_t>(columns) * rows);
    for (int t = 0; t < static_cast<int>(triangles.size()); ++t) {
        const Triangle& tri = triangles[t];
        for (int cy = cellOf(tri.minY, rows); cy <= cellOf(tri.maxY, rows); ++cy) {
            for (int cx = cellOf(tri.minX, columns); cx <= cellOf(tri.maxX, columns); ++cx) {
                // A triangle is listed in each cell its box touches, so a pair can meet in several
                // cells.
                cells[static_cast<std::size_t>(cy) * columns + cx].push_back(t);
            }
        }
    }
    long found = 0;
    for (int cy = 0; cy < rows; ++cy) {
        for (int cx = 0; cx < columns; ++cx) {
            const auto& cell = cells[static_cast<std::size_t>(cy) * columns + cx];
            for (std::size_t i = 0; i < cell.size(); ++i) {
                const Triangle& s = triangles[cell[i]];
                for (std::size_t j = i + 1; j < cell.size(); ++j) {
                    const Triangle& t = triangles[cell[j]];
                    // Triangles of the same region are not compared. Boxes that merely touch go on
                    // to the exact test, which decides.
                    if (s.region == t.region || s.maxX < t.minX || t.maxX < s.minX ||
                        s.maxY < t.minY || t.maxY < s.minY) {
                        continue;
                    }
                    // The pair is judged only in the cell holding the corner of the boxes' overlap.
                    if (cellOf(std::max(s.minX, t.minX), columns) != cx ||
                        cellOf(std::max(s.minY, t.minY), rows) != cy) {
                        continue;
                    }
                    if (Overlap(s, t)) {
                        // Only the first pair is named; the others are just counted for the total
                        // below.
                        if (found++ == 0) {
                            Add(report, "triangles of regions " + std::to_string(s.region) +
                                            " and " + std::to_string(t.region) + " overlap");
                        }
                    }
                }
            }
        }
    }
    if (found > 1) {
        Add(report, std::to_string(found) + " overlapping triangle pairs in all");
    }
}

void LevelValidator::CheckNumbers(const Level& level, Report& report) {
    // Gives the region id drawn at each pixel, so the box samples below need a lookup instead of a
    // search through triangles.
    const Grid<std::int32_t> owners = RegionRaster::Draw(level);
    for (int id = 0; id < static_cast<int>(level.regions.size()); ++id) {
        const LevelRegion& region = level.regions[id];
        if (region.colorIndex < 0) {
            continue;
        }
        const std::string name = "region " + std::to_string(id);
        if (region.numberSize < 1) {
            Add(report,
                name + ": number size " + std::to_string(region.numberSize) + " is not positive");
            continue;
        }
        // The centre is tested against the triangles themselves, not the raster, and a centre
        // outside makes the box test pointless.
        if (!RegionContains(region, Point{static_cast<double>(region.numberX),
                                          static_cast<double>(region.numberY)})) {
            Add(report, name + ": its number centre (" + std::to_string(region.numberX) + ", " +
                            std::to_string(region.numberY) + ") is outside the region");
            continue;
        }
        int inside = 0;
        const double half = region.numberSize / 2.0;
        for (int sy = 0; sy < kBoxSamples; ++sy) {
            for (int sx = 0; sx < kBoxSamples; ++sx) {
                // Samples sit at the middle of 9 equal steps: for centre 50 and size 18 they are
                // 42, 44 and so on up to 58.
                const double x =
                    region.numberX - half + region.numberSize * (sx + 0.5) / kBoxSamples;
                const double y =
                    region.numberY - half + region.numberSize * (sy + 0.5) / kBoxSamples;
                // Rounded down, not toward zero, so -0.5 becomes pixel -1 and is not mistaken for
                // pixel 0.
                const int px = static_cast<int>(std::floor(x));
                const int py = static_cast<int>(std::floor(y));
                // The box may reach beyond the picture; such samples fail Contains and count as
                // outside.
                inside += owners.Contains(px, py) && owners.At(px, py) == id ? 1 : 0;
            }
        }
        if (inside < kBoxInsideShare * kBoxSamples * kBoxSamples) {
            Add(report, name + ": its number box of " + std::to_string(region.numberSize) +
                            " pixels is mostly outside the region");
        }
    }
}

}  // namespace tessera
