#pragma once

#include <string>

#include "RgbImage.h"

namespace tessera {

// Reads a PNG or JPEG, puts it on white paper and scales it so its longer side is `longSide`.
class RasterImageLoader {
public:
    static bool Load(const std::string& path, int longSide, RgbImage& out, std::string& error);
};

}  // namespace tessera
