/*
 * Draws SVG data onto white and crops it to what is visibly drawn. Rasterize parses the data, adds
 * a stylesheet that hides text, finds the page size, measures the ink and scales the ink's box to
 * the wanted longer side. The stylesheet has to be set before measuring, or the hidden words would
 * still widen the crop. The finished surface is copied bottom row first, and the output stays
 * untouched when an earlier step fails.
 */
#include "level_builder/SvgRasterizer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace tessera {
namespace {

constexpr double kMarginShare = 0.025;
// Words in art would become regions to colour, and pictures carry none: text is never drawn,
// nor counted in the picture's extent.
constexpr char kNoText[] = "text, flowRoot { display: none !important; }";

// An RsvgHandle is a reference-counted GObject, so it is released by dropping the reference held
// here.
struct GObjectDeleter {
    void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};
struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};

using HandlePtr = std::unique_ptr<RsvgHandle, GObjectDeleter>;
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using ContextPtr = std::unique_ptr<cairo_t, ContextDeleter>;

struct Box {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

// Prefers the size in pixels and falls back on the viewBox when that is unknown or not positive.
// The fallback box starts at 0, 0 whatever the viewBox's own origin, because librsvg maps the
// viewBox onto the viewport it is given.
bool DocumentSize(RsvgHandle* handle, Box& size) {
    gdouble width = 0;
    gdouble height = 0;
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height) && width > 0 &&
        height > 0) {
        size = Box{0, 0, width, height};
        return true;
    }
    gboolean hasViewBox = FALSE;
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(handle, nullptr, nullptr, nullptr, nullptr, &hasViewBox,
                                         &viewBox);
    if (hasViewBox && viewBox.width > 0 && viewBox.height > 0) {
        size = Box{0, 0, viewBox.width, viewBox.height};
        return true;
    }
    return false;
}

bool InkBox(RsvgHandle* handle, const Box& page, Box& ink) {
    const RsvgRectangle viewport{0, 0, page.width, page.height};
    RsvgRectangle inkRect{};
    RsvgRectangle logicalRect{};
    // A null id measures the whole document.
    if (!rsvg_handle_get_geometry_for_layer(handle, nullptr, &viewport, &inkRect, &logicalRect,
                                            nullptr)) {
        return false;
    }
    // Ink is clipped to the page, so shapes lying outside it do not widen the crop; a document
    // with nothing left on the page fails below.
    const double x0 = std::max(inkRect.x, 0.0);
    const double y0 = std::max(inkRect.y, 0.0);
    const double x1 = std::min(inkRect.x + inkRect.width, page.width);
    const double y1 = std::min(inkRect.y + inkRect.height, page.height);
    if (x1 <= x0 || y1 <= y0) {
        return false;
    }
    // The margin goes on every side and follows the longer one: ink of 200 x 100 gets 5 all round,
    // making a box of 210 x 110. The box may reach beyond the page, where only white paper shows.
    const double margin = kMarginShare * std::max(x1 - x0, y1 - y0);
    ink = Box{x0 - margin, y0 - margin, x1 - x0 + 2 * margin, y1 - y0 + 2 * margin};
    return true;
}

void CopyFlipped(cairo_surface_t* surface, RgbImage& out) {
    // Cairo may hold back drawing, so it is flushed before the pixels are read directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int row = 0; row < out.Height(); ++row) {
        // The stride is in bytes and may exceed the width times four, so rows are stepped on the
        // byte pointer before the cast.
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(data + row * stride);
        for (int x = 0; x < out.Width(); ++x) {
            // Cairo stores ARGB32 as native 32-bit words, so the shifts work in either byte order.
            // Its colours are premultiplied by alpha, which changes nothing here because the
            // opaque white underneath keeps alpha at 255.
            const std::uint32_t argb = pixels[x];
            out.At(x, out.Height() - 1 - row) =
                Rgb{static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
                    static_cast<std::uint8_t>(argb)};
        }
    }
}

}  // namespace

bool SvgRasterizer::Rasterize(std::string_view svg, int longSide, RgbImage& out,
                              std::string& error) {
    GError* gerror = nullptr;
    HandlePtr handle(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()),
                                               svg.size(), &gerror));
    if (!handle) {
        error = std::string("not a readable SVG: ") + (gerror ? gerror->message : "unknown error");
        if (gerror) {
            g_error_free(gerror);
        }
        return false;
    }
    // The length leaves out the string's terminating zero.
    if (!rsvg_handle_set_stylesheet(handle.get(), reinterpret_cast<const guint8*>(kNoText),
                                    sizeof kNoText - 1, &gerror)) {
        error = std::string("the SVG's text cannot be hidden: ") +
                (gerror ? gerror->message : "unknown error");
        if (gerror) {
            g_error_free(gerror);
        }
        return false;
    }
    Box page;
    if (!DocumentSize(handle.get(), page)) {
        error = "the SVG has neither a size nor a viewBox";
        return false;
    }
    Box ink;
    if (!InkBox(handle.get(), page, ink)) {
        error = "the SVG draws nothing";
        return false;
    }
    // A box of 210 x 110 with a longer side of 1050 scales by 5 to 1050 x 550. InkBox has made
    // sure that neither side is zero, and the floor of 1 keeps a very thin drawing at least one
    // pixel across.
    const double scale = longSide / std::max(ink.width, ink.height);
    const int width = std::max(1, static_cast<int>(std::lround(ink.width * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(ink.height * scale)));
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    ContextPtr context(cairo_create(surface.get()));
    // A new surface is transparent black, so without this coat of white the bare areas would come
    // out black.
    cairo_set_source_rgb(context.get(), 1, 1, 1);
    cairo_paint(context.get());
    // Moves the box's corner to the surface's origin: at scale 5, a box starting at x = 20 shifts
    // the page 100 pixels left. The viewport still spans the whole page, and whatever falls off
    // the surface is cut away.
    cairo_translate(context.get(), -ink.x * scale, -ink.y * scale);
    const RsvgRectangle viewport{0, 0, page.width * scale, page.height * scale};
    if (!rsvg_handle_render_document(handle.get(), context.get(), &viewport, &gerror)) {
        error = std::string("the SVG cannot be drawn: ") + (gerror ? gerror->message : "unknown");
        if (gerror) {
            g_error_free(gerror);
        }
        return false;
    }
    out = RgbImage(width, height);
    CopyFlipped(surface.get(), out);
    return true;
}

}  // namespace tessera
