#pragma once

#include "builder/Ring.h"

namespace tessera {

// Turns a pixel-edge outline into a smooth polygon with few points. It starts from the middles
// of the pixel edges (which already cut every staircase corner), relaxes them toward their
// neighbours while no point strays more than `maxShift` from where it started, and finally drops
// points that lie within `tolerance` of the line through their neighbours.
class ContourSmoother {
public:
    struct Options {
        int iterations = 8;
        double maxShift = 0.35;
        double tolerance = 0.12;
    };

    static Ring Smooth(const Ring& pixelOutline, const Options& options);

private:
    static Ring Relax(const Ring& points, const Options& options);
    static Ring Simplify(const Ring& points, double tolerance);
};

}  // namespace tessera
