#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "builder/BuildOptions.h"
#include "builder/QualityGate.h"
#include "level_builder/ArtLoader.h"
#include "level_builder/LevelValidator.h"

namespace tessera {

// One picture from art to checked level bytes: load, build, encode, then read the bytes back
// through the game's parser, inspect them, hold them to the quality gate and measure fidelity
// against the art.
class PictureBuild {
public:
    static constexpr double kMinFidelity = 0.97;

    struct Request {
        std::string art;
        ArtLoader::Locations locations;
        BuildOptions options;
        bool check = true;
    };

    struct Outcome {
        std::string error;
        std::vector<std::uint8_t> bytes;
        LevelValidator::Report report;
        QualityGate::Measures quality;
        int width = 0;
        int height = 0;
        int colors = 0;
        bool photographic = false;
        int steppedRegions = 0;
        double fidelity = 0;
        double seconds = 0;

        bool Succeeded() const { return error.empty() && report.Passed(); }
        std::string Failure() const;
    };

    static Outcome Run(const Request& request);
    // The art as the builder sees it: loaded at the options' size and, when they ask for
    // facets, cut into stained glass.
    static bool LoadArt(const std::string& art, const ArtLoader::Locations& locations,
                        const BuildOptions& options, RgbImage& out, std::string& error);
};

}  // namespace tessera
