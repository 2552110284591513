#pragma once

#include <string_view>

namespace tessera {

// Whether the player is in the European Economic Area, as the region check found.
enum class UserLocation { Unknown = 0, InEEA = 1, NotInEEA = 2 };

constexpr std::string_view UserLocationName(UserLocation location) {
    switch (location) {
        case UserLocation::InEEA:
            return "InEEA";
        case UserLocation::NotInEEA:
            return "NotInEEA";
        case UserLocation::Unknown:
            break;
    }
    return "Unknown";
}

}  // namespace tessera
