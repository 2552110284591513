/*
 * Calls DoWork on a detached thread until a stop is requested or an exception ends the run; both
 * flags are guarded by one lock.
 */
#include "core/Worker.h"

#include <exception>
#include <thread>

#include "engine/runtime/ThreadPriority.h"

namespace tessera {

void Worker::StartThread() {
    // The captured pointer keeps the worker alive after its owner drops it.
    std::thread([self = shared_from_this()] { self->ThreadMain(); }).detach();
}

void Worker::Stop() {
    std::lock_guard lock(stateLock_);
    isStopping_ = true;
}

bool Worker::IsStopping() const {
    std::lock_guard lock(stateLock_);
    return isStopping_;
}

bool Worker::IsFinished() const {
    std::lock_guard lock(stateLock_);
    return isFinished_;
}

void Worker::SetFinished() {
    std::lock_guard lock(stateLock_);
    isFinished_ = true;
}

void Worker::ThreadMain() {
    if (urgency_ == Urgency::Background) {
        LowerCurrentThreadPriority();
    }
    try {
        Begin();
        while (!IsStopping()) {
            DoWork();
        }
    } catch (const std::exception& failure) {
        // No portable stack trace is at hand, so the part after the line feed stays empty.
        errorMessage_ = std::string(failure.what()) + "\n";
    } catch (...) {
        errorMessage_ = "Unknown failure\n";
    }
    // Comes after the message is written, so a reader that saw the finished flag under the lock
    // also sees the message.
    SetFinished();
}

}  // namespace tessera
