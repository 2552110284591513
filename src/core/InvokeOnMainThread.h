#pragma once

#include <any>
#include <functional>
#include <mutex>
#include <queue>
#include <vector>

#include "engine/runtime/Component.h"

namespace tessera {

// A queue any thread can put work into; the main thread runs it on its next frame, in the order
// it was queued. The lock is re-entrant and held while the actions run, so an action may queue
// another one, which then runs in the same drain.
class InvokeOnMainThread : public Component {
public:
    using MainThreadAction = std::function<void(const std::vector<std::any>&)>;

    // Main thread only, before the first Action.
    static void CreateInstance();
    static bool HasInstance();
    // Any thread.
    static void Action(MainThreadAction action, std::vector<std::any> arguments);

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    static std::recursive_mutex& QueueLock();
    static InvokeOnMainThread*& Current();

    std::queue<MainThreadAction> actionQueue_;
    std::queue<std::vector<std::any>> argumentQueue_;
};

}  // namespace tessera
