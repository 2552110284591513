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

// The centre as the palette will hold it, rounded to a displayable colour.
Lab Rounded(const Lab& lab) {
    return Lab::FromRgb(lab.ToRgb());
}

// A centre that would pass for the lines' black or the paper's white is lightened or darkened
// just enough to stay a colour to paint: a dark coat or a shadow is still part of the picture.
Lab AwayFromInkAndPaper(Lab lab, float minDifference) {
    constexpr float kStep = 0.5f;
    const Lab black = Lab::FromRgb(Rgb{0, 0, 0});
    const Lab white = Lab::FromRgb(Rgb{255, 255, 255});
    while (lab.l < 100.0f && Rounded(lab).DeltaE2000(black) < minDifference) {
        lab.l += kStep;
    }
    while (lab.l > 0.0f && Rounded(lab).DeltaE2000(white) < minDifference) {
        lab.l -= kStep;
    }
    return lab;
}

struct Pair {
    int first = -1;
    int second = -1;
    float difference = 0;
};

Pair ClosestPair(const std::vector<Lab>& centers) {
    Pair closest;
    for (std::size_t i = 0; i < centers.size(); ++i) {
        for (std::size_t j = i + 1; j < centers.size(); ++j) {
            const float d = Rounded(centers[i]).DeltaE2000(Rounded(centers[j]));
            if (closest.first < 0 || d < closest.difference) {
                closest = {static_cast<int>(i), static_cast<int>(j), d};
            }
        }
    }
    return closest;
}

// The sample whose colour differs most from every centre: the colour the palette misses most.
// Perceptual differences are costly, so a share of the samples stands in for all of them.
struct Missing {
    Lab lab;
    float difference = 0;
};

Missing MostMissing(const std::vector<Lab>& samples, const std::vector<Lab>& centers) {
    constexpr std::size_t kStride = 7;
    std::vector<Lab> rounded;
    for (const Lab& center : centers) {
        rounded.push_back(Rounded(center));
    }
    Missing missing;
    for (std::size_t i = 0; i < samples.size(); i += kStride) {
        // The difference from the centre nearest in plain distance bounds the smallest one: a
        // sample that is already that close to a centre cannot be the one missed most.
        float nearest = samples[i].DeltaE2000(rounded[NearestCenter(rounded, samples[i])]);
        if (nearest <= missing.difference) {
            continue;
        }
        for (const Lab& center : rounded) {
            nearest = std::min(nearest, samples[i].DeltaE2000(center));
        }
        if (nearest > missing.difference) {
            missing = {samples[i], nearest};
        }
    }
    return missing;
}

// Lookalike centres would be merged into one colour later, leaving fewer than were asked for,
// and a small colour that stands out (an eye, a red light) is outweighed by the large areas: while
// either holds, one of the two closest centres moves to the colour the palette misses most and
// k-means settles again. Once every colour the photo has is near a centre, lookalikes are dropped
// instead, so a photo with fewer distinct colours gets fewer.
void Separate(const std::vector<Lab>& samples, std::vector<Lab>& centers,
              const KMeansQuantizer::Options& options) {
    constexpr int kSettleIterations = 3;
    constexpr float kStandsOut = 20.0f;
    const int rounds = 2 * options.colors;
    for (int round = 0;; ++round) {
        for (Lab& center : centers) {
            if (!options.keepInkAndPaper) {
                center = AwayFromInkAndPaper(center, options.minDifference);
            }
        }
        const Pair pair = ClosestPair(centers);
        if (pair.first < 0) {
            return;
        }
        if (pair.difference >= options.minDifference &&
            (round >= rounds ||
             MostMissing(samples, centers).difference <= std::max(pair.difference, kStandsOut))) {
            return;
        }
        centers.erase(centers.begin() + pair.second);
        const Missing missing = MostMissing(samples, centers);
        if (round < rounds && missing.difference >= options.minDifference) {
            centers.push_back(missing.lab);
            Refine(samples, centers, kSettleIterations);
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
    Separate(samples, centers, options);
    for (const Lab& center : centers) {
        palette.AddFill(center.ToRgb());
    }
    return palette;
}

}  // namespace tessera
