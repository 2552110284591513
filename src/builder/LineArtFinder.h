#pragma once

#include <vector>

#include "builder/PixelClass.h"
#include "builder/Rgb.h"
#include "builder/RgbImage.h"

namespace tessera {

// Thick dark strokes of line art that reached the builder as pixels (a scanned colouring page, an
// emoji exported to PNG) are the lines between regions, not areas to colour black. Quantising
// gives such strokes a near-black colour of their own; every pixel of that colour that lies in a
// part of the dark area no wider than a stroke becomes a line. Dark areas wider than a stroke (a
// pupil, a black coat) keep their colour.
class LineArtFinder {
public:
    // Drawn art, even scanned or compressed, is flat between its edges; a photograph is textured
    // all over, and its dark areas are shadows and bark to colour, not strokes.
    static bool LooksDrawn(const RgbImage& art);
    // A colour this dark and grey draws strokes.
    static bool IsStrokeColor(const Rgb& rgb);
    // The widest stroke, in pixels, for art of this size.
    static float MaxStrokeWidth(int width, int height);
    // Turns the stroke pixels of `classes` into lines; returns how many there were.
    static long Apply(const std::vector<Rgb>& fills, float maxStrokeWidth, ClassMap& classes);
};

}  // namespace tessera
