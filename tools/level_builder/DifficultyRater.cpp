#include "level_builder/DifficultyRater.h"

#include <algorithm>
#include <array>

namespace tessera {
namespace {

constexpr std::array<const char*, 4> kLabels{"easy", "medium", "hard", "expert"};
// Region counts from which each harder label starts.
constexpr std::array<int, 3> kRegionSteps{60, 200, 600};
// A smallest region below this many screen pixels across at the largest zoom is fiddly.
constexpr double kFiddlyDiameter = 36.0;

}  // namespace

std::string DifficultyRater::Rate(int colorableRegions, const QualityGate::Measures& quality) {
    const auto step = static_cast<int>(
        std::upper_bound(kRegionSteps.begin(), kRegionSteps.end(), colorableRegions) -
        kRegionSteps.begin());
    const bool fiddly =
        quality.smallestRegion >= 0 && quality.SmallestTapDiameter() < kFiddlyDiameter;
    return kLabels[std::min(step + (fiddly ? 1 : 0), static_cast<int>(kLabels.size()) - 1)];
}

}  // namespace tessera
