#pragma once

#include <cstdint>
#include <exception>
#include <utility>

#include "engine/runtime/Coroutine.h"

namespace tessera {

// What a suspended routine waits for before the frame loop resumes it.
struct WaitForSeconds {
    float seconds = 0.0f;
};
struct WaitForEndOfFrame {};
struct NextFrame {};

// A routine: a coroutine that a component runs over several frames. It waits with
// `co_await WaitForSeconds{s}`, `co_await NextFrame{}`, `co_await WaitForEndOfFrame{}` or
// `co_await OtherRoutine()`; the nested routine runs at once and the caller goes on when it ends.
// A Routine owns its coroutine frame: destroying it (or the component running it) ends it.
class Routine {
public:
    enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, Nested };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double resumeAtTime = 0.0;
        std::int64_t resumeAfterFrame = 0;
        // The nested routine this one waits for (owned by the awaiter in this frame) and the
        // routine to hand control back to when this one ends.
        coro::coroutine_handle<promise_type> nested;
        coro::coroutine_handle<promise_type> caller;

        Routine get_return_object();
        coro::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct ReturnToCaller {
                bool await_ready() noexcept { return false; }
                coro::coroutine_handle<> await_suspend(
                    coro::coroutine_handle<promise_type> self) noexcept {
                    auto caller = self.promise().caller;
                    if (caller) {
                        return caller;
                    }
                    return coro::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return ReturnToCaller{};
        }
        void return_void() {}
        void unhandled_exception();

        coro::suspend_always await_transform(WaitForSeconds wait);
        coro::suspend_always await_transform(NextFrame wait);
        coro::suspend_always await_transform(WaitForEndOfFrame wait);
        auto await_transform(Routine&& routine);
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }

    // Runs the routine up to its first wait, as starting a routine does.
    bool Start();

    // Runs the innermost waiting frame if its wait is over in this phase; returns true while the
    // routine has not finished.
    bool Advance(bool endOfFramePhase);

    Handle Release() { return std::exchange(handle_, {}); }

private:
    static Handle Innermost(Handle handle);
    static bool WaitIsOver(const promise_type& promise, bool endOfFramePhase);

    Handle handle_;
};

inline auto Routine::promise_type::await_transform(Routine&& routine) {
    // The awaiter lives in the caller's frame while the nested routine runs, so it owns the
    // nested frame: it is freed when the caller goes on, or with the caller if that is destroyed.
    struct NestedAwaiter {
        Handle child;
        Handle parent;
        bool await_ready() const noexcept { return !child || child.done(); }
        coro::coroutine_handle<> await_suspend(Handle caller) noexcept {
            parent = caller;
            parent.promise().wait = WaitKind::Nested;
            parent.promise().nested = child;
            child.promise().caller = parent;
            return child;
        }
        void await_resume() noexcept {
            if (parent) {
                parent.promise().nested = {};
                parent.promise().wait = WaitKind::None;
            }
            Free();
        }
        ~NestedAwaiter() { Free(); }
        void Free() noexcept {
            if (child) {
                std::exchange(child, {}).destroy();
            }
        }
    };
    return NestedAwaiter{routine.Release(), {}};
}

}  // namespace tessera
