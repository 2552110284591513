#pragma once

namespace tessera {

// The ad networks' standard banner sizes.
enum class BannerSize {
    Banner = 0,
    MediumRectangle = 1,
    IABBanner = 2,
    Leaderboard = 3,
    SmartBanner = 4
};

}  // namespace tessera
