#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/runtime/Subscription.h"
#include "engine/runtime/WeakHandle.h"

namespace tessera {

// Who a handler is: the object it belongs to and the member function it calls. Two handlers
// made from the same object and member compare equal, so "remove the first entry equal to this
// handler" works as it does for engine delegates.
struct HandlerId {
    const void* owner = nullptr;
    const void* method = nullptr;

    friend bool operator==(const HandlerId&, const HandlerId&) = default;
};

namespace detail {
template <auto Method>
struct MethodTag {
    static inline const char id = 0;
};

inline const void* NextAnonymousMethod() {
    static std::atomic<std::uintptr_t> counter{1};
    // Odd values never collide with the addresses of the method tags.
    return reinterpret_cast<const void*>(counter.fetch_add(2) * 2 + 1);
}
}  // namespace detail

template <class Signature>
class Delegate;

// A single callable with an identity.
template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;

    // A free-standing handler: its identity is unique to this delegate and its copies.
    template <class F>
    requires std::is_invocable_r_v<R, F, Args...> &&(!std::is_same_v<std::decay_t<F>, Delegate>)
        Delegate(F&& function)  // NOLINT(google-explicit-constructor): a lambda is a handler
        : id_{nullptr, detail::NextAnonymousMethod()}, function_(std::forward<F>(function)) {}

    template <auto Method, class T>
    static Delegate Bind(T* owner) {
        Delegate delegate;
        delegate.id_ = {owner, &detail::MethodTag<Method>::id};
        delegate.function_ = [owner](Args... args) -> R {
            return (owner->*Method)(std::forward<Args>(args)...);
        };
        return delegate;
    }

    R operator()(Args... args) const { return function_(std::forward<Args>(args)...); }
    explicit operator bool() const { return static_cast<bool>(function_); }
    const HandlerId& Id() const { return id_; }
    bool operator==(const Delegate& other) const { return id_ == other.id_; }

private:
    HandlerId id_;
    std::function<R(Args...)> function_;
};

// A multicast callback list held in a public field: listeners combine their handler into it and
// the owner raises it. Raising walks a snapshot, so handlers added or removed while it runs take
// effect from the next raise. A listener that goes before the list subscribes and holds the
// Subscription; `+=` is for handlers that live as long as the list.
template <class... Args>
class Callback {
public:
    using Handler = Delegate<void(Args...)>;

    void Add(Handler handler) { handlers_.push_back(std::move(handler)); }
    Callback& operator+=(Handler handler) {
        Add(std::move(handler));
        return *this;
    }
    // Dropping the result would remove the handler at once.
    [[nodiscard]] Subscription Subscribe(Handler handler) {
        Handler registered = handler;
        Add(std::move(handler));
        return {life_.Watch(),
                [this, registered = std::move(registered)] { return Remove(registered); }};
    }

    // Removes the last registration equal to the handler, as removing a delegate from a
    // combined delegate does.
    bool Remove(const Handler& handler) {
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
            if (*it == handler) {
                handlers_.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }
    Callback& operator-=(const Handler& handler) {
        Remove(handler);
        return *this;
    }

    void Clear() { handlers_.clear(); }
    bool Empty() const { return handlers_.empty(); }
    std::size_t Count() const { return handlers_.size(); }
    explicit operator bool() const { return !handlers_.empty(); }

    void operator()(Args... args) const {
        const std::vector<Handler> snapshot = handlers_;
        for (const Handler& handler : snapshot) {
            handler(args...);
        }
    }

private:
    std::vector<Handler> handlers_;
    LifeToken life_;
};

}  // namespace tessera
