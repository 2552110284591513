#pragma once

#include "PixelClass.h"

namespace tessera {

// Removes areas too small to ask a player to tap: a small fill joins the neighbouring fill it
// touches most (or the lines when it touches none), and a small fleck of line inside a single
// fill is painted over by that fill.
class SmallAreaMerger {
public:
    struct Options {
        int minRegionArea = 64;
        int maxLineFleck = 6;
    };

    static void Clean(ClassMap& classes, const Options& options);
};

}  // namespace tessera
