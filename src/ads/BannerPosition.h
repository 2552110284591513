#pragma once

namespace tessera {

// Where the banner ad sits on the screen.
enum class BannerPosition {
    Top = 0,
    TopLeft = 1,
    TopRight = 2,
    Bottom = 3,
    BottomLeft = 4,
    BottomRight = 5
};

}  // namespace tessera
