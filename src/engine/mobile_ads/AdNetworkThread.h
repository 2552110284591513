#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace tessera {

// The network's own thread: runs each posted task once its delay is over, tasks due at the same
// moment in the order they were posted. Stopping drops the tasks that are not due yet.
class AdNetworkThread {
public:
    using Clock = std::chrono::steady_clock;

    AdNetworkThread();
    AdNetworkThread(const AdNetworkThread&) = delete;
    AdNetworkThread& operator=(const AdNetworkThread&) = delete;
    ~AdNetworkThread();

    void Post(std::chrono::milliseconds delay, std::function<void()> task);
    std::thread::id Id() const { return thread_.get_id(); }
    // Tasks posted and not yet finished.
    bool Idle() const;

private:
    void Run();

    // Keyed by due time, then by posting order, so equal due times keep their order.
    using Key = std::pair<Clock::time_point, std::uint64_t>;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::map<Key, std::function<void()>> tasks_;
    std::uint64_t posted_ = 0;
    bool running_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace tessera
