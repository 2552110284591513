#pragma once

#include <memory>
#include <optional>

#include "engine/render/Font.h"
#include "engine/runtime/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace tessera {

// How a piece of text looks: face, size in reference pixels, colour and where it sits.
struct TextStyle {
    std::shared_ptr<Font> font;
    int size = 40;
    Color color = Color::Black();
    TextAnchor alignment = TextAnchor::MiddleCenter;
};

// How a button looks: its surface, its label and icon colour, corner radius and label size.
struct ButtonStyle {
    Color fill = Color::White();
    Color content = Color::Black();
    float radius = 0;
    int fontSize = 40;
    bool bold = false;
    // Absent: the icon takes the content colour. White keeps an icon in its own colours (the
    // coin).
    std::optional<Color> iconColor;

    Color IconColor() const { return iconColor.value_or(content); }
};

// The one look of the game: bright and calm, white and soft-grey surfaces, one accent colour,
// rounded corners and a rounded typeface. Every size is in reference pixels of the 1080 x 1920
// layout; the canvas scales them to the window.
class Theme {
public:
    // Surfaces.
    static constexpr Color Background = Color::FromBytes(243, 244, 248);
    static constexpr Color Surface = Color::White();
    static constexpr Color SurfaceMuted = Color::FromBytes(235, 237, 242);
    static constexpr Color Divider = Color::FromBytes(225, 228, 235);
    static constexpr Color Backdrop = Color::FromBytes(28, 32, 44, 115);
    static constexpr Color Shadow = Color::FromBytes(40, 48, 70, 38);

    // The accent: selection, primary actions, the marks of progress.
    static constexpr Color Accent = Color::FromBytes(92, 124, 250);
    static constexpr Color AccentSoft = Color::FromBytes(230, 236, 255);

    // Text and icons.
    static constexpr Color Ink = Color::FromBytes(46, 52, 68);
    static constexpr Color InkMuted = Color::FromBytes(128, 135, 152);
    static constexpr Color OnAccent = Color::White();

    // Coins keep their gold wherever they appear.
    static constexpr Color Coin = Color::FromBytes(246, 185, 59);

    // The difficulty marks of the picture tiles, from calm to demanding.
    static constexpr Color DifficultyEasy = Color::FromBytes(72, 178, 110);
    static constexpr Color DifficultyMedium = Color::FromBytes(240, 170, 40);
    static constexpr Color DifficultyHard = Color::FromBytes(236, 104, 72);
    static constexpr Color DifficultyExpert = Color::FromBytes(140, 96, 220);

    // The picture: blank regions are white, so their numbers and the outlines are dark enough
    // to read on white and on the palest colours.
    static constexpr Color PictureBackground = Color::FromBytes(243, 244, 248);
    static constexpr Color RegionBlank = Color::White();
    static constexpr Color RegionNumber = Color::FromBytes(108, 114, 130);
    static constexpr Color RegionBorder = Color::FromBytes(70, 76, 92);

    // Type sizes.
    static constexpr int TitleSize = 64;
    static constexpr int HeadingSize = 54;
    static constexpr int BodySize = 44;
    static constexpr int LabelSize = 40;
    static constexpr int CaptionSize = 34;

    // Spacing steps.
    static constexpr float SpaceXS = 8;
    static constexpr float SpaceS = 16;
    static constexpr float SpaceM = 24;
    static constexpr float SpaceL = 40;
    static constexpr float SpaceXL = 64;

    // Corner radii.
    static constexpr float RadiusS = 16;
    static constexpr float RadiusM = 28;
    static constexpr float RadiusL = 44;

    // Touch targets and bars. Nothing the player taps is smaller than MinTouchTarget.
    static constexpr float MinTouchTarget = 48;
    static constexpr float ButtonHeight = 136;
    static constexpr float IconButtonSize = 128;
    static constexpr float IconSize = 72;
    static constexpr float TopBarHeight = 168;
    static constexpr float NavBarHeight = 184;
    static constexpr float TabBarHeight = 128;

    // Motion: short and easing out.
    static constexpr float DurationFast = 0.15f;
    static constexpr float DurationNormal = 0.25f;
    static constexpr float DurationSlow = 0.35f;

    // Quicksand Medium for body text, Quicksand Bold for titles and buttons.
    static const std::shared_ptr<Font>& RegularFont();
    static const std::shared_ptr<Font>& BoldFont();

    static TextStyle Title();
    static TextStyle Heading();
    static TextStyle Body();
    static TextStyle Label();
    static TextStyle Caption();

    static ButtonStyle PrimaryButton();
    static ButtonStyle SecondaryButton();
    // A round, surface-coloured button around an icon.
    static ButtonStyle IconButton();

    // The button tints for a graphic whose colour carries the look: a pressed button darkens.
    static ColorBlock PressTint();
};

}  // namespace tessera
