#pragma once

#include <string>

#include "core/EventManager.h"

namespace tessera {

class LevelData;

// The game's event bus: what the game manager announces about levels, for the screens.
// LevelLoadFinished carries a bool (whether the level's data arrived); the level events after it
// carry the level as a LevelData*.
class GameEventManager : public EventManager<GameEventManager> {
public:
    static inline const std::string LevelLoadingEvent = "LevelLoading";
    static inline const std::string LevelLoadFinishedEvent = "LevelLoadFinished";
    static inline const std::string LevelPlayedEvent = "LevelPlayed";
    static inline const std::string LevelCompletedEvent = "LevelCompleted";
    static inline const std::string LevelProgressDeletedEvent = "LevelProgressDeleted";
    static inline const std::string LevelUnlockedEvent = "LevelUnlocked";

    // Sends on the scene's bus when there is one; a scene built without it just stays quiet.
    static void Announce(const std::string& eventId, const EventData& data);

protected:
    EventDataTypes GetEventDataTypes() const override;
};

}  // namespace tessera
