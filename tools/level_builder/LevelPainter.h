#pragma once

#include <string>

#include "builder/Level.h"

using cairo_t = struct _cairo;

namespace tessera {

// Draws a level the way the game shows it, on its black background, into a PNG file.
class LevelPainter {
public:
    enum class Style {
        Blank,     // every region white, as a fresh picture
        Colored,   // every region in its colour, as a finished picture
        Numbered,  // blank, with each colourable region's number
    };

    static bool SavePng(const Level& level, Style style, double scale, const std::string& path,
                        std::string& error);
    // Draws the picture, background included, into the box of `width` x `height` device units
    // at the context's origin.
    static void Paint(cairo_t* cr, const Level& level, Style style, double width, double height);
};

}  // namespace tessera
