#pragma once

#include <functional>
#include <memory>

#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/Vector2.h"
#include "engine/ui/Button.h"

namespace tessera {

// The look of the ads, given by the game so that they wear its theme. Sizes are reference units
// of the canvas, which is laid out at `referenceResolution`.
struct AdCanvasStyle {
    Vector2 referenceResolution{1080, 1920};
    // Above everything else the game draws, its console included.
    int sortingOrder = 2000;

    std::shared_ptr<Font> regularFont;
    std::shared_ptr<Font> boldFont;
    // A white rounded rectangle of the given corner radius, for nine-slicing.
    std::function<std::shared_ptr<Sprite>(int radius)> roundedRect;
    // A white cross, tinted by the close button.
    std::shared_ptr<Sprite> closeIcon;

    Color backdrop = Color::FromBytes(243, 244, 248);
    Color surface = Color::White();
    Color surfaceMuted = Color::FromBytes(235, 237, 242);
    Color divider = Color::FromBytes(225, 228, 235);
    Color accent = Color::FromBytes(92, 124, 250);
    Color onAccent = Color::White();
    Color ink = Color::FromBytes(46, 52, 68);
    Color inkMuted = Color::FromBytes(128, 135, 152);
    ColorBlock pressTint;

    int headingSize = 54;
    int bodySize = 44;
    int captionSize = 34;
    float cardRadius = 28;
    float buttonHeight = 136;
    float closeButtonSize = 128;
    float iconSize = 56;
    float margin = 40;
};

}  // namespace tessera
