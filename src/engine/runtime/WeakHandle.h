#pragma once

#include <memory>

namespace tessera {

// Gives an object a token that lives exactly as long as the object, so weak handles can tell
// whether it still exists.
class LifeToken {
public:
    LifeToken() = default;
    LifeToken(const LifeToken&) : token_(std::make_shared<char>()) {}
    LifeToken& operator=(const LifeToken&) { return *this; }

    std::weak_ptr<char> Watch() const { return token_; }

private:
    std::shared_ptr<char> token_ = std::make_shared<char>();
};

// A reference that can outlive its target; it reads as null once the target is gone.
template <class T>
class WeakHandle {
public:
    WeakHandle() = default;
    WeakHandle(T* target)  // NOLINT(google-explicit-constructor): a handle stands for its target
        : target_(target), token_(target ? target->Life().Watch() : std::weak_ptr<char>{}) {}

    T* Get() const { return token_.expired() ? nullptr : target_; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const WeakHandle& other) const { return Get() == other.Get(); }

private:
    T* target_ = nullptr;
    std::weak_ptr<char> token_;
};

}  // namespace tessera
