#pragma once

#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"

namespace tessera {

// Delivers one notification to the components of an object that implement its interface.
class ExecuteEvents {
public:
    template <class Handler>
    static bool CanHandle(const GameObject* object) {
        if (!object || !object->ActiveInHierarchy()) {
            return false;
        }
        for (const auto& component : object->Components()) {
            if (dynamic_cast<Handler*>(component.get()) && component->IsActiveAndEnabled()) {
                return true;
            }
        }
        return false;
    }

    // The object itself or its nearest ancestor that handles the notification.
    template <class Handler>
    static GameObject* FindHandler(GameObject* object) {
        for (GameObject* node = object; node; node = node->Parent()) {
            if (CanHandle<Handler>(node)) {
                return node;
            }
        }
        return nullptr;
    }

    // Calls every receiving component of the object; true when there was one.
    template <class Handler, class Call>
    static bool Execute(GameObject* object, Call call) {
        if (!CanHandle<Handler>(object)) {
            return false;
        }
        // A handler may add or remove components; walk a snapshot.
        std::vector<Handler*> receivers;
        for (const auto& component : object->Components()) {
            if (auto* handler = dynamic_cast<Handler*>(component.get());
                handler && component->IsActiveAndEnabled()) {
                receivers.push_back(handler);
            }
        }
        for (Handler* handler : receivers) {
            call(*handler);
        }
        return true;
    }

    // Sends to the nearest handler at or above the object; returns who received it.
    template <class Handler, class Call>
    static GameObject* ExecuteHierarchy(GameObject* object, Call call) {
        GameObject* receiver = FindHandler<Handler>(object);
        if (receiver) {
            Execute<Handler>(receiver, call);
        }
        return receiver;
    }
};

}  // namespace tessera
