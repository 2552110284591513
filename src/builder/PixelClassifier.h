#pragma once

#include "builder/ArtPalette.h"
#include "builder/ClassifiedArt.h"
#include "builder/RgbImage.h"

namespace tessera {

class PixelClassifier {
public:
    // Every pixel takes its nearest palette class.
    static ClassifiedArt ClassifyNearest(const RgbImage& art, const ArtPalette& palette);

    // Pixels that match a palette colour closely take it; blended edge pixels then take the
    // closest of the classes around them, so an edge between red and yellow never grows a thin
    // orange seam just because orange is in the palette.
    static ClassifiedArt ClassifyFills(const RgbImage& art, const ArtPalette& palette,
                                       float pureDistance);
};

}  // namespace tessera
