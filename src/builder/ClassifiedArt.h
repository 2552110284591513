#pragma once

#include "builder/Grid.h"
#include "builder/PixelClass.h"

namespace tessera {

// The art seen as classes, with how far each pixel's own colour is from its class colour:
// anti-aliased edge pixels are far, and are the first to give way when regions are separated.
struct ClassifiedArt {
    ClassMap classes;
    Grid<float> mismatch;
};

}  // namespace tessera
