/*
 * Reduces a palette by CIEDE2000 difference. Refine first retires fills too near white or black,
 * then merges the closest remaining pair until no pair is under the limit. CountPixels can supply
 * its weights, and Apply carries the resulting remap into a class map indexed by the same fills.
 */
#include "builder/PaletteRefiner.h"

#include "builder/Lab.h"
#include "builder/QualityGate.h"

namespace tessera {
namespace {

constexpr float kLimit = QualityGate::kMinColorDifference;

// Starting at the limit means only pairs strictly below it are recorded; first stays -1 when there
// are none.
struct Closest {
    int first = -1;
    int second = -1;
    float difference = kLimit;
};

Closest ClosestStandingPair(const std::vector<Lab>& labs, const std::vector<PixelClass>& remap) {
    Closest closest;
    // A fill stands while it maps to itself; merged, blank and line fills are out of the search.
    auto standing = [&](int i) { return remap[i] == i; };
    for (int i = 0; i < static_cast<int>(labs.size()); ++i) {
        for (int j = i + 1; j < static_cast<int>(labs.size()); ++j) {
            if (!standing(i) || !standing(j)) {
                continue;
            }
            const float d = labs[i].DeltaE2000(labs[j]);
            if (d < closest.difference) {
                closest = Closest{i, j, d};
            }
        }
    }
    return closest;
}

}  // namespace

std::vector<PixelClass> PaletteRefiner::Refine(const std::vector<Rgb>& fills,
                                               const std::vector<long>& pixelCounts) {
    const Lab white = Lab::FromRgb(Rgb{255, 255, 255});
    const Lab black = Lab::FromRgb(Rgb{0, 0, 0});
    std::vector<Lab> labs;
    std::vector<PixelClass> remap;
    for (std::size_t i = 0; i < fills.size(); ++i) {
        labs.push_back(Lab::FromRgb(fills[i]));
        remap.push_back(static_cast<PixelClass>(i));
        if (labs[i].DeltaE2000(white) < kLimit) {
            remap[i] = kBlankClass;
        } else if (labs[i].DeltaE2000(black) < kLimit) {
            remap[i] = kLineClass;
        }
    }
    std::vector<long> counts = pixelCounts;
    // Each round leaves one fewer fill standing, so the loop ends.
    for (Closest pair = ClosestStandingPair(labs, remap); pair.first >= 0;
         pair = ClosestStandingPair(labs, remap)) {
        // On equal counts the lower index stays, as first is always below second.
        const bool firstStays = counts[pair.first] >= counts[pair.second];
        const auto survivor = static_cast<PixelClass>(firstStays ? pair.first : pair.second);
        const auto joining = static_cast<PixelClass>(firstStays ? pair.second : pair.first);
        counts[survivor] += counts[joining];
        // Redirecting every entry keeps the remap flat: if 2 had joined 1 and 1 now joins 0, both
        // end at 0, so Apply needs a single lookup.
        for (PixelClass& target : remap) {
            target = target == joining ? survivor : target;
        }
    }
    return remap;
}

std::vector<long> PaletteRefiner::CountPixels(const ClassMap& classes, std::size_t fillCount) {
    std::vector<long> counts(fillCount, 0);
    for (const PixelClass c : classes.Cells()) {
        if (c >= 0 && static_cast<std::size_t>(c) < fillCount) {
            ++counts[c];
        }
    }
    return counts;
}

void PaletteRefiner::Apply(const std::vector<PixelClass>& remap, ClassMap& classes) {
    for (PixelClass& c : classes.Cells()) {
        // Negative classes and indices beyond the remap stay unchanged.
        if (c >= 0 && static_cast<std::size_t>(c) < remap.size()) {
            c = remap[c];
        }
    }
}

}  // namespace tessera
