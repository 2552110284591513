#pragma once

#include <cstdint>
#include <string>

namespace tessera::art {

// Concentric rings around a centre, each cut into sectors, petals or beads that repeat with the
// mandala's symmetry; more rings and a higher symmetry give more regions.
class MandalaGenerator {
public:
    struct Options {
        std::uint64_t seed = 1;
        int rings = 8;
        int symmetry = 12;
        int scheme = 0;
    };

    static std::string Generate(const Options& options);
};

}  // namespace tessera::art
