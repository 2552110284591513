/*
 * Sends level events on the current instance's bus and lists the argument types that go with each
 * event id; while there is no instance, an announcement is dropped without a log line.
 */
#include "core/GameEventManager.h"

namespace tessera {

void GameEventManager::Announce(const std::string& eventId, const EventData& data) {
    if (GameEventManager* events = Instance()) {
        events->SendEvent(eventId, data);
    }
}

EventDataTypes GameEventManager::GetEventDataTypes() const {
    const std::type_index level = typeid(LevelData*);
    return {
        {LevelLoadingEvent, {}},
        {LevelLoadFinishedEvent, {typeid(bool)}},
        {LevelPlayedEvent, {level}},
        {LevelCompletedEvent, {level}},
        {LevelProgressDeletedEvent, {level}},
        {LevelUnlockedEvent, {level}},
    };
}

}  // namespace tessera
