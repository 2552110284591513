#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "builder/BuildMonitor.h"
#include "builder/Level.h"
#include "builder/RgbImage.h"
#include "create/OwnPictureDetail.h"

namespace tessera {

// The one way an image file becomes a level with the Create tab's settings: the tab's worker and
// `level_builder build IMAGE --regions ...` both run it, so what the command line makes is what
// the tab makes.
class OwnPictureBuild {
public:
    struct Result {
        std::string error;
        // The monitor stopped the build; there are no bytes.
        bool stopped = false;
        Level level;
        std::vector<std::uint8_t> bytes;
        int width = 0;
        int height = 0;
        int colors = 0;
        int colorableRegions = 0;

        bool Succeeded() const { return error.empty() && !stopped; }
    };

    static Result Run(const std::filesystem::path& image, const OwnPictureDetail& detail,
                      BuildMonitor* monitor = nullptr);
    // `art` as read at OwnPictureDetail::kLongSide.
    static Result Build(const RgbImage& art, const OwnPictureDetail& detail,
                        BuildMonitor* monitor = nullptr);
};

}  // namespace tessera
