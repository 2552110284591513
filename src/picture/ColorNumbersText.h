#pragma once

#include <array>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "engine/ui/Text.h"
#include "levels/LevelData.h"
#include "levels/RegionData.h"

namespace tessera {

// Draws the number of every blank region of a picture in one mesh. The text layer renders the
// ten digits "0123456789" once per rebuild, and their glyph quads are copied to every region's
// number position, scaled to the region's number size, so thousands of numbers share one mesh
// and one font texture. The element is stretched over the picture with its pivot at the
// lower-left corner, so local units are picture pixels. Sizes are picture pixels; spacing and
// padding are in the units of the rendered glyphs.
class ColorNumbersText final : public Text {
public:
    static constexpr const char* kDigits = "0123456789";
    static constexpr int kDigitFontSize = 300;

    // The decimal digits of a number, least significant first: 0 has the one digit 0, a
    // negative number has none.
    struct Digits {
        std::array<int, 10> values{};
        int count = 0;

        std::span<const int> View() const { return {values.data(), std::size_t(count)}; }
    };
    static Digits GetDigits(int number);

    tessera::LevelData* LevelData() const { return level_; }
    void SetLevelData(tessera::LevelData* level);
    float LetterSpacing() const { return letterSpacing_; }
    void SetLetterSpacing(float spacing);
    float MaxNumberSize() const { return maxNumberSize_; }
    void SetMaxNumberSize(float size);
    float MinNumberSize() const { return minNumberSize_; }
    void SetMinNumberSize(float size);
    float Padding() const { return padding_; }
    void SetPadding(float padding);
    // Numbers smaller than this are left out; raised and lowered with the zoom.
    float MinSizeToShow() const { return minSizeToShow_; }
    void SetMinSizeToShow(float size);
    // Shows the level's progress: rebuilds with the promise that only the numbers of regions
    // whose coloured state changed since the last rebuild appear or vanish, so just their
    // blocks are drawn again.
    void RefreshColoring();
    // Shows the coloured state of that one region: its number alone appears or vanishes.
    void RefreshRegion(int regionId);

    // The numbers are scaled freely with the picture; snapping the block to whole pixels would
    // only shift it against the regions underneath.
    bool SnapsToPixels() const override { return false; }

protected:
    void OnCreate() override;
    void OnPopulateMesh(Mesh& mesh) override;

private:
    static constexpr std::size_t kVerticesPerGlyph = 6;
    static constexpr std::size_t kGlyphCount = 10;

    struct Glyph {
        std::array<Vertex, kVerticesPerGlyph> stream;
        float width = 0;
        float height = 0;
    };

    void SetProperty(float& property, float value);
    static bool WantsNumber(const RegionData& region, const std::set<int>& colored);
    // The level's regions when the mesh was drawn from them as they are now; otherwise a
    // rebuild is asked for and there are none.
    const LevelFileData* DrawnFile();
    void ShowWanted(std::size_t index, const RegionData& region, bool wanted);
    // Places the digits of the region's number: calls place(glyph, centre, half extents) for
    // each shown digit, left to right.
    template <class Place>
    void LayOutNumber(const RegionData& region, Place place) const;
    void AddRegionNumber(Mesh& mesh, const RegionData& region) const;
    // Where the region's number is drawn when shown; empty when it is too small to show.
    std::optional<Rect> NumberArea(const RegionData& region) const;
    static void EmitGlyph(Mesh& mesh, const Glyph& glyph, Vector2 center, Vector2 half);

    // Not owned: every level lives for the whole run.
    tessera::LevelData* level_ = nullptr;
    float letterSpacing_ = 0;
    float maxNumberSize_ = 100;
    float minNumberSize_ = 10;
    float padding_ = 0;
    float minSizeToShow_ = 0;
    bool renderingDigits_ = false;
    // The ten digits as the text layer rendered them at the last rebuild.
    std::array<Glyph, kGlyphCount> glyphs_;
    // Per region of the level at the last rebuild: whether it was blank and colourable.
    std::vector<bool> wanted_;
};

}  // namespace tessera
