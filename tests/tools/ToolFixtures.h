/*
 * Helpers that turn SVG markup into a built level: Svg wraps a body in a page, BuildSvg rasterizes
 * and builds it, and CountColorable counts regions in a level.
 */
#pragma once

#include <string>

#include "builder/LevelBuilder.h"
#include "level_builder/SvgRasterizer.h"

namespace tessera::testing {

// A square SVG page of `side` units holding `body`.
inline std::string Svg(int side, const std::string& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(side) +
           "\" height=\"" + std::to_string(side) + "\" viewBox=\"0 0 " + std::to_string(side) +
           " " + std::to_string(side) + "\">" + body + "</svg>";
}

inline LevelBuilder::Result BuildSvg(const std::string& svg, int longSide,
                                     BuildOptions options = {}) {
    RgbImage art;
    std::string error;
    if (!SvgRasterizer::Rasterize(svg, longSide, art, error)) {
        // A failed rasterization gives a default Result, and the error text is dropped.
        return {};
    }
    // Replaces any longSide the caller set in options, so rasterizing and building use the same
    // size.
    options.longSide = longSide;
    return LevelBuilder::Build(art, options);
}

inline int CountColorable(const Level& level) {
    int count = 0;
    for (const LevelRegion& region : level.regions) {
        count += region.colorIndex >= 0 ? 1 : 0;
    }
    return count;
}

}  // namespace tessera::testing
