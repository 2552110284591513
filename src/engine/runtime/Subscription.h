#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace tessera {

// A registration that undoes itself: the listener holds it as a member, and when it is destroyed
// or reset it takes its handler out of the list it was added to. It watches the list's life
// token, so a list that went first is left alone. Move-only, so exactly one holder undoes it.
class Subscription {
public:
    Subscription() = default;
    // The removal tells whether it found the registration still in the list.
    Subscription(std::weak_ptr<char> source, std::function<bool()> remove)
        : source_(std::move(source)), remove_(std::move(remove)) {}
    Subscription(Subscription&& other) noexcept
        : source_(std::move(other.source_)), remove_(std::exchange(other.remove_, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            source_ = std::move(other.source_);
            remove_ = std::exchange(other.remove_, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    // True when this took the registration out; false when there was none, the list had gone,
    // or the list had been cleared meanwhile.
    bool Reset() {
        // Taken out first, so a removal that ends up destroying this holder does not run twice.
        const std::function<bool()> remove = std::exchange(remove_, {});
        const std::weak_ptr<char> source = std::exchange(source_, {});
        return remove && !source.expired() && remove();
    }
    bool Active() const { return remove_ && !source_.expired(); }

private:
    std::weak_ptr<char> source_;
    std::function<bool()> remove_;
};

}  // namespace tessera
