#pragma once

#include <string>
#include <vector>

#include "builder/Level.h"

namespace tessera {

// What a player needs of a shipped picture on the 1080 x 1920 reference screen at the colouring
// screen's largest zoom: colours told apart from each other, from the blank regions' white and
// from the black lines, and every colourable region large enough to tap with its number inside.
class QualityGate {
public:
    // CIEDE2000 difference below which two colours pass for one another.
    static constexpr float kMinColorDifference = 8.0f;
    // Smallest circle a fingertip can hit, in reference screen pixels.
    static constexpr double kMinTapDiameter = 24.0;
    // Numbers are never drawn smaller or larger than these, in picture pixels.
    static constexpr double kMinNumberSize = 10.0;
    static constexpr double kMaxNumberSize = 100.0;

    struct ColorPair {
        int first = -1;
        int second = -1;
        float difference = 0;
    };

    struct Measures {
        // Reference screen pixels per picture pixel at the largest zoom.
        double zoomScale = 0;
        ColorPair closestPair;
        // `first` is the colour, `second` unused.
        ColorPair closestToWhite;
        ColorPair closestToBlack;
        // The colourable region with the smallest inscribed circle, radius in picture pixels.
        int smallestRegion = -1;
        double smallestRadius = 0;
        int regionsTooSmall = 0;
        // The number with the least room: the radius of the circle around its position inside
        // its region, over the radius its square box needs at the size it is drawn.
        int tightestNumber = -1;
        double numberRoom = 0;
        int numbersCramped = 0;

        double SmallestTapDiameter() const { return 2.0 * smallestRadius * zoomScale; }
    };

    static double ZoomScale(int width, int height);
    // Depth, as the builder's distance transform measures it from pixel centres to the nearest
    // line pixel centre, that a region's deepest pixel needs for a tap circle of full size.
    static double MinTapDepth(int width, int height);
    // Depth a number's corner needs so that a number of the smallest drawn size fits.
    static double MinNumberDepth();

    static Measures Measure(const Level& level);
    static std::vector<std::string> Problems(const Measures& measures);
    static std::string Describe(const Measures& measures);
};

}  // namespace tessera
