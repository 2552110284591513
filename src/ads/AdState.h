#pragma once

#include <string_view>

namespace tessera {

// Where one kind of ad (banner, interstitial, reward) is in its life.
enum class AdState { None = 0, Loading = 1, Loaded = 2, Showing = 3, Shown = 4, Wait = 5 };

constexpr std::string_view AdStateName(AdState state) {
    switch (state) {
        case AdState::Loading:
            return "Loading";
        case AdState::Loaded:
            return "Loaded";
        case AdState::Showing:
            return "Showing";
        case AdState::Shown:
            return "Shown";
        case AdState::Wait:
            return "Wait";
        case AdState::None:
            break;
    }
    return "None";
}

}  // namespace tessera
