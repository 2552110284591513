#pragma once

#include <vector>

#include "builder/Lab.h"
#include "builder/Rgb.h"

namespace tessera {

// The tints and shades of a fill as an illustrator mixes them: the lit side lighter and a little
// warmer, the shadow side darker and a little cooler and richer, the rim darker still. Each one
// must stay told apart from every colour already in the palette, from white and from black: one
// that passes for a colour of the art on its side of the base takes that colour, one that comes
// too close to anything else is pushed further.
class ShadePalette {
public:
    enum class Tone { Lit, Shadow, Rim };

    // The palette the player sees: only the colours still in use, indexed as the fills are.
    explicit ShadePalette(std::vector<Rgb>& fills, const std::vector<bool>& inUse);

    // The fill index for `tone` of fill `base`: a colour added for it, an existing colour it
    // passes for, or `base` itself when no colour for the tone stands apart.
    int Place(int base, Tone tone);

    static Lab Shade(const Lab& base, Tone tone, float strength);

private:
    // Of the standing colours nearer to `lab` than the gate allows, the nearest, or -1.
    int Clash(const Lab& lab) const;

    std::vector<Rgb>& fills_;
    std::vector<int> standing_;
    std::vector<Lab> labs_;
};

}  // namespace tessera
