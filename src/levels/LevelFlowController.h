#pragma once

#include <string>

#include "engine/runtime/WeakHandle.h"

namespace tessera {

class GameManager;
class LevelData;

// The way from a chosen picture to its play: whether it starts at once or the picture-choice
// popup asks first, what the popup's answer does (continue, restart, delete or unlock), the
// load of the started level, the switch to the game screen and how often a start is followed
// by an interstitial. It knows which level is being played until the game screen is left; the
// game manager it serves keeps the library, the progress and the awards.
class LevelFlowController {
public:
    explicit LevelFlowController(GameManager& game) : game_(game) {}
    LevelFlowController(const LevelFlowController&) = delete;
    LevelFlowController& operator=(const LevelFlowController&) = delete;

    // Both need a level.
    void LevelSelected(LevelData& level);
    void StartLevel(LevelData& level);
    // Leaving the game screen ends the level being played, and its load if one is still due.
    void OnScreenSwitching(const std::string& fromId);

    // The level being played; null when the game screen shows none.
    LevelData* ActiveLevel() const { return activeLevel_; }

    const LifeToken& Life() const { return life_; }

private:
    void OnChoice(LevelData& level, const std::string& action);
    void OnLevelLoadFinished(bool success);
    void CancelPendingLoad();
    void CountLevelStartForAds();

    // Owns this controller.
    GameManager& game_;
    // Not owned: every level lives for the whole run.
    LevelData* activeLevel_ = nullptr;
    bool isLoadPending_ = false;
    int loadRequestId_ = 0;
    // Starts since the last interstitial was shown; counted afresh every run.
    int levelsSinceInterstitial_ = 0;
    LifeToken life_;
};

}  // namespace tessera
