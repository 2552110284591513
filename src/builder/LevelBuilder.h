#pragma once

#include "builder/BuildMonitor.h"
#include "builder/BuildOptions.h"
#include "builder/Level.h"
#include "builder/PixelClass.h"
#include "builder/RgbImage.h"

namespace tessera {

// Turns art into a level: a palette from the art's fills (or k-means for photographs) with every
// colour told apart from the others, from white and from black, one region per connected area
// of a colour with specks and areas too narrow to tap on the colouring screen cleaned away,
// outlines traced, smoothed and triangulated, and each number at its region's pole of
// inaccessibility.
class LevelBuilder {
public:
    // A class of the expected map whose colour did not survive into the level.
    static constexpr PixelClass kDroppedClass = -3;

    struct Result {
        Level level;
        // What each pixel of the art is, in the level's colour indices (kLineClass,
        // kBlankClass or kDroppedClass otherwise): the reference for fidelity.
        ClassMap expected;
        bool photographic = false;
        int minRegionArea = 0;
        // Regions meshed pixel by pixel because their smoothed outline would not triangulate.
        int steppedRegions = 0;
        // The monitor stopped the build; the level is incomplete.
        bool stopped = false;
    };

    static Result Build(const RgbImage& art, const BuildOptions& options,
                        BuildMonitor* monitor = nullptr);
    // The `expected` map of a build of this art with these options, against a level's palette:
    // how a level file is checked against the art it was built from.
    static ClassMap ExpectedFromArt(const RgbImage& art, const BuildOptions& options,
                                    const Level& level);
};

}  // namespace tessera
