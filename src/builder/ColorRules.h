#pragma once

#include "builder/Lab.h"

namespace tessera {

// Where the dark end of the art stops being a colour the player paints and becomes a line,
// and where the light end becomes paper.
struct ColorRules {
    float lineLightness = 16.0f;
    float lineChroma = 14.0f;
    float blankLightness = 94.0f;
    float blankChroma = 6.0f;

    bool IsLine(const Lab& lab) const { return lab.l < lineLightness && lab.Chroma() < lineChroma; }
    bool IsBlank(const Lab& lab) const {
        return lab.l > blankLightness && lab.Chroma() < blankChroma;
    }
};

}  // namespace tessera
