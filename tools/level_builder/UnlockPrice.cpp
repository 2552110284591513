#include "level_builder/UnlockPrice.h"

#include <algorithm>
#include <array>

namespace tessera {

namespace {
constexpr std::array<int, 4> kPrices = {10, 20, 30, 50};
// The first region count of each step after the first, as the difficulty labels part them.
constexpr std::array<int, 3> kStepStarts = {60, 200, 600};
constexpr std::array<const char*, 4> kLabels = {"easy", "medium", "hard", "expert"};

std::size_t RegionStep(int regions) {
    return static_cast<std::size_t>(
        std::upper_bound(kStepStarts.begin(), kStepStarts.end(), regions) - kStepStarts.begin());
}

// An unknown label adds nothing to the count's step.
std::size_t LabelStep(const std::string& difficulty) {
    const auto found = std::find(kLabels.begin(), kLabels.end(), difficulty);
    return found == kLabels.end() ? 0 : static_cast<std::size_t>(found - kLabels.begin());
}
}  // namespace

int UnlockPrice::For(int colorableRegions, const std::string& difficulty) {
    return kPrices[std::max(RegionStep(colorableRegions), LabelStep(difficulty))];
}

}  // namespace tessera
