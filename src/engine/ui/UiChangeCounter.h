#pragma once

#include <cstdint>

namespace tessera {

// Counts changes to anything the user interface draws or lays out. Caches of computed
// rectangles and the frame's "is there anything new to draw" test compare against it, so a
// frame in which nothing changed costs almost nothing.
class UiChangeCounter {
public:
    static void Touch() { ++value_; }
    static std::uint64_t Value() { return value_; }

private:
    static inline std::uint64_t value_ = 1;
};

}  // namespace tessera
