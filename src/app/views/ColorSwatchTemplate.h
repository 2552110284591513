#pragma once

#include "ui/ObjectTemplate.h"

namespace tessera {

// The palette's swatch: a round face in the colour with its number, a thin ring around it that
// fills as the colour is done, a ring in the accent colour while it is selected, and a check on
// a white badge once the colour is finished. Holding it shows how many regions are left.
class ColorSwatchTemplate {
public:
    static constexpr float Size = 140;

    static ObjectTemplate Make();
};

}  // namespace tessera
