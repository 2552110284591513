#include "builder/KMeansQuantizer.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "builder/SplitMix.h"

namespace tessera {
namespace {

constexpr std::uint64_t kSeed = 0x7e55e7a;

std::vector<Lab> SamplePixels(const RgbImage& photo, int maxSamples) {
    const std::size_t stride = std::max<std::size_t>(1, photo.Size() / maxSamples);
    std::vector<Lab> samples;
    samples.reserve(photo.Size() / stride + 1);
    for (std::size_t i = 0; i < photo.Size(); i += stride) {
        samples.push_back(Lab::FromRgb(photo[i]));
    }
    return samples;
}

int NearestCenter(const std::vector<Lab>& centers, const Lab& lab, float* distance = nullptr) {
    int best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t c = 0; c < centers.size(); ++c) {
        const float d = centers[c].DistanceSquared(lab);
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(c);
        }
    }
    if (distance != nullptr) {
        *distance = bestDistance;
    }
    return best;
}

// k-means++ seeding: each new centre is drawn with probability growing with its distance from
// the centres so far, which spreads them over the colours actually present.
std::vector<Lab> SeedCenters(const std::vector<Lab>& samples, int count) {
    SplitMix random(kSeed);
    std::vector<Lab> centers{samples[random.Below(static_cast<int>(samples.size()))]};
    std::vector<float> distances(samples.size(), std::numeric_limits<float>::max());
    while (static_cast<int>(centers.size()) < count) {
        double total = 0;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            distances[i] = std::min(distances[i], centers.back().DistanceSquared(samples[i]));
            total += distances[i];
        }
        if (total <= 0) {
            break;
        }
        double target = random.Unit() * total;
        std::size_t chosen = 0;
        while (chosen + 1 < samples.size() && target > distances[chosen]) {
            target -= distances[chosen];
            ++chosen;
        }
        centers.push_back(samples[chosen]);
    }
    return centers;
}

void Refine(const std::vector<Lab>& samples, std::vector<Lab>& centers, int iterations) {
    for (int iteration = 0; iteration < iterations; ++iteration) {
        std::vector<double> sums(centers.size() * 3, 0.0);
        std::vector<long> counts(centers.size(), 0);
        for (const Lab& sample : samples) {
            const int c = NearestCenter(centers, sample);
            sums[c * 3] += sample.l;
            sums[c * 3 + 1] += sample.a;
            sums[c * 3 + 2] += sample.b;
            ++counts[c];
        }
        for (std::size_t c = 0; c < centers.size(); ++c) {
            if (counts[c] > 0) {
                const double n = static_cast<double>(counts[c]);
                centers[c] = Lab{static_cast<float>(sums[c * 3] / n),
                                 static_cast<float>(sums[c * 3 + 1] / n),
                                 static_cast<float>(sums[c * 3 + 2] / n)};
            }
        }
    }
}

}  // namespace

ArtPalette KMeansQuantizer::Quantize(const RgbImage& photo, const Options& options) {
    ArtPalette palette;
    if (photo.Empty()) {
        return palette;
    }
    const std::vector<Lab> samples = SamplePixels(photo, options.maxSamples);
    std::vector<Lab> centers = SeedCenters(samples, options.colors);
    Refine(samples, centers, options.iterations);
    for (const Lab& center : centers) {
        const Rgb rgb = center.ToRgb();
        if (options.rules.IsBlank(center)) {
            palette.AddReference(rgb, kBlankClass);
        } else {
            palette.AddFill(rgb);
        }
    }
    return palette;
}

}  // namespace tessera
