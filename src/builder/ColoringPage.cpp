#include "builder/ColoringPage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>

#include "builder/ComponentMap.h"
#include "builder/DistanceTransform.h"
#include "builder/Lab.h"
#include "builder/LineArtFinder.h"
#include "builder/QualityGate.h"

namespace tessera {
namespace {

// JPEG noise and a scanner's tint stay within this spread of the channels; any drawn colour
// goes beyond it.
constexpr int kGreySpread = 24;
constexpr double kMinGreyShare = 0.98;
constexpr int kLightGrey = 190;
constexpr double kMinPaperShare = 0.5;
constexpr int kDarkGrey = 150;
constexpr double kMinInkShare = 0.002;
// The darkest pixels that are ink rather than a stray speck, as a share of the picture.
constexpr double kInkPercentile = 0.001;
// A pen lift of a few pixels at the 1024-pixel size the builder works at: narrower gaps the
// builder cuts as necks too narrow to tap, wider ones it would not.
constexpr float kReferenceGap = 10.0f;
constexpr float kReferenceSide = 1024.0f;

int Grey(const Rgb& rgb) {
    return (rgb.r + rgb.g + rgb.b) / 3;
}

int Spread(const Rgb& rgb) {
    return std::max({rgb.r, rgb.g, rgb.b}) - std::min({rgb.r, rgb.g, rgb.b});
}

std::array<long, 256> GreyHistogram(const RgbImage& art) {
    std::array<long, 256> histogram{};
    for (const Rgb& rgb : art.Cells()) {
        ++histogram[Grey(rgb)];
    }
    return histogram;
}

// The grey at which `share` of the pixels are darker.
int GreyAtShare(const std::array<long, 256>& histogram, long pixels, double share) {
    long seen = 0;
    for (int g = 0; g < 256; ++g) {
        seen += histogram[g];
        if (static_cast<double>(seen) > share * static_cast<double>(pixels)) {
            return g;
        }
    }
    return 255;
}

// Strokes are what is darker than halfway from the ink to the paper: an anti-aliased edge
// splits where the pen's edge was, whether the pen drew black or grey.
Grid<std::uint8_t> InkMask(const RgbImage& art) {
    const std::array<long, 256> histogram = GreyHistogram(art);
    const long pixels = static_cast<long>(art.Size());
    const int ink = GreyAtShare(histogram, pixels, kInkPercentile);
    const int paper = GreyAtShare(histogram, pixels, 0.5 + kMinPaperShare / 2);
    const int threshold = (ink + paper + 1) / 2;
    Grid<std::uint8_t> mask(art.Width(), art.Height(), 0);
    for (std::size_t i = 0; i < art.Size(); ++i) {
        mask[i] = Grey(art[i]) < threshold ? 1 : 0;
    }
    return mask;
}

// A morphological closing with a disc of half the gap: strokes grown by it and shrunk back,
// so that a gap up to the gap's width stays filled with stroke while everything else keeps its
// shape.
Grid<std::uint8_t> CloseGaps(const Grid<std::uint8_t>& ink, float gap) {
    const float radius = gap / 2;
    const Grid<float> toInk = DistanceTransform::Compute(ink);
    Grid<std::uint8_t> outsideGrown(ink.Width(), ink.Height(), 0);
    for (std::size_t i = 0; i < ink.Size(); ++i) {
        outsideGrown[i] = toInk[i] > radius ? 1 : 0;
    }
    const Grid<float> toOutside = DistanceTransform::Compute(outsideGrown);
    Grid<std::uint8_t> closed(ink.Width(), ink.Height(), 0);
    for (std::size_t i = 0; i < ink.Size(); ++i) {
        closed[i] = ink[i] || toOutside[i] > radius ? 1 : 0;
    }
    return closed;
}

// Each pixel that closing filled over paper, given back to the area nearest to it along the
// paper; -1 where no area reaches (a speck or strip closing filled whole).
Grid<std::int32_t> NearestAreas(const Grid<std::uint8_t>& ink, const Grid<std::uint8_t>& closed) {
    ClassMap areas(closed.Width(), closed.Height(), 0);
    for (std::size_t i = 0; i < closed.Size(); ++i) {
        areas[i] = closed[i] ? kLineClass : 0;
    }
    const ComponentMap components = ComponentMap::Label(areas);
    Grid<std::int32_t> owner(closed.Width(), closed.Height(), -1);
    std::vector<std::int32_t> queue;
    for (std::size_t i = 0; i < closed.Size(); ++i) {
        if (!closed[i]) {
            owner[i] = components.Labels()[i];
            queue.push_back(static_cast<std::int32_t>(i));
        }
    }
    const int width = closed.Width();
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const std::int32_t i = queue[head];
        const int x = i % width;
        const int y = i / width;
        const std::pair<int, int> next[] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (const auto& [nx, ny] : next) {
            const std::int32_t j = ny * width + nx;
            if (owner.Contains(nx, ny) && owner[j] < 0 && !ink[j]) {
                owner[j] = owner[i];
                queue.push_back(j);
            }
        }
    }
    return owner;
}

// Closing fills more than gaps: the tip of every narrow wedge of paper where two strokes meet
// comes out as a blot of ink. Of what it filled, only the bridges are kept, where the paper
// given back to two areas would meet, up to half a gap either side; the rest is paper again.
Grid<std::uint8_t> KeepBridges(const Grid<std::uint8_t>& ink, const Grid<std::uint8_t>& closed,
                               float gap) {
    const Grid<std::int32_t> owner = NearestAreas(ink, closed);
    const int width = closed.Width();
    const auto filled = [&](std::int32_t i) { return closed[i] && !ink[i] && owner[i] >= 0; };
    Grid<std::int32_t> steps(closed.Width(), closed.Height(), -1);
    std::vector<std::int32_t> queue;
    for (int y = 0; y < closed.Height(); ++y) {
        for (int x = 0; x < width; ++x) {
            const std::int32_t i = y * width + x;
            const std::pair<int, int> next[] = {{x + 1, y}, {x, y + 1}};
            for (const auto& [nx, ny] : next) {
                const std::int32_t j = ny * width + nx;
                if (owner.Contains(nx, ny) && owner[i] >= 0 && owner[j] >= 0 &&
                    owner[i] != owner[j] && (filled(i) || filled(j))) {
                    for (const std::int32_t k : {i, j}) {
                        if (filled(k) && steps[k] < 0) {
                            steps[k] = 0;
                            queue.push_back(k);
                        }
                    }
                }
            }
        }
    }
    const auto reach = static_cast<int>(gap / 2);
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const std::int32_t i = queue[head];
        const int x = i % width;
        const int y = i / width;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const std::int32_t j = (y + dy) * width + x + dx;
                if (owner.Contains(x + dx, y + dy) && filled(j) && steps[j] < 0 &&
                    steps[i] < reach) {
                    steps[j] = steps[i] + 1;
                    queue.push_back(j);
                }
            }
        }
    }
    Grid<std::uint8_t> lines(closed.Width(), closed.Height(), 0);
    for (std::size_t i = 0; i < closed.Size(); ++i) {
        lines[i] = ink[i] || (closed[i] && (owner[i] < 0 || steps[i] >= 0)) ? 1 : 0;
    }
    return lines;
}

// Areas are neighbours where they face each other across a stroke: each area grows into the
// strokes around it, up to `reach` pixels, and two areas whose growths meet are neighbours.
std::vector<std::vector<int>> Neighbours(const Grid<std::int32_t>& areaOf, int areas, int reach) {
    Grid<std::int32_t> owner = areaOf;
    Grid<std::int32_t> steps(areaOf.Width(), areaOf.Height(), 0);
    std::vector<std::int32_t> queue;
    for (std::size_t i = 0; i < owner.Size(); ++i) {
        if (owner[i] >= 0) {
            queue.push_back(static_cast<std::int32_t>(i));
        }
    }
    std::vector<std::vector<bool>> meet(areas, std::vector<bool>(areas, false));
    const int width = owner.Width();
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const std::int32_t i = queue[head];
        const int x = i % width;
        const int y = i / width;
        const std::pair<int, int> next[] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (const auto& [nx, ny] : next) {
            if (!owner.Contains(nx, ny)) {
                continue;
            }
            const std::int32_t j = ny * width + nx;
            if (owner[j] < 0 && steps[i] < reach) {
                owner[j] = owner[i];
                steps[j] = steps[i] + 1;
                queue.push_back(j);
            } else if (owner[j] >= 0 && owner[j] != owner[i]) {
                meet[owner[i]][owner[j]] = true;
                meet[owner[j]][owner[i]] = true;
            }
        }
    }
    std::vector<std::vector<int>> neighbours(areas);
    for (int a = 0; a < areas; ++a) {
        for (int b = 0; b < areas; ++b) {
            if (meet[a][b]) {
                neighbours[a].push_back(b);
            }
        }
    }
    return neighbours;
}

// A colouring of the areas in which neighbours get different suggestions: the largest areas
// choose first, each the suggestion used least so far among those its neighbours do not have
// (so every suggestion is used once there are enough areas), or, when its neighbours have them
// all, the one fewest of them have.
std::vector<int> SuggestionsFor(const std::vector<int>& sizes,
                                const std::vector<std::vector<int>>& neighbours, int colors) {
    std::vector<int> order(sizes.size());
    for (std::size_t a = 0; a < order.size(); ++a) {
        order[a] = static_cast<int>(a);
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return sizes[a] > sizes[b]; });
    std::vector<int> suggestion(sizes.size(), -1);
    std::vector<int> uses(colors, 0);
    for (const int area : order) {
        std::vector<int> taken(colors, 0);
        for (const int other : neighbours[area]) {
            if (suggestion[other] >= 0) {
                ++taken[suggestion[other]];
            }
        }
        int best = 0;
        for (int c = 1; c < colors; ++c) {
            if (std::pair(taken[c], uses[c]) < std::pair(taken[best], uses[best])) {
                best = c;
            }
        }
        suggestion[area] = best;
        ++uses[best];
    }
    return suggestion;
}

// How deep an area must be to become a region: the builder keeps a region a pixel and a half
// deeper than a tap and its number need, for the smoothing of its outline and the gap to its
// neighbours.
double MinAreaDepth(int width, int height) {
    constexpr double kRegionMargin = 1.5;
    return std::max(QualityGate::MinTapDepth(width, height), QualityGate::MinNumberDepth()) +
           kRegionMargin;
}

// The areas between the strokes large and deep enough to be regions.
std::vector<bool> KeptAreas(const ComponentMap& components, const Grid<std::uint8_t>& lines,
                            int minArea, double minDepth) {
    const Grid<float> toLine = DistanceTransform::Compute(lines);
    std::vector<float> deepest(components.Components().size(), 0.0f);
    for (std::size_t i = 0; i < toLine.Size(); ++i) {
        float& d = deepest[components.Labels()[i]];
        d = std::max(d, toLine[i]);
    }
    std::vector<bool> kept(deepest.size(), false);
    for (std::size_t c = 0; c < kept.size(); ++c) {
        const ComponentMap::Component& component = components.Components()[c];
        kept[c] = component.pixelClass != kLineClass && component.area >= minArea &&
                  deepest[c] >= minDepth;
    }
    return kept;
}

// The components each component touches.
std::vector<std::set<int>> Touching(const ComponentMap& components) {
    const Grid<std::int32_t>& labels = components.Labels();
    std::vector<std::set<int>> touching(components.Components().size());
    for (int y = 0; y < labels.Height(); ++y) {
        for (int x = 0; x < labels.Width(); ++x) {
            const std::pair<int, int> next[] = {{x + 1, y}, {x, y + 1}};
            for (const auto& [nx, ny] : next) {
                if (labels.Contains(nx, ny) && labels.At(nx, ny) != labels.At(x, y)) {
                    touching[labels.At(x, y)].insert(labels.At(nx, ny));
                    touching[labels.At(nx, ny)].insert(labels.At(x, y));
                }
            }
        }
    }
    return touching;
}

// A small closed shape drawn on its own inside an area, too small to be a region (a knob, a
// pebble), is left out of the picture: shape and stroke join the area around it. Filled in as
// line, it would be a blot no one can colour. For each component, the kept area such a speck
// and its stroke join, or -1.
std::vector<int> SpeckHosts(const ComponentMap& components, const std::vector<bool>& kept) {
    const std::vector<std::set<int>> touching = Touching(components);
    std::vector<int> hosts(kept.size(), -1);
    for (std::size_t c = 0; c < kept.size(); ++c) {
        if (kept[c] || components.Components()[c].pixelClass == kLineClass ||
            touching[c].size() != 1) {
            continue;
        }
        const int stroke = *touching[c].begin();
        const std::set<int>& around = touching[stroke];
        if (around.size() != 2) {
            continue;
        }
        const int host =
            *around.begin() == static_cast<int>(c) ? *around.rbegin() : *around.begin();
        if (kept[host]) {
            hosts[c] = host;
            hosts[stroke] = host;
        }
    }
    return hosts;
}

}  // namespace

bool ColoringPage::IsColoringPage(const RgbImage& art) {
    if (art.Empty()) {
        return false;
    }
    long grey = 0;
    long paper = 0;
    long ink = 0;
    for (const Rgb& rgb : art.Cells()) {
        grey += Spread(rgb) <= kGreySpread;
        paper += Grey(rgb) >= kLightGrey;
        ink += Grey(rgb) < kDarkGrey;
    }
    const auto pixels = static_cast<double>(art.Size());
    return grey >= kMinGreyShare * pixels && paper >= kMinPaperShare * pixels &&
           ink >= kMinInkShare * pixels && LineArtFinder::LooksDrawn(art);
}

ColoringPage::Analysis ColoringPage::Classify(const RgbImage& art, int colors, int minArea) {
    const Grid<std::uint8_t> ink = InkMask(art);
    const float gap = MaxGap(art.Width(), art.Height());
    const Grid<std::uint8_t> lines = KeepBridges(ink, CloseGaps(ink, gap), gap);
    ClassMap areas(art.Width(), art.Height(), 0);
    for (std::size_t i = 0; i < lines.Size(); ++i) {
        areas[i] = lines[i] ? kLineClass : 0;
    }
    const ComponentMap components = ComponentMap::Label(areas);
    const std::vector<bool> kept =
        KeptAreas(components, lines, minArea, MinAreaDepth(art.Width(), art.Height()));
    const std::vector<int> hosts = SpeckHosts(components, kept);
    Grid<std::int32_t> areaOf(art.Width(), art.Height(), -1);
    std::vector<int> areaOfComponent(components.Components().size(), -1);
    std::vector<int> sizes;
    for (std::size_t c = 0; c < kept.size(); ++c) {
        if (kept[c]) {
            areaOfComponent[c] = static_cast<int>(sizes.size());
            sizes.push_back(components.Components()[c].area);
        }
    }
    for (std::size_t c = 0; c < hosts.size(); ++c) {
        const int host = kept[c] ? static_cast<int>(c) : hosts[c];
        if (host >= 0) {
            for (const std::int32_t i : components.PixelsOf(static_cast<int>(c))) {
                areaOf[i] = areaOfComponent[host];
            }
        }
    }
    Analysis analysis;
    analysis.fills = Palette(colors);
    analysis.classified.classes = ClassMap(art.Width(), art.Height(), kLineClass);
    analysis.classified.mismatch = Grid<float>(art.Width(), art.Height(), 0.0f);
    analysis.areas = static_cast<int>(sizes.size());
    const auto reach = static_cast<int>(std::ceil(2 * gap));
    const std::vector<int> suggestion =
        SuggestionsFor(sizes, Neighbours(areaOf, analysis.areas, reach), colors);
    ClassMap& classes = analysis.classified.classes;
    for (std::size_t i = 0; i < areaOf.Size(); ++i) {
        if (areaOf[i] >= 0) {
            classes[i] = static_cast<PixelClass>(suggestion[areaOf[i]]);
        }
    }
    return analysis;
}

std::vector<Rgb> ColoringPage::Palette(int colors) {
    // Soft colours, neither washed out nor loud: what a colouring book's key suggests.
    constexpr std::array<float, 3> kLightness = {82.0f, 70.0f, 58.0f};
    constexpr std::array<float, 2> kChroma = {28.0f, 40.0f};
    constexpr int kHues = 36;
    constexpr float kInGamut = 1.5f;
    std::vector<Lab> candidates;
    for (int h = 0; h < kHues; ++h) {
        const float hue = static_cast<float>(h) * 2.0f * 3.14159265f / kHues;
        for (const float l : kLightness) {
            for (const float c : kChroma) {
                const Lab wanted{l, c * std::cos(hue), c * std::sin(hue)};
                const Lab made = Lab::FromRgb(wanted.ToRgb());
                if (made.Distance(wanted) <= kInGamut) {
                    candidates.push_back(made);
                }
            }
        }
    }
    // Each next colour is the candidate farthest from those chosen: the suggestions spread over
    // the soft colours as evenly as their number allows. The first is a warm yellow.
    std::vector<Lab> chosen = {Lab::FromRgb({250, 214, 120})};
    std::vector<float> nearest(candidates.size(), std::numeric_limits<float>::max());
    while (static_cast<int>(chosen.size()) < colors) {
        std::size_t best = 0;
        for (std::size_t k = 0; k < candidates.size(); ++k) {
            nearest[k] = std::min(nearest[k], candidates[k].DeltaE2000(chosen.back()));
            if (nearest[k] > nearest[best]) {
                best = k;
            }
        }
        chosen.push_back(candidates[best]);
        nearest[best] = 0;
    }
    std::vector<Rgb> palette;
    for (const Lab& lab : chosen) {
        palette.push_back(lab.ToRgb());
    }
    return palette;
}

float ColoringPage::MaxGap(int width, int height) {
    return std::max(3.0f,
                    kReferenceGap * static_cast<float>(std::max(width, height)) / kReferenceSide);
}

}  // namespace tessera
