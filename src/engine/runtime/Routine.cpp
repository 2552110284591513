/*
 * Runs coroutines piecewise across frames. A co_await on a wait type records in the promise what
 * the frame waits for, then suspends it. Advance later finds the innermost waiting frame, tests
 * that record against the clock, frame count or phase, and resumes it. Start makes the first run
 * without such a test.
 */
#include "engine/runtime/Routine.h"

#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"

namespace tessera {

Routine Routine::promise_type::get_return_object() {
    return Routine(Handle::from_promise(*this));
}

void Routine::promise_type::unhandled_exception() {
    // Rethrown only to learn its type. Nothing leaves this function, so the failed routine ends
    // like a finished one and a waiting caller goes on.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& failure) {
        Log::Exception(failure);
    } catch (...) {
        Log::Error("A routine failed with an unknown error");
    }
}

coro::suspend_always Routine::promise_type::await_transform(WaitForSeconds wait) {
    this->wait = WaitKind::Seconds;
    resumeAtTime = Time::TimeSinceStart() + wait.seconds;
    return {};
}

coro::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = WaitKind::NextFrame;
    // A wait begun in frame 10 stays closed while the count is 10 and opens at 11.
    resumeAfterFrame = Time::FrameCount();
    return {};
}

coro::suspend_always Routine::promise_type::await_transform(WaitForEndOfFrame) {
    wait = WaitKind::EndOfFrame;
    return {};
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

Routine::Handle Routine::Innermost(Handle handle) {
    while (handle.promise().nested && !handle.promise().nested.done()) {
        handle = handle.promise().nested;
    }
    return handle;
}

bool Routine::WaitIsOver(const promise_type& promise, bool endOfFramePhase) {
    switch (promise.wait) {
        case WaitKind::None:
            return !endOfFramePhase;
        case WaitKind::Seconds:
            return !endOfFramePhase && Time::TimeSinceStart() >= promise.resumeAtTime;
        case WaitKind::NextFrame:
            return !endOfFramePhase && Time::FrameCount() > promise.resumeAfterFrame;
        case WaitKind::EndOfFrame:
            return endOfFramePhase;
        case WaitKind::Nested:
            // Ended by the nested routine's final suspend handing control back, not by the frame
            // loop.
            return false;
    }
    return false;
}

bool Routine::Start() {
    if (Done()) {
        return false;
    }
    handle_.resume();
    return !handle_.done();
}

bool Routine::Advance(bool endOfFramePhase) {
    if (Done()) {
        return false;
    }
    Handle innermost = Innermost(handle_);
    if (!WaitIsOver(innermost.promise(), endOfFramePhase)) {
        return true;
    }
    // Cleared before resuming, so that a new wait recorded by the resumed code is kept.
    innermost.promise().wait = WaitKind::None;
    innermost.resume();
    // Asks the outermost frame, because the resumed nested frame may have ended and been freed by
    // its caller.
    return !handle_.done();
}

}  // namespace tessera
