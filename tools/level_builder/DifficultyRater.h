#pragma once

#include <string>

#include "builder/QualityGate.h"

namespace tessera {

// How hard a picture is to finish, for the label on its tile: mostly how many regions there are
// to colour, and one step harder when its smallest regions need the deepest zoom to hit.
class DifficultyRater {
public:
    // "easy", "medium", "hard" or "expert".
    static std::string Rate(int colorableRegions, const QualityGate::Measures& quality);
};

}  // namespace tessera
