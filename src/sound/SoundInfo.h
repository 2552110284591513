#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "sound/SoundType.h"

namespace tessera {

// One sound of the game, as the scene lists it.
struct SoundInfo {
    std::string id;
    std::shared_ptr<AudioClip> audioClip;
    SoundType type = SoundType::SoundEffect;
    // Started, looping, when the game starts and whenever its type is switched on.
    bool playAndLoopOnStart = false;
    // 0..1.
    float clipVolume = 1;
};

}  // namespace tessera
