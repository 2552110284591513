#pragma once

#include <set>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/SaveValue.h"

namespace tessera {

// The progress of one level. Shared by reference between the game manager's table and the level
// that cached it; clearing progress clears it in place.
struct LevelSaveData {
    std::set<int> coloredRegions;
    bool isCompleted = false;
    // The fingerprint of the picture the progress was made on; empty in saves of older builds.
    std::string picture;
    // Not saved with the record: set from the game manager's set of unlocked ids.
    bool isUnlocked = false;

    // {"colored_regions": "3;17;42", "is_completed": false, "picture": "<fingerprint>"}, the
    // fingerprint only once known.
    SaveDictionary ToJson() const;
    // Fills a fresh record from its saved form. Pieces of the id list that are not whole
    // numbers, and values of the wrong kind, are skipped, so a damaged entry loses only itself;
    // false when something was skipped.
    bool FromJson(const nlohmann::json& node);

    // Deleting or restarting progress keeps the unlock.
    void ClearProgress() {
        coloredRegions.clear();
        isCompleted = false;
    }
};

}  // namespace tessera
