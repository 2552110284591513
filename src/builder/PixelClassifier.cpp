/*
 * Turns art pixels into palette classes, with each pixel's distance to its class as the mismatch.
 * The nearest-colour pass looks every distinct colour up once through a cache. The fills pass
 * starts from that result, withdraws the classes of pixels that match too loosely, and lets
 * classes spread into those gaps from the close matches around them.
 */
#include "builder/PixelClassifier.h"

#include <cstdint>
#include <deque>
#include <unordered_map>

namespace tessera {
namespace {

// Both markers live in the class map only while gaps are being filled. They lie below the line and
// blank classes, so one comparison in IsResolved tells them from real classes.
constexpr PixelClass kUnresolved = -100;
constexpr PixelClass kQueued = kUnresolved - 1;

bool IsResolved(PixelClass pixelClass) {
    return pixelClass > kUnresolved;
}

struct CachedPixel {
    Lab lab;
    ArtPalette::Match match;
};

class ColorCache {
public:
    explicit ColorCache(const ArtPalette& palette) : palette_(palette) { cache_.reserve(4096); }

    // The reference stays valid as the cache grows, since unordered_map does not move its elements
    // on rehash.
    const CachedPixel& Get(Rgb rgb) {
        auto [it, inserted] = cache_.try_emplace(rgb.Packed());
        if (inserted) {
            it->second.lab = Lab::FromRgb(rgb);
            it->second.match = palette_.Nearest(it->second.lab);
        }
        return it->second;
    }

private:
    const ArtPalette& palette_;
    std::unordered_map<std::uint32_t, CachedPixel> cache_;
};

// Fills breadth first, so classes advance one ring of pixels at a time from the resolved ones.
// Needs at least one resolved pixel, or the queue starts empty and the markers remain.
void ResolveFromNeighbours(const RgbImage& art, const ArtPalette& palette, ClassifiedArt& out) {
    ClassMap& classes = out.classes;
    std::deque<std::size_t> queue;
    auto enqueueUnresolvedAround = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx;
                const int ny = y + dy;
                if (classes.Contains(nx, ny) && classes.At(nx, ny) == kUnresolved) {
                    // Marking on entry keeps a pixel from being queued twice by different
                    // neighbours.
                    classes.At(nx, ny) = kQueued;
                    queue.push_back(classes.Index(nx, ny));
                }
            }
        }
    };
    for (int y = 0; y < classes.Height(); ++y) {
        for (int x = 0; x < classes.Width(); ++x) {
            if (IsResolved(classes.At(x, y))) {
                enqueueUnresolvedAround(x, y);
            }
        }
    }
    while (!queue.empty()) {
        const std::size_t index = queue.front();
        queue.pop_front();
        const int x = static_cast<int>(index % classes.Width());
        const int y = static_cast<int>(index / classes.Width());
        const Lab lab = Lab::FromRgb(art[index]);
        PixelClass best = kLineClass;
        float bestDistance = -1;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (!classes.Contains(x + dx, y + dy)) {
                    continue;
                }
                const PixelClass candidate = classes.At(x + dx, y + dy);
                if (!IsResolved(candidate)) {
                    continue;
                }
                const float d = palette.DistanceToClass(lab, candidate);
                // A queued pixel has at least one resolved neighbour, the one that queued it, so
                // the negative start value is replaced. On a tie the first neighbour in row order
                // wins.
                if (bestDistance < 0 || d < bestDistance) {
                    bestDistance = d;
                    best = candidate;
                }
            }
        }
        classes[index] = best;
        // Now the distance to the adopted class, which may exceed pureDistance.
        out.mismatch[index] = bestDistance;
        enqueueUnresolvedAround(x, y);
    }
}

}  // namespace

ClassifiedArt PixelClassifier::ClassifyNearest(const RgbImage& art, const ArtPalette& palette) {
    ClassifiedArt out{ClassMap(art.Width(), art.Height()), Grid<float>(art.Width(), art.Height())};
    ColorCache cache(palette);
    for (std::size_t i = 0; i < art.Size(); ++i) {
        const CachedPixel& pixel = cache.Get(art[i]);
        out.classes[i] = pixel.match.pixelClass;
        out.mismatch[i] = pixel.match.distance;
    }
    return out;
}

ClassifiedArt PixelClassifier::ClassifyFills(const RgbImage& art, const ArtPalette& palette,
                                             float pureDistance) {
    ClassifiedArt out = ClassifyNearest(art, palette);
    bool anyResolved = false;
    bool anyUnresolved = false;
    for (std::size_t i = 0; i < art.Size(); ++i) {
        // A mismatch equal to the limit still counts as close.
        if (out.mismatch[i] > pureDistance) {
            out.classes[i] = kUnresolved;
            anyUnresolved = true;
        } else {
            anyResolved = true;
        }
    }
    if (!anyUnresolved) {
        return out;
    }
    // With no close match there is nothing to spread from, and the classes were overwritten above,
    // so the nearest pass runs again.
    if (!anyResolved) {
        return ClassifyNearest(art, palette);
    }
    ResolveFromNeighbours(art, palette, out);
    return out;
}

}  // namespace tessera
