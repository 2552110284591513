#pragma once

#include <vector>

#include "builder/ClassifiedArt.h"
#include "builder/Rgb.h"
#include "builder/RgbImage.h"

namespace tessera {

// A colouring page: dark strokes on light paper in greys only (a pen drawing, a scan, black lines
// exported anti-aliased or not). Its only fill is the paper, so there is no colour to match: the
// strokes become the lines, each area they enclose a region of its own, and the areas get
// suggested colours that the player is free to ignore. Gaps in an outline are closed, so that an
// area does not spill into the next through a pen lift: up to MaxGap wide in thick strokes, a few
// pixels less in hairlines (6 of 10 in strokes 4 pixels wide).
class ColoringPage {
public:
    struct Analysis {
        ClassifiedArt classified;
        std::vector<Rgb> fills;
        // The areas between the strokes that became regions.
        int areas = 0;
    };

    static bool IsColoringPage(const RgbImage& art);
    // Areas smaller than `minArea` become part of the lines around them.
    static Analysis Classify(const RgbImage& art, int colors, int minArea);
    // `colors` suggestions that differ from each other by a CIEDE2000 of 8 and more, none near
    // white or black.
    static std::vector<Rgb> Palette(int colors);
    // The widest gap in an outline of thick strokes that is closed, in pixels, for art of this
    // size.
    static float MaxGap(int width, int height);
};

}  // namespace tessera
