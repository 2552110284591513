#pragma once

#include <cstdint>
#include <string>

namespace tessera::art {

// A rose window: Voronoi panes of glass between black leading, coloured in rings and rays
// around the centre so the panes form a picture rather than noise.
class StainedGlassGenerator {
public:
    struct Options {
        std::uint64_t seed = 1;
        int panes = 400;
        int scheme = 0;
    };

    static std::string Generate(const Options& options);
};

}  // namespace tessera::art
