/*
 * Turns an ad state into the name of its enumerator for display.
 */
#include "debug/AdStateName.h"

namespace tessera {

std::string AdStateName(AdState state) {
    switch (state) {
        case AdState::None:
            return "None";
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
    }
    // Reached only by a value outside the listed states, which then shows as its number.
    return std::to_string(static_cast<int>(state));
}

}  // namespace tessera
