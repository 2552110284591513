#include "builder/LevelBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "builder/ArtAnalyser.h"
#include "builder/ContourSmoother.h"
#include "builder/ContourTracer.h"
#include "builder/Lab.h"
#include "builder/NumberPlacer.h"
#include "builder/PixelRunTriangulator.h"
#include "builder/QualityGate.h"
#include "builder/RegionMap.h"
#include "builder/RegionSeparator.h"
#include "builder/SmallAreaMerger.h"
#include "builder/TonalShader.h"
#include "builder/Triangulator.h"

namespace tessera {
namespace {

// Blank regions are never tapped; they only need to be wide enough to draw.
constexpr double kReferenceMinRadius = 2.0;
constexpr double kSmallestHole = 0.25;
// Bands are held a pixel deeper than the cleaning asks, so that cleaning never finds one too
// narrow and hands it to a neighbouring shape.
constexpr double kBandDepthMargin = 1.0;
// Outline points are snapped to 1/1024 pixel: such coordinates (and their offsets from a whole
// bounds corner) are exact in the file's 32-bit floats, and the triangulator's orientation tests
// on them are exact in doubles, so no triangle the game reads can flip or flatten.
constexpr double kSnap = 1024.0;

void Snap(Ring& ring) {
    for (Vec2& p : ring) {
        p.x = std::round(p.x * kSnap) / kSnap;
        p.y = std::round(p.y * kSnap) / kSnap;
    }
}

double HueOrder(const Lab& lab) {
    constexpr double kGreyChroma = 10.0;
    if (lab.Chroma() < kGreyChroma) {
        return -1000.0 + (100.0 - lab.l);
    }
    return std::atan2(lab.b, lab.a);
}

// Colours ordered greys first (light to dark), then around the colour wheel, so neighbouring
// numbers in the palette look related.
std::vector<int> OrderUsedFills(const std::vector<Rgb>& fills,
                                const std::vector<PixelClass>& used) {
    std::vector<bool> isUsed(fills.size(), false);
    for (const PixelClass c : used) {
        if (c >= 0) {
            isUsed[c] = true;
        }
    }
    std::vector<int> order;
    for (int i = 0; i < static_cast<int>(fills.size()); ++i) {
        if (isUsed[i]) {
            order.push_back(i);
        }
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return HueOrder(Lab::FromRgb(fills[a])) < HueOrder(Lab::FromRgb(fills[b]));
    });
    return order;
}

double MeshArea(const Triangulator::Mesh& mesh) {
    double area = 0;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        area += Cross(mesh.vertices[mesh.indices[i]], mesh.vertices[mesh.indices[i + 1]],
                      mesh.vertices[mesh.indices[i + 2]]) /
                2;
    }
    return area;
}

// Smooths and triangulates one region's outlines; false when the result does not cover exactly
// the outline's area, which means the outline crossed itself.
bool MeshOutline(const std::vector<Ring>& pixelRings, Triangulator::Mesh& mesh) {
    std::vector<Ring> rings;
    double area = 0;
    for (std::size_t r = 0; r < pixelRings.size(); ++r) {
        Ring smooth = ContourSmoother::Smooth(pixelRings[r], {});
        Snap(smooth);
        const double ringArea = SignedArea(smooth);
        if (r == 0 ? ringArea <= 0 : ringArea > -kSmallestHole) {
            if (r == 0) {
                return false;
            }
            continue;
        }
        area += ringArea;
        rings.push_back(std::move(smooth));
    }
    if (!Triangulator::Triangulate(rings, mesh)) {
        return false;
    }
    return std::abs(MeshArea(mesh) - area) <= 1e-6 * area + 1e-3;
}

LevelRegion MakeRegion(const Triangulator::Mesh& mesh, int width, int height) {
    double minX = width;
    double minY = height;
    double maxX = 0;
    double maxY = 0;
    std::vector<Vec2> points = mesh.vertices;
    for (Vec2& p : points) {
        p.x = std::clamp(p.x, 0.0, static_cast<double>(width));
        p.y = std::clamp(p.y, 0.0, static_cast<double>(height));
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    LevelRegion region;
    region.minX = static_cast<int>(std::floor(minX));
    region.minY = static_cast<int>(std::floor(minY));
    region.maxX = std::max(region.minX, static_cast<int>(std::ceil(maxX)) - 1);
    region.maxY = std::max(region.minY, static_cast<int>(std::ceil(maxY)) - 1);
    region.vertices.reserve(points.size());
    for (const Vec2& p : points) {
        region.vertices.push_back(LevelVertex{static_cast<float>(p.x - region.minX),
                                              static_cast<float>(p.y - region.minY)});
    }
    region.triangles.assign(mesh.indices.begin(), mesh.indices.end());
    return region;
}

// The side of the square number box that fits inside the inscribed circle, after allowing for
// the outline being up to a pixel inside the pixel centres the distance was measured between.
int NumberSize(double radius) {
    return std::max(1, static_cast<int>(std::floor((radius - 1.0) * std::numbers::sqrt2)));
}

// Regions whose number would not fit become lines; true when there were any, since that changes
// the regions around them.
bool DropCrampedNumbers(const RegionMap& regions, const std::vector<NumberPlacer::Spot>& spots,
                        ClassMap& classes) {
    std::vector<bool> cramped(regions.Count(), false);
    bool any = false;
    for (int r = 0; r < regions.Count(); ++r) {
        cramped[r] = regions.Classes()[r] >= 0 && spots[r].radius < QualityGate::MinNumberDepth();
        any = any || cramped[r];
    }
    if (any) {
        const Grid<std::int32_t>& labels = regions.Labels();
        for (std::size_t i = 0; i < labels.Size(); ++i) {
            if (labels[i] >= 0 && cramped[labels[i]]) {
                classes[i] = kLineClass;
            }
        }
    }
    return any;
}

bool GoOn(BuildMonitor* monitor, BuildMonitor::Stage stage, double done) {
    return monitor == nullptr || monitor->Reached(stage, done);
}

// Outlines are the longest stage; reporting every few regions keeps the bar moving without a
// lock per region.
constexpr int kRegionsPerReport = 16;

ClassMap ExpectedClasses(const ClassMap& art, const std::vector<int>& fillToColor) {
    ClassMap expected = art;
    for (PixelClass& c : expected.Cells()) {
        if (c >= 0) {
            c = fillToColor[c] >= 0 ? static_cast<PixelClass>(fillToColor[c])
                                    : LevelBuilder::kDroppedClass;
        }
    }
    return expected;
}

// The art as classes, its large flat fills cut into tonal bands when the options ask for shading.
// A photograph has no flat fills to shade: its own light is already in its colours.
ArtAnalyser::Analysis AnalyseArt(const RgbImage& art, const BuildOptions& options,
                                 int minRegionArea) {
    ArtAnalyser::Analysis analysis = ArtAnalyser::Analyse(art, options, minRegionArea);
    if (options.shading && !analysis.photographic) {
        TonalShader::Shade(art, analysis.fills, analysis.classified.classes,
                           {ArtAnalyser::FillDepth(art) + kBandDepthMargin, minRegionArea});
    }
    return analysis;
}

void CleanAreas(ClassifiedArt& classified, int minRegionArea, double fillDepth) {
    SmallAreaMerger::Clean(classified.classes,
                           {minRegionArea, std::max(2, minRegionArea / 10), fillDepth});
    RegionSeparator::Separate(classified);
}

// What the level is held to. Drawn art as classified: none of it should be lost. A photo as
// cleaned: its nearest-colour classes are speckled where colours blend, and merging the areas too
// small to paint is what makes it playable, so holding the level to the speckle would fail every
// photo; how close its colours stay to the photo is measured against the photo itself.
ClassMap ReferenceClasses(const ArtAnalyser::Analysis& analysis, const ClassMap& classified,
                          const ClassMap& cleaned) {
    return analysis.photographic ? cleaned : classified;
}

}  // namespace

ClassMap LevelBuilder::ExpectedFromArt(const RgbImage& art, const BuildOptions& options,
                                       const Level& level) {
    const int minRegionArea = ArtAnalyser::MinRegionArea(art, options);
    ArtAnalyser::Analysis analysis = AnalyseArt(art, options, minRegionArea);
    const ClassMap classified = analysis.classified.classes;
    CleanAreas(analysis.classified, minRegionArea, ArtAnalyser::FillDepth(art));
    std::vector<int> fillToColor(analysis.fills.size(), -1);
    for (std::size_t f = 0; f < analysis.fills.size(); ++f) {
        const auto found = std::find(level.colors.begin(), level.colors.end(), analysis.fills[f]);
        fillToColor[f] =
            found == level.colors.end() ? -1 : static_cast<int>(found - level.colors.begin());
    }
    return ExpectedClasses(ReferenceClasses(analysis, classified, analysis.classified.classes),
                           fillToColor);
}

LevelBuilder::Result LevelBuilder::Build(const RgbImage& art, const BuildOptions& options,
                                         BuildMonitor* monitor) {
    using Stage = BuildMonitor::Stage;
    Result result;
    auto stopped = [&](Stage stage, double done) {
        result.stopped = !GoOn(monitor, stage, done);
        return result.stopped;
    };
    if (stopped(Stage::Colors, 0)) {
        return result;
    }
    const double scale = ArtAnalyser::Scale(art);
    result.minRegionArea = ArtAnalyser::MinRegionArea(art, options);
    ArtAnalyser::Analysis analysis = AnalyseArt(art, options, result.minRegionArea);
    result.photographic = analysis.photographic;
    ClassMap& classes = analysis.classified.classes;
    const ClassMap classified = classes;
    if (stopped(Stage::Cleaning, 0)) {
        return result;
    }

    const double tapDepth = ArtAnalyser::TapDepth(art);
    CleanAreas(analysis.classified, result.minRegionArea, ArtAnalyser::FillDepth(art));
    const ClassMap reference = ReferenceClasses(analysis, classified, classes);
    if (stopped(Stage::Regions, 0)) {
        return result;
    }
    const RegionMap::Options regionOptions{result.minRegionArea, tapDepth,
                                           std::max(1.5, kReferenceMinRadius * std::sqrt(scale))};
    RegionMap regions = RegionMap::Extract(classes, regionOptions);
    std::vector<NumberPlacer::Spot> spots =
        NumberPlacer::Place(regions.Labels(), regions.Distances(), regions.Count());
    while (DropCrampedNumbers(regions, spots, classes)) {
        regions = RegionMap::Extract(classes, regionOptions);
        spots = NumberPlacer::Place(regions.Labels(), regions.Distances(), regions.Count());
    }

    const std::vector<int> order = OrderUsedFills(analysis.fills, regions.Classes());
    std::vector<int> fillToColor(analysis.fills.size(), -1);
    Level& level = result.level;
    level.width = art.Width();
    level.height = art.Height();
    for (const int fill : order) {
        fillToColor[fill] = static_cast<int>(level.colors.size());
        level.colors.push_back(analysis.fills[fill]);
    }
    result.expected = ExpectedClasses(reference, fillToColor);

    if (stopped(Stage::Outlines, 0)) {
        return result;
    }
    const auto outlines = ContourTracer::Trace(regions.Labels(), regions.Count());
    for (int r = 0; r < regions.Count(); ++r) {
        if (r % kRegionsPerReport == 0 &&
            stopped(Stage::Outlines, static_cast<double>(r) / regions.Count())) {
            return result;
        }
        Triangulator::Mesh mesh;
        if (!MeshOutline(outlines[r], mesh)) {
            mesh = PixelRunTriangulator::Triangulate(regions.Labels(), r);
            ++result.steppedRegions;
        }
        LevelRegion region = MakeRegion(mesh, level.width, level.height);
        const PixelClass pixelClass = regions.Classes()[r];
        region.colorIndex = pixelClass >= 0 ? fillToColor[pixelClass] : -1;
        region.numberX = spots[r].x;
        region.numberY = spots[r].y;
        region.numberSize = NumberSize(spots[r].radius);
        level.regions.push_back(std::move(region));
    }
    return result;
}

}  // namespace tessera
