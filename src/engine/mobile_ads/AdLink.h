#pragma once

#include <atomic>
#include <mutex>
#include <utility>

#include "engine/mobile_ads/AdListeners.h"

namespace tessera {

// The part of an ad that the network's thread may reach. Tasks hold it weakly and the ad closes
// it when destroyed, so an answer that arrives after the ad is gone reaches no one. A listener
// already running when the ad closes finishes; none starts afterwards.
class AdLink {
public:
    void Listen(AdListeners listeners) {
        const std::lock_guard lock(mutex_);
        listeners_ = std::move(listeners);
    }

    void Close() {
        const std::lock_guard lock(mutex_);
        closed_ = true;
        listeners_ = {};
    }

    template <class Listener, class... Args>
    void Deliver(Listener AdListeners::*member, const Args&... args) {
        Listener listener;
        {
            const std::lock_guard lock(mutex_);
            if (closed_) {
                return;
            }
            listener = listeners_.*member;
        }
        // Called unlocked, so a listener may replace the listeners or close the ad.
        if (listener) {
            listener(args...);
        }
    }

    // A loaded ad waiting to be shown; set by the network's thread, taken by the main thread.
    void SetReady(bool ready) { ready_ = ready; }
    bool Ready() const { return ready_; }
    bool TakeReady() { return ready_.exchange(false); }

private:
    std::mutex mutex_;
    AdListeners listeners_;
    bool closed_ = false;
    std::atomic<bool> ready_{false};
};

}  // namespace tessera
