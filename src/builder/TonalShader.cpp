#include "builder/TonalShader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <span>
#include <utility>

#include "builder/ComponentMap.h"
#include "builder/DistanceTransform.h"
#include "builder/Lab.h"
#include "builder/ShadePalette.h"

namespace tessera {
namespace {

constexpr int kEdgeOffsets[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
constexpr int kMaxMergePasses = 6;
// Handing a thin part to its neighbours can leave a neighbour with a thin part of its own; a
// second opening smooths that.
constexpr int kOpenings = 2;

// A shape holds bands when it is this many bands deep.
constexpr double kShapeDepthInBands = 3.0;
// How far in from the outline the dome rises to its flat top, as a share of the picture's longer
// side: wider shapes keep a flat body in the middle, as a cushion does.
constexpr double kBevelShare = 0.12;
// Smoothing of the depth before its slope is taken and of the tones before they are cut into
// bands, in pixels at the 1024-pixel reference: it keeps band borders free of steps and specks.
constexpr double kReferenceBlur = 3.0;
constexpr double kReferenceSide = 1024.0;

// Towards the light, in picture space (y up): from the top left and in front.
constexpr float kLight[3] = {-0.5f, 0.5f, 0.70710678f};
// Tones (the cosine between surface and light) that bound the bands.
constexpr float kLitAbove = 0.92f;
constexpr float kShadowBelow = 0.32f;
constexpr float kRimBelow = 0.0f;

// A shape whose art varies in lightness by this much (a standard deviation in CIELAB L) is
// shaded by its art: flat fills and their anti-aliased edges stay well below it.
constexpr double kArtSpread = 3.0;
constexpr float kArtInset = 3.0f;
// The art's mean lightness becomes the body's tone, a spread above it the lit band's.
constexpr float kArtBodyTone = 0.62f;
constexpr float kArtToneStep = 0.3f;

enum Band { kLit, kBody, kShadow, kRim };

// How far each pixel centre lies from the nearest pixel centre of another component or from
// beyond the picture's edge.
Grid<float> DepthsInside(const Grid<std::int32_t>& labels) {
    Grid<std::uint8_t> rim(labels.Width(), labels.Height(), 0);
    for (int y = 0; y < labels.Height(); ++y) {
        for (int x = 0; x < labels.Width(); ++x) {
            bool atRim = x == 0 || y == 0 || x + 1 == labels.Width() || y + 1 == labels.Height();
            for (const auto& offset : kEdgeOffsets) {
                const int nx = x + offset[0];
                const int ny = y + offset[1];
                atRim = atRim || (labels.Contains(nx, ny) && labels.At(nx, ny) != labels.At(x, y));
            }
            rim.At(x, y) = atRim ? 1 : 0;
        }
    }
    Grid<float> depths = DistanceTransform::Compute(rim);
    for (float& d : depths.Cells()) {
        d += 1.0f;
    }
    return depths;
}

std::vector<float> Deepest(const ComponentMap& map, const Grid<float>& depths) {
    std::vector<float> deepest(map.Components().size(), 0.0f);
    const Grid<std::int32_t>& labels = map.Labels();
    for (std::size_t i = 0; i < labels.Size(); ++i) {
        deepest[labels[i]] = std::max(deepest[labels[i]], depths[i]);
    }
    return deepest;
}

// A running mean over 2 * radius + 1 cells along one axis, the edge cells repeated beyond it.
void BlurLine(float* cells, int count, int stride, int radius, std::vector<float>& scratch) {
    scratch.resize(count);
    for (int i = 0; i < count; ++i) {
        scratch[i] = cells[static_cast<std::ptrdiff_t>(i) * stride];
    }
    auto at = [&](int i) { return scratch[std::clamp(i, 0, count - 1)]; };
    float sum = 0;
    for (int i = -radius; i <= radius; ++i) {
        sum += at(i);
    }
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    for (int i = 0; i < count; ++i) {
        cells[static_cast<std::ptrdiff_t>(i) * stride] = sum * scale;
        sum += at(i + radius + 1) - at(i - radius);
    }
}

void BoxBlur(Grid<float>& grid, int radius) {
    std::vector<float> scratch;
    for (int y = 0; y < grid.Height(); ++y) {
        BlurLine(&grid.At(0, y), grid.Width(), 1, radius, scratch);
    }
    for (int x = 0; x < grid.Width(); ++x) {
        BlurLine(&grid.At(x, 0), grid.Height(), grid.Width(), radius, scratch);
    }
}

struct Box {
    int minX;
    int minY;
    int maxX;
    int maxY;
};

struct Shapes {
    // For every pixel, the shape it belongs to, or -1.
    Grid<std::int32_t> of;
    std::vector<PixelClass> fill;
    std::vector<Box> box;
};

Shapes FindShapes(const ClassMap& classes, const ComponentMap& map, const Grid<float>& depths,
                  double minDepth) {
    const std::vector<float> deepest = Deepest(map, depths);
    Shapes shapes{Grid<std::int32_t>(classes.Width(), classes.Height(), -1), {}, {}};
    for (std::size_t c = 0; c < map.Components().size(); ++c) {
        if (map.Components()[c].pixelClass < 0 || deepest[c] < minDepth) {
            continue;
        }
        const auto shape = static_cast<std::int32_t>(shapes.fill.size());
        Box box{classes.Width(), classes.Height(), 0, 0};
        for (const std::int32_t index : map.PixelsOf(static_cast<int>(c))) {
            const int x = index % classes.Width();
            const int y = index / classes.Width();
            box = {std::min(box.minX, x), std::min(box.minY, y), std::max(box.maxX, x),
                   std::max(box.maxY, y)};
            shapes.of[index] = shape;
        }
        shapes.fill.push_back(map.Components()[c].pixelClass);
        shapes.box.push_back(box);
    }
    return shapes;
}

// The shape with its holes filled, in `box`: what lies inside it (an eye on a face, a spot on a
// wing) does not bend its surface, only its outline does.
Grid<std::uint8_t> Silhouette(const Shapes& shapes, int shape, const Box& box) {
    const int width = box.maxX - box.minX + 1;
    const int height = box.maxY - box.minY + 1;
    Grid<std::uint8_t> outside(width, height, 0);
    std::vector<std::int32_t> front;
    auto reach = [&](int x, int y) {
        if (outside.At(x, y) == 0 && shapes.of.At(box.minX + x, box.minY + y) != shape) {
            outside.At(x, y) = 1;
            front.push_back(static_cast<std::int32_t>(outside.Index(x, y)));
        }
    };
    for (int x = 0; x < width; ++x) {
        reach(x, 0);
        reach(x, height - 1);
    }
    for (int y = 0; y < height; ++y) {
        reach(0, y);
        reach(width - 1, y);
    }
    for (std::size_t next = 0; next < front.size(); ++next) {
        const int x = front[next] % width;
        const int y = front[next] / width;
        for (const auto& offset : kEdgeOffsets) {
            if (outside.Contains(x + offset[0], y + offset[1])) {
                reach(x + offset[0], y + offset[1]);
            }
        }
    }
    return outside;
}

// The cosine between one shape's dome and the light at each of its pixels: the surface leans
// out along the depth's downhill direction, steeply at the outline and flat on top.
void ShapeTones(const Shapes& shapes, int shape, double bevel, int blur, Grid<float>& tones) {
    const Box& own = shapes.box[shape];
    const int margin = 2 * blur + 2;
    const Box box{std::max(0, own.minX - margin), std::max(0, own.minY - margin),
                  std::min(tones.Width() - 1, own.maxX + margin),
                  std::min(tones.Height() - 1, own.maxY + margin)};
    const Grid<float> depths = DistanceTransform::Compute(Silhouette(shapes, shape, box));
    const double rise = std::min(
        static_cast<double>(*std::max_element(depths.Cells().begin(), depths.Cells().end())),
        bevel);
    Grid<float> slope = depths;
    BoxBlur(slope, blur);
    BoxBlur(slope, blur);
    const int width = depths.Width();
    const int height = depths.Height();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (shapes.of.At(box.minX + x, box.minY + y) != shape) {
                continue;
            }
            const float gx =
                slope.At(std::min(x + 1, width - 1), y) - slope.At(std::max(x - 1, 0), y);
            const float gy =
                slope.At(x, std::min(y + 1, height - 1)) - slope.At(x, std::max(y - 1, 0));
            const float length = std::hypot(gx, gy);
            const float lean = 1.0f - static_cast<float>(std::min(1.0, depths.At(x, y) / rise));
            const float nx = length > 1e-4f ? -lean * gx / length : 0.0f;
            const float ny = length > 1e-4f ? -lean * gy / length : 0.0f;
            const float nz = std::sqrt(std::max(0.0f, 1.0f - lean * lean));
            tones.At(box.minX + x, box.minY + y) = nx * kLight[0] + ny * kLight[1] + nz * kLight[2];
        }
    }
}

// Reads a shape's shading from its art when the art's lightness varies across the shape more
// than a flat fill's does (a fill drawn as a gradient): light where the art is light. Pixels near
// the outline are left out, since their colour blends with the line's.
bool ArtTones(const RgbImage& art, const Shapes& shapes, const Grid<float>& depths, int shape,
              Grid<float>& tones) {
    const Box& box = shapes.box[shape];
    std::vector<std::pair<std::size_t, float>> inside;
    double sum = 0;
    double squares = 0;
    for (int y = box.minY; y <= box.maxY; ++y) {
        for (int x = box.minX; x <= box.maxX; ++x) {
            const std::size_t index = art.Index(x, y);
            if (shapes.of[index] == shape && depths[index] >= kArtInset) {
                const float l = Lab::FromRgb(art[index]).l;
                inside.emplace_back(index, l);
                sum += l;
                squares += static_cast<double>(l) * l;
            }
        }
    }
    if (inside.empty()) {
        return false;
    }
    const double count = static_cast<double>(inside.size());
    const double mean = sum / count;
    const double spread = std::sqrt(std::max(0.0, squares / count - mean * mean));
    if (spread < kArtSpread) {
        return false;
    }
    for (int y = box.minY; y <= box.maxY; ++y) {
        for (int x = box.minX; x <= box.maxX; ++x) {
            if (shapes.of.At(x, y) == shape) {
                tones.At(x, y) = kArtBodyTone;
            }
        }
    }
    for (const auto& [index, l] : inside) {
        tones[index] = kArtBodyTone + kArtToneStep * static_cast<float>((l - mean) / spread);
    }
    return true;
}

Grid<float> Tones(const RgbImage& art, const Shapes& shapes, const Grid<float>& depths,
                  double bevel, int blur) {
    Grid<float> tones(shapes.of.Width(), shapes.of.Height(), 0.0f);
    Grid<float> weights(shapes.of.Width(), shapes.of.Height(), 0.0f);
    for (int shape = 0; shape < static_cast<int>(shapes.fill.size()); ++shape) {
        if (!ArtTones(art, shapes, depths, shape, tones)) {
            ShapeTones(shapes, shape, bevel, blur, tones);
        }
    }
    for (std::size_t i = 0; i < weights.Size(); ++i) {
        weights[i] = shapes.of[i] >= 0 ? 1.0f : 0.0f;
    }
    // A mean over the shapes' own pixels only, so the paper around them does not darken the rim.
    BoxBlur(tones, blur);
    BoxBlur(weights, blur);
    for (std::size_t i = 0; i < tones.Size(); ++i) {
        tones[i] = weights[i] > 0 ? tones[i] / weights[i] : 0.0f;
    }
    return tones;
}

Band BandOf(float tone) {
    if (tone > kLitAbove) {
        return kLit;
    }
    if (tone < kRimBelow) {
        return kRim;
    }
    return tone < kShadowBelow ? kShadow : kBody;
}

std::vector<bool> InUse(const ClassMap& classes, std::size_t fillCount) {
    std::vector<bool> used(fillCount, false);
    for (const PixelClass c : classes.Cells()) {
        if (c >= 0 && static_cast<std::size_t>(c) < fillCount) {
            used[c] = true;
        }
    }
    return used;
}

void PaintBands(std::vector<Rgb>& fills, ClassMap& classes, const Shapes& shapes,
                const Grid<float>& tones) {
    ShadePalette palette(fills, InUse(classes, fills.size()));
    std::map<PixelClass, std::array<PixelClass, 4>> bandClasses;
    for (const PixelClass fill : shapes.fill) {
        if (bandClasses.contains(fill)) {
            continue;
        }
        // The shadow is placed before the rim, so the rim stands apart from it too.
        std::array<PixelClass, 4> classesOfBands{};
        classesOfBands[kBody] = fill;
        classesOfBands[kShadow] =
            static_cast<PixelClass>(palette.Place(fill, ShadePalette::Tone::Shadow));
        classesOfBands[kRim] =
            static_cast<PixelClass>(palette.Place(fill, ShadePalette::Tone::Rim));
        classesOfBands[kLit] =
            static_cast<PixelClass>(palette.Place(fill, ShadePalette::Tone::Lit));
        bandClasses[fill] = classesOfBands;
    }
    for (std::size_t i = 0; i < classes.Size(); ++i) {
        const std::int32_t shape = shapes.of[i];
        if (shape >= 0) {
            classes[i] = bandClasses[shapes.fill[shape]][BandOf(tones[i])];
        }
    }
}

struct Contact {
    PixelClass pixelClass;
    bool thick;
    int count;
};

// The class a narrow band takes: that of the neighbouring band of its own shape it touches
// most, thick ones first; its own when it has none.
PixelClass AbsorbingBand(const ComponentMap& map, const ClassMap& classes,
                         const Grid<std::int32_t>& shapeOf, const std::vector<bool>& thin,
                         int piece) {
    const Grid<std::int32_t>& labels = map.Labels();
    const std::span<const std::int32_t> pixels = map.PixelsOf(piece);
    const std::int32_t shape = shapeOf[pixels.front()];
    std::vector<Contact> contacts;
    for (const std::int32_t index : pixels) {
        const int x = index % classes.Width();
        const int y = index / classes.Width();
        for (const auto& offset : kEdgeOffsets) {
            const int nx = x + offset[0];
            const int ny = y + offset[1];
            if (!classes.Contains(nx, ny) || labels.At(nx, ny) == piece ||
                shapeOf.At(nx, ny) != shape) {
                continue;
            }
            const PixelClass neighbour = classes.At(nx, ny);
            const bool thick = !thin[labels.At(nx, ny)];
            auto it = std::find_if(contacts.begin(), contacts.end(),
                                   [&](const Contact& c) { return c.pixelClass == neighbour; });
            if (it == contacts.end()) {
                contacts.push_back(Contact{neighbour, thick, 1});
            } else {
                it->thick = it->thick || thick;
                ++it->count;
            }
        }
    }
    const Contact* best = nullptr;
    for (const Contact& contact : contacts) {
        if (best == nullptr ||
            std::pair(contact.thick, contact.count) > std::pair(best->thick, best->count)) {
            best = &contact;
        }
    }
    return best == nullptr ? map.Components()[piece].pixelClass : best->pixelClass;
}

// A band whose colour is one the art already uses can touch an area of that colour outside its
// shape and become one region with it; such a band goes back to its shape's own colour.
bool Leaks(const ComponentMap& map, const Grid<std::int32_t>& shapeOf, int piece) {
    const std::span<const std::int32_t> pixels = map.PixelsOf(piece);
    const std::int32_t shape = shapeOf[pixels.front()];
    return std::any_of(pixels.begin(), pixels.end(),
                       [&](std::int32_t index) { return shapeOf[index] != shape; });
}

void Recolor(const ComponentMap& map, const Shapes& shapes, int piece, ClassMap& classes,
             std::vector<std::pair<std::int32_t, PixelClass>>& changes) {
    for (const std::int32_t index : map.PixelsOf(piece)) {
        const std::int32_t shape = shapes.of[index];
        if (shape >= 0 && classes[index] != shapes.fill[shape]) {
            changes.emplace_back(index, shapes.fill[shape]);
        }
    }
}

bool MergePass(ClassMap& classes, const Shapes& shapes, const TonalShader::Options& options) {
    const ComponentMap map = ComponentMap::Label(classes);
    const std::vector<float> deepest = Deepest(map, DepthsInside(map.Labels()));
    const int count = static_cast<int>(map.Components().size());
    std::vector<bool> thin(count, false);
    std::vector<bool> leaking(count, false);
    for (int c = 0; c < count; ++c) {
        const ComponentMap::Component& piece = map.Components()[c];
        if (piece.pixelClass < 0) {
            continue;
        }
        leaking[c] = Leaks(map, shapes.of, c);
        thin[c] = shapes.of[map.PixelsOf(c).front()] >= 0 &&
                  (deepest[c] < options.minBandDepth || piece.area < options.minBandArea);
    }
    std::vector<std::pair<std::int32_t, PixelClass>> changes;
    for (int c = 0; c < count; ++c) {
        if (leaking[c]) {
            Recolor(map, shapes, c, classes, changes);
        } else if (thin[c]) {
            const PixelClass into = AbsorbingBand(map, classes, shapes.of, thin, c);
            for (const std::int32_t index : map.PixelsOf(c)) {
                if (into != classes[index]) {
                    changes.emplace_back(index, into);
                }
            }
        }
    }
    for (const auto& [index, pixelClass] : changes) {
        classes[index] = pixelClass;
    }
    return !changes.empty();
}

// Keeps of every band what a disc of the least band depth reaches from inside it and hands the
// rest (tails, necks and specks too thin to tap) to the bands around it in the same shape, grown
// out from what stayed: band borders come out smooth and every band is deep enough.
void OpenBands(ClassMap& classes, const Shapes& shapes, double depth) {
    const ComponentMap map = ComponentMap::Label(classes);
    const Grid<float> depths = DepthsInside(map.Labels());
    Grid<std::uint8_t> cores(classes.Width(), classes.Height(), 0);
    for (std::size_t i = 0; i < classes.Size(); ++i) {
        cores[i] = shapes.of[i] >= 0 && depths[i] >= depth ? 1 : 0;
    }
    // A disc around a core pixel reaches one pixel short of its depth, which counts to the
    // pixel centre beyond the band's last.
    const Grid<float> reach = DistanceTransform::Compute(cores);
    const auto reachable = static_cast<float>(depth - 1.0);
    Grid<std::uint8_t> loose(classes.Width(), classes.Height(), 0);
    std::vector<std::int32_t> front;
    for (std::size_t i = 0; i < classes.Size(); ++i) {
        if (shapes.of[i] < 0) {
            continue;
        }
        if (reach[i] > reachable) {
            loose[i] = 1;
        } else {
            front.push_back(static_cast<std::int32_t>(i));
        }
    }
    const int width = classes.Width();
    for (std::size_t next = 0; next < front.size(); ++next) {
        const std::int32_t index = front[next];
        const int x = index % width;
        const int y = index / width;
        for (const auto& offset : kEdgeOffsets) {
            const int nx = x + offset[0];
            const int ny = y + offset[1];
            if (classes.Contains(nx, ny) && loose.At(nx, ny) != 0 &&
                shapes.of.At(nx, ny) == shapes.of[index]) {
                loose.At(nx, ny) = 0;
                classes.At(nx, ny) = classes[index];
                front.push_back(static_cast<std::int32_t>(classes.Index(nx, ny)));
            }
        }
    }
}

}  // namespace

void TonalShader::Shade(const RgbImage& art, std::vector<Rgb>& fills, ClassMap& classes,
                        const Options& options) {
    if (classes.Empty()) {
        return;
    }
    const ComponentMap map = ComponentMap::Label(classes);
    const Grid<float> depths = DepthsInside(map.Labels());
    const Shapes shapes =
        FindShapes(classes, map, depths, kShapeDepthInBands * options.minBandDepth);
    if (shapes.fill.empty()) {
        return;
    }
    const double side = std::max(classes.Width(), classes.Height());
    const int blur =
        std::max(1, static_cast<int>(std::lround(kReferenceBlur * side / kReferenceSide)));
    PaintBands(fills, classes, shapes, Tones(art, shapes, depths, kBevelShare * side, blur));
    // Bands joined to an area outside their shape would be measured as part of it.
    MergePass(classes, shapes, options);
    for (int opening = 0; opening < kOpenings; ++opening) {
        OpenBands(classes, shapes, options.minBandDepth);
    }
    for (int pass = 0; pass < kMaxMergePasses && MergePass(classes, shapes, options); ++pass) {
    }
}

}  // namespace tessera
