/*
 * Turns a string into glyph quads and measures it for layout. The text is decoded once into
 * codepoints, and line ranges index those, not bytes. Drawing and measuring run the same path: a
 * shaping for the current scale, then line breaking, which sums per-glyph advances. Mesh building
 * then aligns the lines in the rect and emits their quads. It also records the pixel size and
 * atlas version it used, so that a later check can tell when the mesh has gone stale.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/RectTransform.h"

namespace tessera {

namespace {
// The lead byte gives the number of continuation bytes and its own payload bits; each continuation
// byte adds six more. For example C3 A9: C3 leaves 3, shifted to C0, and A9 adds 29, giving
// U+00E9.
std::u32string DecodeUtf8(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        char32_t codepoint = extra == 0   ? lead
                             : extra == 1 ? lead & 0x1F
                             : extra == 2 ? lead & 0x0F
                                          : lead & 0x07;
        ++i;
        // The second condition keeps a sequence cut off at the end of the string from reading past
        // it.
        for (int k = 0; k < extra && i < text.size(); ++k, ++i) {
            codepoint = (codepoint << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
        }
        out.push_back(codepoint);
    }
    return out;
}

// Share of the spare width that goes to the left of a line.
float HorizontalFraction(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return 0.5f;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return 1.0f;
        default:
            return 0.0f;
    }
}

// Share of the spare height that goes above the block of lines.
float VerticalFraction(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight:
            return 0.5f;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight:
            return 1.0f;
        default:
            return 0.0f;
    }
}
}  // namespace

Text::Text() : font_(Font::Default()) {}

void Text::SetText(std::string text) {
    // Setting the same string again costs no decoding and no mesh rebuild.
    if (text_ != text) {
        text_ = std::move(text);
        Decode();
        SetVerticesDirty();
    }
}

void Text::Decode() {
    codepoints_ = DecodeUtf8(text_);
}

void Text::SetFont(std::shared_ptr<Font> font) {
    font_ = std::move(font);
    SetVerticesDirty();
}

void Text::SetFontSize(int size) {
    // At least 1, so that units per pixel stays above zero; mesh building divides by it.
    fontSize_ = std::max(size, 1);
    SetVerticesDirty();
}

void Text::SetAlignment(TextAnchor alignment) {
    alignment_ = alignment;
    SetVerticesDirty();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    horizontalOverflow_ = mode;
    SetVerticesDirty();
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    verticalOverflow_ = mode;
    SetVerticesDirty();
}

void Text::SetLineSpacing(float spacing) {
    lineSpacing_ = spacing;
    SetVerticesDirty();
}

std::shared_ptr<Texture> Text::MainTexture() const {
    return font_ ? font_->AtlasTexture() : nullptr;
}

// The pixel size is rounded to a whole number, and units per pixel comes from that rounded size,
// not from the canvas scale. Font size 40 at 1.26 pixels per unit gives 50 pixels and 0.8 units
// per pixel. Without a font the ascender and line height stay 0.
Text::Shaping Text::ShapingForCurrentScale() const {
    Shaping shaping;
    shaping.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize_ * PixelsPerUnit())));
    shaping.unitsPerPixel = static_cast<float>(fontSize_) / shaping.pixelSize;
    if (font_) {
        const FontMetrics metrics = font_->Metrics(shaping.pixelSize);
        shaping.ascender = metrics.ascender * shaping.unitsPerPixel;
        shaping.lineHeight = metrics.lineHeight * shaping.unitsPerPixel * lineSpacing_;
    }
    return shaping;
}

// Needs a font and a valid index. Line breaking and glyph placement both use this, so a line's
// measured width matches where its glyphs land. An advance of 12.4 with kerning -0.7 rounds to 12
// pixels, or 9.6 units at 0.8 units per pixel.
float Text::Advance(std::size_t index, const Shaping& shaping) const {
    const char32_t codepoint = codepoints_[index];
    float advance = font_->Glyph(codepoint, shaping.pixelSize).advance;
    if (index + 1 < codepoints_.size()) {
        advance += font_->Kerning(codepoint, codepoints_[index + 1], shaping.pixelSize);
    }
    // Whole pixels keep every glyph on the pixel grid.
    return std::round(advance) * shaping.unitsPerPixel;
}

// Greedy wrapping in one pass. With every advance 10 and a limit of 35, "ab cd" notes the break at
// index 2 with width 20, overflows at 'c' (30 + 10), and yields [0, 2) and [3, 5), each 20 wide.
// Empty text still yields one empty line, and an infinite limit splits at newlines only.
std::vector<Text::Line> Text::BreakLines(float maxWidth, const Shaping& shaping) const {
    std::vector<Line> lines;
    Line line;
    std::size_t lastBreak = std::string::npos;
    float widthAtBreak = 0;
    for (std::size_t i = 0; i < codepoints_.size(); ++i) {
        const char32_t codepoint = codepoints_[i];
        if (codepoint == U'\n') {
            line.end = i;
            lines.push_back(line);
            line = {i + 1, i + 1, 0};
            lastBreak = std::string::npos;
            continue;
        }
        const float advance = Advance(i, shaping);
        // The first character of a line is never counted as overflowing, so a glyph wider than the
        // limit gets a line to itself instead of leaving an empty one before it.
        const bool overflows = line.width + advance > maxWidth && i > line.begin;
        // A space past the limit stays on its line; the next visible character triggers the wrap.
        if (overflows && codepoint != U' ') {
            if (lastBreak != std::string::npos) {
                // Wrap after the last space; the space itself is dropped.
                lines.push_back({line.begin, lastBreak, widthAtBreak});
                line.begin = lastBreak + 1;
                line.width = 0;
                // Characters after the break were already measured into the old line, so their
                // width is summed again for the new one.
                for (std::size_t k = line.begin; k < i; ++k) {
                    line.width += Advance(k, shaping);
                }
            } else {
                // No space to break at: the word is split before this character.
                lines.push_back({line.begin, i, line.width});
                line = {i, i, 0};
            }
            lastBreak = std::string::npos;
        }
        if (codepoint == U' ') {
            lastBreak = i;
            // Taken before the space's advance is added, so a wrapped line's width, and hence its
            // alignment, leaves that space out.
            widthAtBreak = line.width;
        }
        line.width += advance;
    }
    line.end = codepoints_.size();
    lines.push_back(line);
    return lines;
}

float Text::PreferredWidth() const {
    if (!font_) {
        return 0;
    }
    const Shaping shaping = ShapingForCurrentScale();
    float widest = 0;
    for (const Line& line : BreakLines(std::numeric_limits<float>::infinity(), shaping)) {
        widest = std::max(widest, line.width);
    }
    return widest;
}

// Depends on the rect's current width when wrapping, so the width has to be settled before this is
// asked. Lines that truncation would drop are counted too.
float Text::PreferredHeight() const {
    if (!font_) {
        return 0;
    }
    const Shaping shaping = ShapingForCurrentScale();
    const float maxWidth = horizontalOverflow_ == HorizontalWrapMode::Wrap
                               ? GetRectTransform()->GetRect().width
                               : std::numeric_limits<float>::infinity();
    return static_cast<float>(BreakLines(maxWidth, shaping).size()) * shaping.lineHeight;
}

float Text::PreferredSize(Axis axis) const {
    return axis == Axis::Horizontal ? PreferredWidth() : PreferredHeight();
}

bool Text::NeedsRebuild() const {
    if (!font_) {
        return false;
    }
    // Must match the formula in ShapingForCurrentScale, or the comparison with the built size
    // would be wrong. The built size starts at 0, which this never equals, so a text not yet built
    // reports true.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize_ * PixelsPerUnit())));
    return pixelSize != builtPixelSize_ || font_->AtlasVersion() != builtAtlasVersion_;
}

void Text::OnPopulateMesh(Mesh& mesh) {
    if (!font_ || codepoints_.empty()) {
        return;
    }
    const std::uint64_t atlasBefore = font_->AtlasVersion();
    const Shaping shaping = ShapingForCurrentScale();
    const Rect r = GetRectTransform()->GetRect();
    const float maxWidth = horizontalOverflow_ == HorizontalWrapMode::Wrap
                               ? r.width + 0.001f
                               : std::numeric_limits<float>::infinity();
    std::vector<Line> lines = BreakLines(maxWidth, shaping);
    if (verticalOverflow_ == VerticalWrapMode::Truncate && shaping.lineHeight > 0) {
        // Whole lines only: a height of 100 with lines of 30 keeps three.
        const auto fitting = static_cast<std::size_t>((r.height + 0.001f) / shaping.lineHeight);
        lines.resize(std::min(lines.size(), fitting));
    }
    const float blockHeight = static_cast<float>(lines.size()) * shaping.lineHeight;
    // Y grows upwards. With 40 units spare, middle alignment starts 20 below the top edge and
    // lower alignment 40; a block taller than the rect sticks out instead.
    const float top = r.YMax() - (r.height - blockHeight) * VerticalFraction(alignment_);
    const float pixel = shaping.unitsPerPixel;
    // Rounds to a multiple of one pixel in local units: with 0.5 units per pixel, 10.3 becomes
    // 10.5.
    auto snap = [pixel](float value) { return std::round(value / pixel) * pixel; };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const float x = r.x + (r.width - lines[i].width) * HorizontalFraction(alignment_);
        const float baseline = top - shaping.ascender - static_cast<float>(i) * shaping.lineHeight;
        EmitLine(mesh, lines[i], snap(x), snap(baseline), shaping);
    }
    builtPixelSize_ = shaping.pixelSize;
    builtAtlasVersion_ = font_->AtlasVersion();
    if (builtAtlasVersion_ != atlasBefore) {
        // The atlas was rebuilt larger while glyphs were added: earlier quads are stale.
        mesh.Clear();
        // Starts over with the new atlas; the recursion ends at the first pass that leaves the
        // version unchanged.
        OnPopulateMesh(mesh);
    }
}

// Moves x along as a pen from glyph to glyph. Glyphs without an area, such as a space, add no quad
// but still advance it.
void Text::EmitLine(Mesh& mesh, const Line& line, float x, float baseline,
                    const Shaping& shaping) const {
    const Color32 color = Color32::From(GetColor());
    const float unit = shaping.unitsPerPixel;
    for (std::size_t i = line.begin; i < line.end; ++i) {
        const GlyphInfo& glyph = font_->Glyph(codepoints_[i], shaping.pixelSize);
        if (glyph.width > 0 && glyph.height > 0) {
            const float left = x + glyph.bearingX * unit;
            const float top = baseline + glyph.bearingY * unit;
            const float right = left + glyph.width * unit;
            const float bottom = top - glyph.height * unit;
            mesh.AddQuad({{left, top}, color, {glyph.uMin, glyph.vMax}},
                         {{right, top}, color, {glyph.uMax, glyph.vMax}},
                         {{right, bottom}, color, {glyph.uMax, glyph.vMin}},
                         {{left, bottom}, color, {glyph.uMin, glyph.vMin}});
        }
        x += Advance(i, shaping);
    }
}

void Text::OnCreate() {
    Graphic::OnCreate();
    GetRectTransform()->AttachLayoutSource(this);
}

void Text::OnDestroy() {
    // Undoes the attach from OnCreate while the base class is still set up; the rect transform may
    // be absent here.
    if (RectTransform* rect = RectTransform::Of(GetGameObject())) {
        rect->DetachLayoutSource(this);
    }
    Graphic::OnDestroy();
}

}  // namespace tessera
