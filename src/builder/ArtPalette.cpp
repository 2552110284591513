/*
 * Matches Lab colours to pixel classes by a linear search over the references; a fill is also a
 * reference, and a class may have several.
 */
#include "builder/ArtPalette.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tessera {

// The class is the position among the fills alone, so line or blank references added in between do
// not shift it.
int ArtPalette::AddFill(Rgb rgb) {
    const int index = static_cast<int>(fills_.size());
    fills_.push_back(rgb);
    references_.push_back(Reference{Lab::FromRgb(rgb), static_cast<PixelClass>(index)});
    return index;
}

void ArtPalette::AddReference(Rgb rgb, PixelClass pixelClass) {
    references_.push_back(Reference{Lab::FromRgb(rgb), pixelClass});
}

ArtPalette::Match ArtPalette::Nearest(const Lab& lab) const {
    Match best{kLineClass, std::numeric_limits<float>::max()};
    for (const Reference& reference : references_) {
        const float d = reference.lab.DistanceSquared(lab);
        // Strictly less: on a tie the earlier reference wins.
        if (d < best.distance) {
            best = Match{reference.pixelClass, d};
        }
    }
    best.distance = std::sqrt(best.distance);
    return best;
}

// A class without references gives a huge distance, not an error.
float ArtPalette::DistanceToClass(const Lab& lab, PixelClass pixelClass) const {
    float best = std::numeric_limits<float>::max();
    for (const Reference& reference : references_) {
        if (reference.pixelClass == pixelClass) {
            best = std::min(best, reference.lab.DistanceSquared(lab));
        }
    }
    return std::sqrt(best);
}

}  // namespace tessera
