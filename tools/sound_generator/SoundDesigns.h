#pragma once

#include <string>
#include <vector>

#include "engine/audio/PcmSound.h"

namespace tessera::sound_generator {

struct Design {
    // The file's base name under the sounds folder.
    std::string name;
    PcmSound sound;
};

// Every clip the game ships, synthesised: the same bytes on every run.
std::vector<Design> AllDesigns();

PcmSound RegionColored();
PcmSound LevelCompleted();
PcmSound HintUsed();
PcmSound ButtonClick();
// Calm and 60 s long; its end runs on into its start without a seam.
PcmSound Music();

}  // namespace tessera::sound_generator
