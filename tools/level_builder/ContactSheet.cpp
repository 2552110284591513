/*
 * Lays out groups of finished pictures on one tall image and writes it as PNG. Save goes over the
 * groups twice, first to add up the height and then to draw, and both passes must use the same
 * RowsOf and size constants or rows would run off the sheet. LabelFace supplies the font, and
 * DrawPicture fits each level into its square with the id beneath. Smart pointers release the
 * cairo objects on each return path.
 */
#include "level_builder/ContactSheet.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <memory>

#include "level_builder/LevelPainter.h"

namespace tessera {
namespace {

constexpr int kColumns = 10;
constexpr double kThumb = 200;
constexpr double kGap = 16;
constexpr double kLabel = 26;
constexpr double kHeading = 48;
constexpr double kCell = kThumb + kGap;
// Tried in this order; the first that loads is used.
constexpr const char* kFontFiles[] = {"/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
                                      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};

struct FontFaceDeleter {
    void operator()(cairo_font_face_t* face) const { cairo_font_face_destroy(face); }
};

// Labels are drawn from a font file through FreeType rather than through the system's font
// lookup, whose caches are never freed. The FreeType library lives as long as the process,
// since cairo may keep a face in its own caches until then; cairo frees each face it is done
// with. Null when no font file loads, and the system's lookup is used instead.
std::unique_ptr<cairo_font_face_t, FontFaceDeleter> LabelFace() {
    // Runs once per process. A failed start is remembered as null, and the loop below then skips
    // each file.
    static FT_Library library = [] {
        FT_Library created = nullptr;
        return FT_Init_FreeType(&created) == 0 ? created : nullptr;
    }();
    // Cairo tells user data apart by the key's address, so the key must be static; its contents do
    // not matter.
    static const cairo_user_data_key_t kFaceKey{};
    for (const char* file : kFontFiles) {
        FT_Face face = nullptr;
        if (library == nullptr || FT_New_Face(library, file, 0, &face) != 0) {
            continue;
        }
        std::unique_ptr<cairo_font_face_t, FontFaceDeleter> cairoFace(
            cairo_ft_font_face_create_for_ft_face(face, 0));
        // Cairo does not take ownership of the FreeType face, so its release is tied to the end of
        // the cairo face, which may come later than the end of our pointer.
        if (cairo_font_face_set_user_data(cairoFace.get(), &kFaceKey, face, [](void* done) {
                FT_Done_Face(static_cast<FT_Face>(done));
            }) != CAIRO_STATUS_SUCCESS) {
            // The callback was not attached, so the face has to be released here.
            FT_Done_Face(face);
            continue;
        }
        return cairoFace;
    }
    return nullptr;
}

int RowsOf(const ContactSheet::Group& group) {
    // Division rounded up: 10 pictures need 1 row, 11 need 2, and an empty group needs none.
    return (static_cast<int>(group.pictures.size()) + kColumns - 1) / kColumns;
}

// The y given is the text's baseline, not its top.
void Text(cairo_t* cr, const std::string& text, double size, double x, double y) {
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

void DrawPicture(cairo_t* cr, const std::string& id, const Level& level, double x, double y) {
    // The longer side fills the square: a 400 by 300 level gets scale 0.5, is drawn 200 by 150 and
    // sits 25 lower to be centred. The 1 avoids dividing by zero for a level without size.
    const double scale = kThumb / std::max({level.width, level.height, 1});
    const double width = level.width * scale;
    const double height = level.height * scale;
    // Save and restore keep the shift, and state the painter may set, away from the label and
    // later pictures.
    cairo_save(cr);
    cairo_translate(cr, x + (kThumb - width) / 2, y + (kThumb - height) / 2);
    LevelPainter::Paint(cr, level, LevelPainter::Style::Colored, width, height);
    cairo_restore(cr);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    Text(cr, id, 16, x, y + kThumb + 18);
}

}  // namespace

bool ContactSheet::Save(const std::vector<Group>& groups, const std::filesystem::path& path,
                        std::string& error) {
    // Must match the steps of `top` below. One group of 11 pictures needs 16 + 48 + 2 * 242 = 548
    // pixels.
    double height = kGap;
    for (const Group& group : groups) {
        height += kHeading + RowsOf(group) * (kCell + kLabel);
    }
    const int width = static_cast<int>(kGap + kColumns * kCell);
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, static_cast<int>(height)));
    // Cairo returns a surface in an error state rather than null, for instance when a side is too
    // long, so the status has to be asked for.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        error = "cannot make a contact sheet of " + std::to_string(width) + " x " +
                std::to_string(static_cast<int>(height)) + " pixels";
        return false;
    }
    std::unique_ptr<cairo_t, ContextDeleter> context(cairo_create(surface.get()));
    cairo_t* cr = context.get();
    cairo_set_source_rgb(cr, 0.93, 0.93, 0.93);
    cairo_paint(cr);
    const auto face = LabelFace();
    if (face) {
        cairo_set_font_face(cr, face.get());
    } else {
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    }
    double top = kGap;
    for (const Group& group : groups) {
        // Set again for each group because DrawPicture leaves its own label colour behind.
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        Text(cr, group.title + " (" + std::to_string(group.pictures.size()) + ")", 28, kGap,
             top + 34);
        top += kHeading;
        for (std::size_t i = 0; i < group.pictures.size(); ++i) {
            // Picture 23 goes to column 3 of row 2, so x is 16 + 3 * 216 = 664.
            const double x = kGap + static_cast<double>(i % kColumns) * kCell;
            const double y = top + static_cast<double>(i / kColumns) * (kCell + kLabel);
            DrawPicture(cr, group.pictures[i].first, group.pictures[i].second, x, y);
        }
        top += RowsOf(group) * (kCell + kLabel);
    }
    if (cairo_surface_write_to_png(surface.get(), path.c_str()) != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace tessera
