#pragma once

#include "builder/ClassifiedArt.h"

namespace tessera {

// Makes every region stand alone before its outline is traced: two fills of different colour
// never touch, not even at a corner, so a thin black gap shows between them, and no region meets
// itself at a single corner. Traced outlines are then simple loops that can be smoothed by up to
// half a pixel without one region's triangles reaching into another's.
class RegionSeparator {
public:
    static void Separate(ClassifiedArt& art);

private:
    static void OpenGaps(ClassifiedArt& art);
    static void RemovePinches(ClassifiedArt& art);
};

}  // namespace tessera
