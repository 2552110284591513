#include "core/GameEventManager.h"

namespace tessera {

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
