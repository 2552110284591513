#pragma once

#include <filesystem>
#include <string>

#include "builder/RgbImage.h"

namespace tessera {

// Where named art comes from: "openmoji:1F431" (an emoji of the openmoji package),
// "openclipart:animals/cat.svg" (a file of the openclipart package), "generator:mandala?seed=2"
// (our own art), or a path to an SVG, PNG or JPEG file.
class ArtLoader {
public:
    struct Locations {
        std::filesystem::path openmoji;
        std::filesystem::path openclipart = "/usr/share/openclipart/svg";
    };

    static bool Load(const std::string& reference, const Locations& locations, int longSide,
                     RgbImage& art, std::string& error);
    // A PNG or JPEG file: art whose lines may be strokes of any dark colour.
    static bool IsRasterFile(const std::string& reference);

private:
    static bool LoadSvgFile(const std::filesystem::path& path, int longSide, RgbImage& art,
                            std::string& error);
};

}  // namespace tessera
