#pragma once

#include <string>

#include "levels/LevelFileData.h"

namespace tessera {

// Tells one picture's content from another's under the same id, so that progress made on an
// earlier picture is not applied to a new one: a key over the size, palette and every region's
// colour, bounds, number and outline, as sixteen hex digits.
std::string PictureFingerprint(const LevelFileData& file);

}  // namespace tessera
