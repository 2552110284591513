#include "core/EventManager.h"

#include "engine/runtime/Log.h"

namespace tessera::detail {

bool CheckEventData(const EventDataTypes& declared, const std::string& eventId,
                    const EventData& data) {
    const auto types = declared.find(eventId);
    if (types == declared.end()) {
        Log::Error(
            "[EventManager] Event Id does not exists in the data types dictionary, eventId: " +
            eventId);
        return false;
    }
    if (data.size() != types->second.size()) {
        Log::Error(
            "[EventManager] Number of data items does not match number of types the event is "
            "expecting, eventId: " +
            eventId);
        return false;
    }
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (std::type_index(data[i].type()) != types->second[i]) {
            Log::Error("[EventManager] Mismatched data type for event, eventId: " + eventId);
            return false;
        }
    }
    return true;
}

void CallEventHandlers(const std::vector<EventHandler>& handlers, const std::string& eventId,
                       const EventData& data) {
    // Walked by index with the length read afresh, so a handler registered by another handler
    // hears this event too. Each handler runs from a copy because registering may move the list.
    for (std::size_t i = 0; i < handlers.size(); ++i) {
        const EventHandler handler = handlers[i];
        if (handler) {
            handler(eventId, data);
        }
    }
}

void DropRemovedHandlers(std::vector<EventHandler>& handlers) {
    std::erase_if(handlers, [](const EventHandler& handler) { return !handler; });
}

}  // namespace tessera::detail
