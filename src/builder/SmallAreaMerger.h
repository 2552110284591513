#pragma once

#include "builder/PixelClass.h"

namespace tessera {

// Removes areas too small to ask a player to tap: a small or narrow fill joins the neighbouring
// fill it touches most (or the lines when it touches none), and a small fleck of line inside a
// single fill is painted over by that fill.
class SmallAreaMerger {
public:
    struct Options {
        int minRegionArea = 64;
        int maxLineFleck = 6;
        // A colour fill whose deepest pixel centre lies nearer than this to a pixel of another
        // area is too narrow to tap; 0 judges by area alone.
        double minFillDepth = 0;
    };

    static void Clean(ClassMap& classes, const Options& options);
};

}  // namespace tessera
