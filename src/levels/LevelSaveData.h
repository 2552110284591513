#pragma once

#include <set>

namespace tessera {

// The progress of one level. Shared by reference between the game manager's table and the level
// that cached it; clearing progress clears it in place.
struct LevelSaveData {
    std::set<int> coloredRegions;
    bool isCompleted = false;
    // Not saved with the record: set from the game manager's set of unlocked ids.
    bool isUnlocked = false;

    // Deleting or restarting progress keeps the unlock.
    void ClearProgress() {
        coloredRegions.clear();
        isCompleted = false;
    }
};

}  // namespace tessera
