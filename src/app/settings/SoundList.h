#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sound/SoundInfo.h"

namespace tessera {

// The game's sounds, authored in settings/SoundList: under "soundInfos" one entry per sound with
// "id", "clip" (a resource path), "type" (0 sound effect, 1 music), "playAndLoopOnStart" and
// "clipVolume" (0..1).
class SoundList {
public:
    // What every button plays when it is clicked.
    static constexpr const char* kButtonClick = "button-click";

    static std::vector<SoundInfo> Load();
    // An entry without an id is skipped; one whose clip cannot be loaded stays, silent.
    static std::vector<SoundInfo> Read(const nlohmann::json& json, const std::string& where);
};

}  // namespace tessera
