#pragma once

#include <vector>

#include "builder/Lab.h"
#include "builder/PixelClass.h"
#include "builder/Rgb.h"

namespace tessera {

// The colours a picture is matched against: its colourable fills plus the reference colours
// that mean "line" or "blank".
class ArtPalette {
public:
    struct Match {
        PixelClass pixelClass = kLineClass;
        float distance = 0;
    };

    int AddFill(Rgb rgb);
    void AddReference(Rgb rgb, PixelClass pixelClass);

    const std::vector<Rgb>& Fills() const { return fills_; }
    Match Nearest(const Lab& lab) const;
    float DistanceToClass(const Lab& lab, PixelClass pixelClass) const;

private:
    struct Reference {
        Lab lab;
        PixelClass pixelClass;
    };

    std::vector<Rgb> fills_;
    std::vector<Reference> references_;
};

}  // namespace tessera
