#pragma once

#include <string>
#include <string_view>

#include "builder/RgbImage.h"

namespace tessera {

// Draws SVG art with librsvg onto white paper, cropped to what the art draws (plus a small
// margin) so the picture fills its frame, with the longer side `longSide` pixels.
class SvgRasterizer {
public:
    static bool Rasterize(std::string_view svg, int longSide, RgbImage& out, std::string& error);
};

}  // namespace tessera
