#pragma once

#include <any>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/SingletonComponent.h"
#include "engine/runtime/Callback.h"
#include "engine/runtime/Subscription.h"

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
void DropRemovedHandlers(std::vector<EventHandler>& handlers);
}  // namespace detail

// An event bus: handlers per event id, payloads checked against the concrete bus's declaration
// before delivery. Events sent before the bus's first frame wait for that frame, so screens that
// register during start-up in any order all hear them.
template <class T>
class EventManager : public SingletonComponent<T> {
public:
    void RegisterEventHandler(const std::string& eventId, EventHandler handler);
    // Removes the first registration equal to the handler; false when there was none.
    bool UnRegisterEventHandler(const std::string& eventId, const EventHandler& handler);
    // Registers the handler until the result goes, which unregisters it as above.
    [[nodiscard]] Subscription Subscribe(const std::string& eventId, EventHandler handler);
    // The same for a listener of several events: one subscription per event id and handler.
    [[nodiscard]] std::vector<Subscription> Subscribe(
        const std::vector<std::pair<std::string, EventHandler>>& handlers);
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
    // While events are being delivered, a removed handler is blanked rather than erased, so the
    // walk by index neither skips the handler after it nor runs it later in the walk.
    int deliveries_ = 0;
    bool blanked_ = false;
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
bool EventManager<T>::UnRegisterEventHandler(const std::string& eventId,
                                             const EventHandler& handler) {
    const auto list = eventHandlers_.find(eventId);
    if (list == eventHandlers_.end()) {
        return false;
    }
    auto& handlers = list->second;
    for (auto it = handlers.begin(); it != handlers.end(); ++it) {
        if (*it == handler) {
            if (deliveries_ > 0) {
                *it = EventHandler();
                blanked_ = true;
            } else {
                handlers.erase(it);
            }
            return true;
        }
    }
    return false;
}

template <class T>
Subscription EventManager<T>::Subscribe(const std::string& eventId, EventHandler handler) {
    RegisterEventHandler(eventId, handler);
    return {this->Life().Watch(), [this, eventId, handler = std::move(handler)] {
                return UnRegisterEventHandler(eventId, handler);
            }};
}

template <class T>
std::vector<Subscription> EventManager<T>::Subscribe(
    const std::vector<std::pair<std::string, EventHandler>>& handlers) {
    std::vector<Subscription> subscriptions;
    subscriptions.reserve(handlers.size());
    for (const auto& [eventId, handler] : handlers) {
        subscriptions.push_back(Subscribe(eventId, handler));
    }
    return subscriptions;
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
    ++deliveries_;
    detail::CallEventHandlers(list->second, eventId, data);
    if (--deliveries_ == 0 && std::exchange(blanked_, false)) {
        for (auto& [id, handlers] : eventHandlers_) {
            detail::DropRemovedHandlers(handlers);
        }
    }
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
