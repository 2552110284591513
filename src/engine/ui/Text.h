#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/TextAnchor.h"

namespace tessera {

// A string drawn in a font. Its mesh has one quad per visible glyph, in character order, each
// quad's corners top-left, top-right, bottom-right, bottom-left with the triangles (0, 1, 2)
// and (2, 3, 0), so its triangle stream has six vertices per glyph. Glyphs are rasterised at
// the font size times the canvas's scale factor, so text stays sharp at any window size.
class Text : public Graphic, public LayoutSource {
public:
    Text();

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    const std::shared_ptr<Font>& GetFont() const { return font_; }
    void SetFont(std::shared_ptr<Font> font);
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size);
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment);
    HorizontalWrapMode HorizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode VerticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);

    // Width of the longest line unwrapped, and height of all lines wrapped at the current width.
    float PreferredWidth() const;
    float PreferredHeight() const;

    std::shared_ptr<Texture> MainTexture() const override;
    bool SnapsToPixels() const override { return true; }

    float MinSize(Axis) const override { return 0; }
    float PreferredSize(Axis axis) const override;
    float FlexibleSize(Axis) const override { return -1; }
    bool LayoutActive() const override { return IsActiveAndEnabled(); }

protected:
    void OnPopulateMesh(Mesh& mesh) override;
    bool NeedsRebuild() const override;
    void OnCreate() override;
    void OnDestroy() override;

private:
    struct Line {
        std::size_t begin = 0;
        std::size_t end = 0;
        float width = 0;
    };
    struct Shaping {
        int pixelSize = 1;
        float unitsPerPixel = 1;
        float ascender = 0;
        float lineHeight = 0;
    };

    Shaping ShapingForCurrentScale() const;
    float Advance(std::size_t index, const Shaping& shaping) const;
    std::vector<Line> BreakLines(float maxWidth, const Shaping& shaping) const;
    void EmitLine(Mesh& mesh, const Line& line, float x, float baseline,
                  const Shaping& shaping) const;
    void Decode();

    std::string text_;
    std::u32string codepoints_;
    std::shared_ptr<Font> font_;
    int fontSize_ = 40;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    float lineSpacing_ = 1.0f;
    int builtPixelSize_ = 0;
    std::uint64_t builtAtlasVersion_ = 0;
};

}  // namespace tessera
