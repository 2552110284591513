#pragma once

#include <cstdint>

namespace tessera {

// Consecutive vertices of a mesh or a batch, by the index of the first one.
struct VertexRun {
    std::uint32_t first = 0;
    std::uint32_t count = 0;

    friend constexpr bool operator==(VertexRun, VertexRun) = default;
};

}  // namespace tessera
