#pragma once

#include <vector>

#include "builder/PixelClass.h"
#include "builder/Rgb.h"
#include "builder/RgbImage.h"

namespace tessera {

// Cuts the large flat fills of drawn art into tonal bands, as an illustrator shades a clip-art
// shape: lit on the side facing a light at the top left, the body, the side turned away in
// shadow and a darker rim along its far edge. The shape is read as a dome rising from its outline
// by its distance to the edge, so the bands follow the outline; a shape whose art is drawn with a
// gradient is shaded where its art is light and dark instead. Each band becomes a fill of its
// own whose colour ShadePalette mixes from the shape's; a band too narrow to tap joins its
// neighbour inside the same shape, and shapes too small to hold bands stay flat.
class TonalShader {
public:
    struct Options {
        // A band whose deepest pixel centre lies nearer than this to another area is too narrow.
        double minBandDepth = 10.0;
        int minBandArea = 64;
    };

    // Appends the colours it mixes to `fills`; `classes` index `fills` and cover `art`.
    static void Shade(const RgbImage& art, std::vector<Rgb>& fills, ClassMap& classes,
                      const Options& options);
};

}  // namespace tessera
