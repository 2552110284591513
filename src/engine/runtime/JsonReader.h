#pragma once

#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tessera {

// Parses JSON that comes from outside the program: save files, settings, the player's own
// index, replays, answers from the network. Copying, printing and comparing a tree walk it
// recursively, so text nested deeper than any file of ours is refused before a tree is built,
// the same way as text that is not JSON, instead of overflowing the stack later.
class JsonReader {
public:
    // The deepest file the game writes or ships nests 5 levels.
    static constexpr std::size_t kMaxDepth = 64;

    // The value, or a discarded one (`is_discarded()`) for text that is not JSON or that nests
    // deeper than kMaxDepth.
    static nlohmann::json Parse(std::string_view text);

private:
    static bool NestsWithin(std::string_view text, std::size_t maxDepth);
};

}  // namespace tessera
