#pragma once

#include <functional>
#include <string>

namespace tessera {

// What an ad tells its owner. Every one of them is called on the network's thread, never on the
// main thread; a banner uses only the two load notifications, an interstitial all but the reward.
struct AdListeners {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> closed;
    std::function<void(const std::string& message)> failedToShow;
    std::function<void(const std::string& type, double amount)> rewarded;
};

}  // namespace tessera
