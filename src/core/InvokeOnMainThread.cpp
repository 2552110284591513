/*
 * Hands work from other threads to the main thread through two parallel queues, one of actions and
 * one of their arguments. Action pushes to both and OnUpdate pops from both under one shared lock,
 * so the two fronts stay a matching pair. CreateInstance has to come first, as Action logs an
 * error and drops the work while there is no instance.
 */
#include "core/InvokeOnMainThread.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Scene.h"

namespace tessera {

std::recursive_mutex& InvokeOnMainThread::QueueLock() {
    static std::recursive_mutex lock;
    return lock;
}

InvokeOnMainThread*& InvokeOnMainThread::Current() {
    static InvokeOnMainThread* instance = nullptr;
    return instance;
}

void InvokeOnMainThread::CreateInstance() {
    std::lock_guard lock(QueueLock());
    if (Current()) {
        return;
    }
    GameObject* host = Scene::Active()->CreateObject("InvokeOnMainThread");
    Current() = host->AddComponent<InvokeOnMainThread>();
}

bool InvokeOnMainThread::HasInstance() {
    std::lock_guard lock(QueueLock());
    return Current() != nullptr;
}

void InvokeOnMainThread::Action(MainThreadAction action, std::vector<std::any> arguments) {
    std::lock_guard lock(QueueLock());
    InvokeOnMainThread* instance = Current();
    if (!instance) {
        Log::Error(
            "An action for the main thread was queued before the dispatcher exists; dropped");
        return;
    }
    instance->actionQueue_.push(std::move(action));
    instance->argumentQueue_.push(std::move(arguments));
}

void InvokeOnMainThread::OnUpdate() {
    std::lock_guard lock(QueueLock());
    while (!actionQueue_.empty()) {
        // Both entries are moved out and popped before the call, so an action that queues another
        // one, or throws, leaves the queues paired.
        MainThreadAction action = std::move(actionQueue_.front());
        std::vector<std::any> arguments = std::move(argumentQueue_.front());
        actionQueue_.pop();
        argumentQueue_.pop();
        action(arguments);
    }
}

void InvokeOnMainThread::OnDestroy() {
    std::lock_guard lock(QueueLock());
    if (Current() == this) {
        Current() = nullptr;
    }
}

}  // namespace tessera
