/*
 * Renders a level with cairo, either into a caller's context or into a PNG. SavePng picks the
 * pixel size, makes an image surface and hands its context to Paint, which lays down black, fills
 * the regions and, in the numbered style, adds the numbers on top. Regions are drawn under a
 * transform that turns level coordinates, with y pointing up, into cairo's, with y pointing down.
 * Numbers are placed after that transform is undone.
 */
#include "level_builder/LevelPainter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace tessera {
namespace {

constexpr int kMaxSide = 8192;
constexpr double kNumberGrey = 0.35;
constexpr double kMinNumberPixels = 5.0;

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};

void SetColor(cairo_t* cr, const Level& level, const LevelRegion& region,
              LevelPainter::Style style) {
    // A negative colour index marks a region without a colour, which stays white even in the
    // colored style. Other indices must lie within the palette, as they are used directly.
    if (style == LevelPainter::Style::Colored && region.colorIndex >= 0) {
        const Rgb c = level.colors[region.colorIndex];
        cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
    } else {
        cairo_set_source_rgb(cr, 1, 1, 1);
    }
}

// All of a region's triangles go into one path so anti-aliasing leaves no seams between them.
void FillRegion(cairo_t* cr, const LevelRegion& region) {
    cairo_new_path(cr);
    for (std::size_t i = 0; i + 2 < region.triangles.size(); i += 3) {
        for (int k = 0; k < 3; ++k) {
            // Vertices are stored relative to the region's minimum corner, so that corner is added
            // back to get picture coordinates.
            const LevelVertex& v = region.vertices[region.triangles[i + k]];
            const double x = region.minX + static_cast<double>(v.x);
            const double y = region.minY + static_cast<double>(v.y);
            k == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
        }
        cairo_close_path(cr);
    }
    cairo_fill(cr);
}

// Sized like the game sizes it: the longer side of the number's block is the number size.
void DrawNumber(cairo_t* cr, const Level& level, const LevelRegion& region, double scale) {
    const double size = region.numberSize * scale;
    // Numbers that would come out under this many pixels are left out.
    if (size < kMinNumberPixels) {
        return;
    }
    const std::string text = std::to_string(region.colorIndex + 1);
    cairo_set_font_size(cr, 100);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    // The text is measured at size 100 and scaled so its longer side equals the wanted size: for
    // size 20 and a text 110 wide and 70 high, fit is 20 / 110 and the font size about 18.2. The
    // floor of 1.0 avoids dividing by zero.
    const double fit = size / std::max({extents.width, extents.height, 1.0});
    cairo_set_font_size(cr, 100 * fit);
    cairo_text_extents(cr, text.c_str(), &extents);
    const double cx = region.numberX * scale;
    // Flipped by hand because the region transform is no longer active: in a level 100 high at
    // scale 2, y 30 lands at 140, just where the region drawing puts it.
    const double cy = (level.height - region.numberY) * scale;
    // The bearings are the offset from the text origin to the ink, so taking them off centres the
    // visible digits, not their advance box.
    cairo_move_to(cr, cx - extents.x_bearing - extents.width / 2,
                  cy - extents.y_bearing - extents.height / 2);
    cairo_show_text(cr, text.c_str());
}

}  // namespace

void LevelPainter::Paint(cairo_t* cr, const Level& level, Style style, double width,
                         double height) {
    // The outer save keeps the clip, colour and font changes from leaking to the caller; the inner
    // one ends the flipped scale before text is drawn, which would otherwise come out mirrored.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_save(cr);
    cairo_translate(cr, 0, height);
    // Scaled to the box on each axis, so the picture's edges land on the box's edges.
    cairo_scale(cr, width / level.width, -height / level.height);
    for (const LevelRegion& region : level.regions) {
        SetColor(cr, level, region, style);
        FillRegion(cr, region);
    }
    cairo_restore(cr);
    if (style == Style::Numbered) {
        cairo_select_font_face(cr, "Quicksand", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_source_rgb(cr, kNumberGrey, kNumberGrey, kNumberGrey);
        for (const LevelRegion& region : level.regions) {
            if (region.colorIndex >= 0) {
                DrawNumber(cr, level, region, width / level.width);
            }
        }
    }
    cairo_restore(cr);
}

bool LevelPainter::SavePng(const Level& level, Style style, double scale, const std::string& path,
                           std::string& error) {
    // Rounded to the nearest pixel, so a side of 101 at scale 0.5 becomes 51. Sides that round to
    // zero or exceed the limit are refused before a surface is created.
    const int width = static_cast<int>(std::lround(level.width * scale));
    const int height = static_cast<int>(std::lround(level.height * scale));
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        error = "the rendered picture would be " + std::to_string(width) + " x " +
                std::to_string(height) + " pixels";
        return false;
    }
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    std::unique_ptr<cairo_t, ContextDeleter> context(cairo_create(surface.get()));
    Paint(context.get(), level, style, width, height);
    if (cairo_surface_write_to_png(surface.get(), path.c_str()) != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace tessera
