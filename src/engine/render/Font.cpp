/*
 * Turns codepoints into atlas entries: Glyph answers from a cache keyed by codepoint and pixel
 * size, and on a miss Rasterise has FreeType draw the bitmap and packs it into the atlas. When the
 * atlas runs out of room or its texture was lost with the GPU context, an empty one replaces it,
 * the cache is cleared and the version rises, so texture coordinates are only good for the
 * AtlasVersion they were taken at. The pixel size is state of the FreeType face, so metrics,
 * kerning and bitmaps are read only after setting it.
 */
#include "engine/render/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <optional>
#include <string>

#include "engine/runtime/FileReader.h"
#include "engine/runtime/Log.h"

namespace tessera {

namespace {
constexpr int kFirstAtlasSize = 1024;
constexpr int kLargestAtlasSize = 4096;

// Started on first use and never shut down, so fonts held in static variables can still close
// their faces at exit. A null result makes FromBytes refuse the font.
FT_Library Library() {
    static FT_Library library = [] {
        FT_Library created = nullptr;
        if (FT_Init_FreeType(&created) != 0) {
            Log::Error("[Font] FreeType could not start");
        }
        return created;
    }();
    return library;
}

std::shared_ptr<Font> FirstLoadable(std::initializer_list<const char*> files) {
    for (const char* file : files) {
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error)) {
            if (auto font = Font::LoadFile(file)) {
                return font;
            }
        }
    }
    return nullptr;
}
}  // namespace

// FreeType reads a memory face from the caller's bytes without copying them, so they stay here as
// long as the face is open; the destructor's body closes the face before the members are
// destroyed.
struct Font::Face {
    std::vector<std::uint8_t> bytes;
    FT_Face face = nullptr;

    ~Face() {
        if (face) {
            FT_Done_Face(face);
        }
    }
    void SetSize(int pixelSize) const { FT_Set_Pixel_Sizes(face, 0, pixelSize); }
    bool Has(char32_t codepoint) const { return FT_Get_Char_Index(face, codepoint) != 0; }
};

Font::Font(std::string name, std::unique_ptr<Face> face)
    : Asset(std::move(name)),
      face_(std::move(face)),
      atlas_(std::make_unique<GlyphAtlas>(kFirstAtlasSize)) {}

Font::~Font() = default;

std::shared_ptr<Font> Font::LoadFile(const std::filesystem::path& file, std::string name) {
    std::string error;
    const std::optional<std::string> text =
        FileReader::ReadAll(file, FileReader::kMaxDataBytes, error);
    if (!text) {
        Log::Error("[Font] " + error);
        return nullptr;
    }
    return FromBytes(std::vector<std::uint8_t>(text->begin(), text->end()),
                     name.empty() ? file.stem().string() : std::move(name));
}

std::shared_ptr<Font> Font::FromBytes(std::vector<std::uint8_t> bytes, std::string name) {
    auto face = std::make_unique<Face>();
    face->bytes = std::move(bytes);
    if (!Library() ||
        FT_New_Memory_Face(Library(), face->bytes.data(), static_cast<FT_Long>(face->bytes.size()),
                           0, &face->face) != 0) {
        Log::Error("[Font] " + name + " is not a font FreeType can read");
        // Leaves ~Face nothing to close, as no face was opened.
        face->face = nullptr;
        return nullptr;
    }
    return std::shared_ptr<Font>(new Font(std::move(name), std::move(face)));
}

const std::shared_ptr<Font>& Font::Default() {
    static const std::shared_ptr<Font> font = [] {
        auto fallback = FirstLoadable({"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
        auto primary = FirstLoadable({"/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf",
                                      "/usr/share/fonts/truetype/quicksand/Quicksand-Regular.ttf"});
        // Without the primary face the result is the fallback itself, which is null when that file
        // cannot be loaded either.
        if (!primary) {
            Log::Warning("[Font] Quicksand is not installed; text uses DejaVu Sans");
            return fallback;
        }
        primary->SetFallback(fallback);
        return primary;
    }();
    return font;
}

// The reference holds until the atlas is rebuilt, which a later call may cause.
const GlyphInfo& Font::Glyph(char32_t codepoint, int pixelSize) {
    RenewLostAtlas();
    const auto key = std::make_pair(codepoint, pixelSize);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) {
        return it->second;
    }
    // Rasterise finishes before the entry is inserted, so an atlas growth inside it clears only
    // older entries. Failed glyphs are cached as empty too and not tried again until the atlas is
    // rebuilt.
    return glyphs_.emplace(key, Rasterise(codepoint, pixelSize)).first->second;
}

FontMetrics Font::Metrics(int pixelSize) {
    face_->SetSize(pixelSize);
    const FT_Size_Metrics& metrics = face_->face->size->metrics;
    // FreeType counts in 1/64 pixel: an ascender of 832 is 13 pixels.
    return {metrics.ascender / 64.0f, metrics.descender / 64.0f, metrics.height / 64.0f};
}

float Font::Kerning(char32_t left, char32_t right, int pixelSize) {
    // A pair with a glyph this face lacks gets no kerning, even when the fallback has both.
    if (!FT_HAS_KERNING(face_->face) || !face_->Has(left) || !face_->Has(right)) {
        return 0.0f;
    }
    face_->SetSize(pixelSize);
    FT_Vector kerning{};
    FT_Get_Kerning(face_->face, FT_Get_Char_Index(face_->face, left),
                   FT_Get_Char_Index(face_->face, right), FT_KERNING_DEFAULT, &kerning);
    return kerning.x / 64.0f;
}

GlyphInfo Font::Rasterise(char32_t codepoint, int pixelSize) {
    const Face* source = face_.get();
    if (!source->Has(codepoint) && fallback_ && fallback_->face_->Has(codepoint)) {
        source = fallback_->face_.get();
    }
    source->SetSize(pixelSize);
    if (FT_Load_Char(source->face, codepoint, FT_LOAD_RENDER) != 0) {
        return {};
    }
    const FT_GlyphSlot slot = source->face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    GlyphInfo glyph;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.bearingX = slot->bitmap_left;
    glyph.bearingY = slot->bitmap_top;
    glyph.advance = slot->advance.x / 64.0f;
    // A space has no pixels and takes no atlas room, but keeps its advance.
    if (glyph.width == 0 || glyph.height == 0) {
        return glyph;
    }
    const std::span<const std::uint8_t> coverage(
        bitmap.buffer, static_cast<std::size_t>(bitmap.pitch) * bitmap.rows);
    auto spot = atlas_->Insert(glyph.width, glyph.height, coverage, bitmap.pitch);
    // Growth empties the atlas, so the glyph is rendered again into the new one. Doubling from
    // 1024 stops at 4096, which limits the recursion to two growths.
    if (!spot && atlas_->Size() < kLargestAtlasSize) {
        GrowAtlas();
        return Rasterise(codepoint, pixelSize);
    }
    if (!spot) {
        Log::Warning("[Font] The glyph atlas of " + Name() + " is full");
        return {};
    }
    // A glyph 10 wide at x = 1 spans u from 1/1024 to 11/1024 in the first atlas.
    const float size = static_cast<float>(atlas_->Size());
    glyph.uMin = spot->x / size;
    glyph.vMin = spot->y / size;
    glyph.uMax = (spot->x + spot->width) / size;
    glyph.vMax = (spot->y + spot->height) / size;
    return glyph;
}

std::uint64_t Font::AtlasVersion() {
    RenewLostAtlas();
    return atlasVersion_;
}

void Font::GrowAtlas() {
    atlas_ = std::make_unique<GlyphAtlas>(atlas_->Size() * 2);
    glyphs_.clear();
    ++atlasVersion_;
}

// The atlas keeps no copy of its glyphs once they are on the GPU, so a new context starts an
// empty one of the same size, and texts rasterise what they show again.
void Font::RenewLostAtlas() {
    if (!atlas_->GetTexture()->Lost()) {
        return;
    }
    atlas_ = std::make_unique<GlyphAtlas>(atlas_->Size());
    glyphs_.clear();
    ++atlasVersion_;
}

}  // namespace tessera
