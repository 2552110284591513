#pragma once

#include <any>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/SingletonComponent.h"
#include "engine/runtime/Callback.h"

namespace tessera {

using EventData = std::vector<std::any>;
using EventHandler = Delegate<void(const std::string&, const EventData&)>;
// Per event id, the exact run-time type of every payload element, in order.
using EventDataTypes = std::unordered_map<std::string, std::vector<std::type_index>>;

namespace detail {
bool CheckEventData(const EventDataTypes& declared, const std::string& eventId,
                    const EventData& data);
void CallEventHandlers(const std::vector<EventHandler>& handlers, const std::string& eventId,
                       const EventData& data);
}  // namespace detail

// An event bus: handlers per event id, payloads checked against the concrete bus's declaration
// before delivery. Events sent before the bus's first frame wait for that frame, so screens that
// register during start-up in any order all hear them.
template <class T>
class EventManager : public SingletonComponent<T> {
public:
    void RegisterEventHandler(const std::string& eventId, EventHandler handler);
    // Removes the first registration equal to the handler.
    void UnRegisterEventHandler(const std::string& eventId, const EventHandler& handler);
    void SendEvent(const std::string& eventId, const EventData& data);

protected:
    void OnCreate() override;
    void OnUpdate() override;
    virtual EventDataTypes GetEventDataTypes() const = 0;

private:
    struct QueuedEvent {
        std::string eventId;
        EventData data;
    };

    bool CheckEventData(const std::string& eventId, const EventData& data) const {
        return detail::CheckEventData(eventDataTypes_, eventId, data);
    }

    EventDataTypes eventDataTypes_;
    std::unordered_map<std::string, std::vector<EventHandler>> eventHandlers_;
    std::vector<QueuedEvent> queuedEvents_;
    bool isReady_ = false;
};

template <class T>
void EventManager<T>::OnCreate() {
    SingletonComponent<T>::OnCreate();
    eventDataTypes_ = GetEventDataTypes();
}

template <class T>
void EventManager<T>::RegisterEventHandler(const std::string& eventId, EventHandler handler) {
    eventHandlers_[eventId].push_back(std::move(handler));
}

template <class T>
void EventManager<T>::UnRegisterEventHandler(const std::string& eventId,
                                             const EventHandler& handler) {
    const auto list = eventHandlers_.find(eventId);
    if (list == eventHandlers_.end()) {
        return;
    }
    auto& handlers = list->second;
    for (auto it = handlers.begin(); it != handlers.end(); ++it) {
        if (*it == handler) {
            handlers.erase(it);
            return;
        }
    }
}

template <class T>
void EventManager<T>::SendEvent(const std::string& eventId, const EventData& data) {
    const auto list = eventHandlers_.find(eventId);
    if (list == eventHandlers_.end() || !CheckEventData(eventId, data)) {
        return;
    }
    if (!isReady_) {
        queuedEvents_.push_back({eventId, data});
        return;
    }
    detail::CallEventHandlers(list->second, eventId, data);
}

template <class T>
void EventManager<T>::OnUpdate() {
    if (isReady_) {
        return;
    }
    isReady_ = true;
    const std::vector<QueuedEvent> queued = std::exchange(queuedEvents_, {});
    for (const QueuedEvent& event : queued) {
        SendEvent(event.eventId, event.data);
    }
}

}  // namespace tessera
