#pragma once

#include <memory>
#include <mutex>
#include <string>

namespace tessera {

// A unit of background work on a thread of its own. The thread shares ownership of the worker,
// so an owner that loses interest calls Stop() and drops it; the thread finishes its current pass
// and then lets go.
class Worker : public std::enable_shared_from_this<Worker> {
public:
    // Background work is what the player waits for behind a progress bar while frames go on.
    enum class Urgency { Interactive, Background };

    explicit Worker(Urgency urgency = Urgency::Interactive) : urgency_(urgency) {}
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    virtual ~Worker() = default;

    // Starts the thread. The worker must be owned by a std::shared_ptr.
    virtual void StartThread();
    void Stop();

    bool IsStopping() const;
    bool IsFinished() const;

    // Empty while the work succeeds; the failure's message and a line feed after a failure. Read
    // only after IsFinished() returned true.
    const std::string& ErrorMessage() const { return errorMessage_; }

protected:
    // One pass of the work, repeated until a stop is requested.
    virtual void DoWork() = 0;
    // Runs once on the worker thread before the first pass.
    virtual void Begin() {}
    virtual void SetFinished();

private:
    void ThreadMain();

    const Urgency urgency_;
    std::string errorMessage_;
    mutable std::mutex stateLock_;
    bool isStopping_ = false;
    bool isFinished_ = false;
};

}  // namespace tessera
