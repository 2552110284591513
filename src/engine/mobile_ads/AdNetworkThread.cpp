/*
 * Runs posted tasks one at a time in order of due time. One mutex guards the queue and flags; Post
 * and the destructor change them, then wake Run, which checks everything afresh after each wait.
 */
#include "engine/mobile_ads/AdNetworkThread.h"

namespace tessera {

AdNetworkThread::AdNetworkThread() : thread_([this] { Run(); }) {}

AdNetworkThread::~AdNetworkThread() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Waits for a running task, so destruction must not happen on this thread, which cannot join
    // itself.
    thread_.join();
}

void AdNetworkThread::Post(std::chrono::milliseconds delay, std::function<void()> task) {
    {
        const std::lock_guard lock(mutex_);
        tasks_.emplace(Key{Clock::now() + delay, posted_++}, std::move(task));
    }
    wake_.notify_all();
}

bool AdNetworkThread::Idle() const {
    const std::lock_guard lock(mutex_);
    return tasks_.empty() && !running_;
}

void AdNetworkThread::Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (tasks_.empty()) {
            wake_.wait(lock);
            continue;
        }
        const auto first = tasks_.begin();
        if (first->first.first > Clock::now()) {
            wake_.wait_until(lock, first->first.first);
            continue;
        }
        std::function<void()> task = std::move(first->second);
        tasks_.erase(first);
        // Set under the same lock as the removal, so Idle cannot report true between the two.
        running_ = true;
        // Unlocked while the task runs: a listener may post again or be destroyed meanwhile.
        lock.unlock();
        task();
        lock.lock();
        running_ = false;
    }
}

}  // namespace tessera
