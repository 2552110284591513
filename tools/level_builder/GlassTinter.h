#pragma once

#include <cstdint>
#include <vector>

#include "builder/Rgb.h"

namespace tessera {

// Gives each pane of stained glass one of a few shades of its colour, the way old glass varies
// from pane to pane: the shades follow slow waves across the picture with some scatter. Every
// shade stays clearly apart from the others, from white, from black and from the art's other
// colours, so each is a colour of its own on the palette.
class GlassTinter {
public:
    struct Pane {
        int fill = 0;
        double x = 0;
        double y = 0;
    };

    GlassTinter(const std::vector<Rgb>& fills, std::uint64_t seed, int width, int height);

    // The colour of a pane; panes are told apart by `index` for their scatter.
    Rgb Color(const Pane& pane, std::uint64_t index) const;

private:
    struct Shades {
        Rgb darker;
        Rgb base;
        Rgb lighter;
        bool hasDarker = false;
        bool hasLighter = false;
    };

    std::vector<Shades> shades_;
    std::uint64_t seed_;
    double waveX_;
    double waveY_;
    double phaseX_;
    double phaseY_;
};

}  // namespace tessera
