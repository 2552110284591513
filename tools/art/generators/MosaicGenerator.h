#pragma once

#include <cstdint>
#include <string>

namespace tessera::art {

// Square tiles set in dark grout, coloured by a pattern (diamonds, waves or a flower) so that
// the tiles add up to a motif; the tile count sets the difficulty.
class MosaicGenerator {
public:
    struct Options {
        std::uint64_t seed = 1;
        int tiles = 20;
        int pattern = 0;
        int scheme = 0;
    };

    static std::string Generate(const Options& options);
};

}  // namespace tessera::art
