#pragma once

#include "builder/Rgb.h"

namespace tessera {

// CIELAB (D65): distances in it follow how different two colours look, which is what
// merging fills and quantising photos need.
struct Lab {
    float l = 0;
    float a = 0;
    float b = 0;

    static Lab FromRgb(Rgb rgb);
    Rgb ToRgb() const;
    float Chroma() const;
    float DistanceSquared(const Lab& other) const;
    float Distance(const Lab& other) const;
    // CIEDE2000: how different two colours look side by side, corrected for the blues and the
    // greys where plain distance misjudges; 8 and more is a difference anyone sees at a glance.
    float DeltaE2000(const Lab& other) const;
};

}  // namespace tessera
