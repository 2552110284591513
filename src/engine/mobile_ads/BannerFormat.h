#pragma once

namespace tessera {

// The standard banner shapes the network serves.
enum class BannerFormat { Standard, MediumRectangle, FullBanner, Leaderboard, Adaptive };

// Where on the screen a banner sits.
enum class BannerAnchor { Top, TopLeft, TopRight, Bottom, BottomLeft, BottomRight };

struct BannerLayout {
    BannerFormat format = BannerFormat::Standard;
    BannerAnchor anchor = BannerAnchor::Bottom;
    float heightPixels = 0.0f;
};

// Density-independent height: 160 units make an inch.
float BannerHeightUnits(BannerFormat format, float screenHeightUnits);
float BannerHeightPixels(BannerFormat format, float screenDpi, int screenHeightPixels);

}  // namespace tessera
