/*
 * Turns the player's choices into build options, with the smallest region scaled to the picture's
 * size.
 */
#include "create/OwnPictureDetail.h"

#include <algorithm>

namespace tessera {
namespace {

// At the 1024-pixel size: about a fingertip at full zoom for Small, a thumb for Large.
constexpr int kReferenceSide = 1024;
constexpr int kSmallArea = 120;
constexpr int kMediumArea = 260;
constexpr int kLargeArea = 600;

int ReferenceArea(OwnPictureDetail::RegionSize size) {
    switch (size) {
        case OwnPictureDetail::RegionSize::Small:
            return kSmallArea;
        case OwnPictureDetail::RegionSize::Large:
            return kLargeArea;
        case OwnPictureDetail::RegionSize::Medium:
            break;
    }
    return kMediumArea;
}

}  // namespace

int OwnPictureDetail::MinRegionArea(int longSide) const {
    // Areas grow with the square of the side: at 512 the scale is 0.5, so Medium's 260 becomes 65.
    // At 256, Small's 120 comes to 7.5, is cut to 7 and then raised to the floor of 8.
    const double scale = static_cast<double>(longSide) / kReferenceSide;
    return std::max(8, static_cast<int>(ReferenceArea(regionSize) * scale * scale));
}

BuildOptions OwnPictureDetail::ToBuildOptions(int longSide) const {
    BuildOptions options;
    options.longSide = longSide;
    options.photoColors = std::clamp(colors, kMinColors, kMaxColors);
    options.minRegionArea = MinRegionArea(longSide);
    options.strokesAreLines = true;
    return options;
}

}  // namespace tessera
