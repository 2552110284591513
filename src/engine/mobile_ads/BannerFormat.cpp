/*
 * Works out banner heights in density-independent units and turns them into whole pixels. The
 * screen height is first converted to units, because the adaptive format depends on it.
 */
#include "engine/mobile_ads/BannerFormat.h"

#include <cmath>

namespace tessera {

namespace {
constexpr float kUnitsPerInch = 160.0f;
// An adaptive banner grows on tall screens, as phone banners do.
constexpr float kTallScreenUnits = 720.0f;
}  // namespace

float BannerHeightUnits(BannerFormat format, float screenHeightUnits) {
    switch (format) {
        case BannerFormat::MediumRectangle:
            return 250.0f;
        case BannerFormat::FullBanner:
            return 60.0f;
        case BannerFormat::Leaderboard:
            return 90.0f;
        case BannerFormat::Adaptive:
            return screenHeightUnits > kTallScreenUnits ? 90.0f : 50.0f;
        case BannerFormat::Standard:
            break;
    }
    return 50.0f;
}

float BannerHeightPixels(BannerFormat format, float screenDpi, int screenHeightPixels) {
    // An unknown density counts as 160 dpi, which makes one unit one pixel.
    const float dpi = screenDpi > 0.0f ? screenDpi : kUnitsPerInch;
    const float screenUnits = static_cast<float>(screenHeightPixels) * kUnitsPerInch / dpi;
    // At 320 dpi a 1920 pixel screen is 960 units tall, so an adaptive banner takes 90 units, or
    // 180 pixels.
    return std::round(BannerHeightUnits(format, screenUnits) * dpi / kUnitsPerInch);
}

}  // namespace tessera
