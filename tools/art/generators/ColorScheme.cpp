/*
 * Keeps six fixed colour sets and hands one out by index, wrapping indices outside 0 to 5.
 */
#include "art/generators/ColorScheme.h"

#include <array>

namespace tessera::art {
namespace {

// Built on the first call and kept until the program ends, so the references Get() returns stay
// valid.
const std::array<std::vector<std::string>, 6>& Schemes() {
    static const std::array<std::vector<std::string>, 6> schemes{{
        {"#e63946", "#f4a261", "#e9c46a", "#2a9d8f", "#264653", "#a8dadc", "#c9ada7", "#457b9d"},
        {"#ff595e", "#ffca3a", "#8ac926", "#1982c4", "#6a4c93", "#ff924c", "#52a675", "#4267ac"},
        {"#9b5de5", "#f15bb5", "#fee440", "#00bbf9", "#00f5d4", "#ffafcc", "#cdb4db", "#bde0fe"},
        {"#606c38", "#386641", "#b5838d", "#dda15e", "#bc6c25", "#8ecae6", "#219ebc", "#ffb703"},
        {"#ef476f", "#ffd166", "#06d6a0", "#118ab2", "#073b4c", "#f78c6b", "#83d483", "#0cb0a9"},
        {"#5f0f40", "#9a031e", "#fb8b24", "#e36414", "#0f4c5c", "#fcbf49", "#eae2b7", "#d62828"},
    }};
    return schemes;
}

}  // namespace

const std::vector<std::string>& ColorScheme::Get(int index) {
    const auto& schemes = Schemes();
    const int count = static_cast<int>(schemes.size());
    // % keeps the sign of a negative index, so count is added before a second %: -1 becomes -1 + 6
    // = 5, the last set, and 7 becomes 1.
    return schemes[((index % count) + count) % count];
}

}  // namespace tessera::art
