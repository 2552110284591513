#include "builder/LineArtFinder.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "builder/DistanceTransform.h"
#include "builder/Lab.h"

namespace tessera {
namespace {

// Well above the lines of drawn fills: strokes of scanned pages and compressed images are dark
// grey rather than black, and quantised stroke colours average in some of the anti-aliased edge.
constexpr float kStrokeLightness = 36.0f;
constexpr float kStrokeChroma = 16.0f;
// Strokes up to this share of the longer side wide: an emoji's outline at any size, a colouring
// page's pen lines.
constexpr float kStrokeShare = 0.08f;
// A pixel is flat when no channel steps by more than this to its right or upper neighbour: JPEG
// ringing and scanner noise stay under it, photographic texture does not.
constexpr int kFlatStep = 8;
// Line art measures 0.95 and more, noisy JPEGs of it included; photographs 0.85 and less.
constexpr double kMinDrawnFlatShare = 0.9;

int Step(const Rgb& a, const Rgb& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

Grid<std::uint8_t> DarkMask(const std::vector<Rgb>& fills, const ClassMap& classes,
                            std::vector<bool>& strokeFill) {
    strokeFill.assign(fills.size(), false);
    for (std::size_t f = 0; f < fills.size(); ++f) {
        strokeFill[f] = LineArtFinder::IsStrokeColor(fills[f]);
    }
    Grid<std::uint8_t> dark(classes.Width(), classes.Height(), 0);
    for (std::size_t i = 0; i < classes.Size(); ++i) {
        const PixelClass c = classes[i];
        dark[i] = c == kLineClass || (c >= 0 && strokeFill[c]) ? 1 : 0;
    }
    return dark;
}

// The distance transform counts the area outside the grid as source. Padding with non-source
// cells wider than `radius` keeps the picture's edge from reading as light paper or as a wide
// dark core, so a stroke or a dark area that runs off the edge is judged by its own width.
Grid<float> DistanceWithinPicture(const Grid<std::uint8_t>& sources, float radius) {
    const int pad = static_cast<int>(radius) + 2;
    Grid<std::uint8_t> padded(sources.Width() + 2 * pad, sources.Height() + 2 * pad, 0);
    for (int y = 0; y < sources.Height(); ++y) {
        for (int x = 0; x < sources.Width(); ++x) {
            padded.At(x + pad, y + pad) = sources.At(x, y);
        }
    }
    const Grid<float> paddedDistance = DistanceTransform::Compute(padded);
    Grid<float> distance(sources.Width(), sources.Height());
    for (int y = 0; y < sources.Height(); ++y) {
        for (int x = 0; x < sources.Width(); ++x) {
            distance.At(x, y) = paddedDistance.At(x + pad, y + pad);
        }
    }
    return distance;
}

}  // namespace

bool LineArtFinder::LooksDrawn(const RgbImage& art) {
    long flat = 0;
    long pixels = 0;
    for (int y = 0; y + 1 < art.Height(); ++y) {
        for (int x = 0; x + 1 < art.Width(); ++x) {
            const Rgb& here = art.At(x, y);
            flat +=
                std::max(Step(here, art.At(x + 1, y)), Step(here, art.At(x, y + 1))) <= kFlatStep;
            ++pixels;
        }
    }
    return pixels > 0 &&
           static_cast<double>(flat) / static_cast<double>(pixels) >= kMinDrawnFlatShare;
}

bool LineArtFinder::IsStrokeColor(const Rgb& rgb) {
    const Lab lab = Lab::FromRgb(rgb);
    return lab.l < kStrokeLightness && lab.Chroma() < kStrokeChroma;
}

float LineArtFinder::MaxStrokeWidth(int width, int height) {
    return kStrokeShare * static_cast<float>(std::max(width, height));
}

long LineArtFinder::Apply(const std::vector<Rgb>& fills, float maxStrokeWidth, ClassMap& classes) {
    std::vector<bool> strokeFill;
    const Grid<std::uint8_t> dark = DarkMask(fills, classes, strokeFill);
    if (std::none_of(strokeFill.begin(), strokeFill.end(), [](bool b) { return b; })) {
        return 0;
    }
    // A morphological opening with a disc of the stroke's half width: what survives is the part
    // of the dark area too wide to be a stroke.
    const float radius = maxStrokeWidth / 2;
    Grid<std::uint8_t> light(dark.Width(), dark.Height(), 0);
    for (std::size_t i = 0; i < dark.Size(); ++i) {
        light[i] = dark[i] ? 0 : 1;
    }
    const Grid<float> depth = DistanceWithinPicture(light, radius);
    Grid<std::uint8_t> core(dark.Width(), dark.Height(), 0);
    bool anyCore = false;
    for (std::size_t i = 0; i < dark.Size(); ++i) {
        core[i] = depth[i] > radius ? 1 : 0;
        anyCore = anyCore || core[i];
    }
    const Grid<float> nearCore = anyCore ? DistanceWithinPicture(core, radius) : Grid<float>();
    long strokes = 0;
    for (std::size_t i = 0; i < classes.Size(); ++i) {
        const PixelClass c = classes[i];
        if (c < 0 || !strokeFill[c]) {
            continue;
        }
        if (anyCore && nearCore[i] <= radius) {
            continue;
        }
        classes[i] = kLineClass;
        ++strokes;
    }
    return strokes;
}

}  // namespace tessera
