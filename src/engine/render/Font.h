#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/GlyphAtlas.h"
#include "engine/runtime/Asset.h"

namespace tessera {

// Where a glyph sits in the atlas and how it is placed on a line, in pixels of its size.
struct GlyphInfo {
    float uMin = 0, vMin = 0, uMax = 0, vMax = 0;
    int width = 0;
    int height = 0;
    int bearingX = 0;
    // Distance from the baseline up to the glyph's top row.
    int bearingY = 0;
    float advance = 0;
};

struct FontMetrics {
    float ascender = 0;
    float descender = 0;
    float lineHeight = 0;
};

// A typeface read with FreeType. Glyphs are rasterised on first use at each pixel size and kept
// in one atlas; a glyph the face lacks comes from the fallback face.
class Font final : public Asset {
public:
    ~Font() override;

    static std::shared_ptr<Font> LoadFile(const std::filesystem::path& file, std::string name = {});
    static std::shared_ptr<Font> FromBytes(std::vector<std::uint8_t> bytes, std::string name);
    // The game's rounded face (Quicksand), with DejaVu Sans behind it for missing glyphs.
    static const std::shared_ptr<Font>& Default();

    void SetFallback(std::shared_ptr<Font> fallback) { fallback_ = std::move(fallback); }

    const GlyphInfo& Glyph(char32_t codepoint, int pixelSize);
    FontMetrics Metrics(int pixelSize);
    float Kerning(char32_t left, char32_t right, int pixelSize);

    const std::shared_ptr<CoverageTexture>& AtlasTexture() const { return atlas_->GetTexture(); }
    // Changes when the atlas was rebuilt, larger or after its GPU context was replaced: glyph
    // positions taken before are stale.
    std::uint64_t AtlasVersion();

private:
    struct Face;
    Font(std::string name, std::unique_ptr<Face> face);

    GlyphInfo Rasterise(char32_t codepoint, int pixelSize);
    void GrowAtlas();
    void RenewLostAtlas();

    std::unique_ptr<Face> face_;
    std::shared_ptr<Font> fallback_;
    std::unique_ptr<GlyphAtlas> atlas_;
    std::map<std::pair<char32_t, int>, GlyphInfo> glyphs_;
    std::uint64_t atlasVersion_ = 1;
};

}  // namespace tessera
