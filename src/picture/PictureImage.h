#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "engine/ui/RawImage.h"
#include "levels/LevelData.h"
#include "levels/RegionData.h"

namespace tessera {

// Draws a slice of a picture's regions as coloured triangles over its picture-sized rectangle:
// blank regions white, coloured ones in their palette colour, and the blank regions of the
// selected colour not at all, since the highlight image draws them. The first batch also lays
// the opaque black background under the whole picture. The highlight image instead draws only
// the still blank regions of the selected colour, with its texture addressed in picture pixels,
// so a repeating texture tiles at the same scale over every highlighted region.
//
// Every region the image may draw keeps its vertices in the mesh, a hidden one fully
// transparent, so colouring a region repaints its vertices instead of rebuilding the mesh.
class PictureImage final : public RawImage {
public:
    // `colored`, when given, stands in for the level's progress; not owned.
    void Setup(LevelData* level, std::span<const RegionData> regions, int firstRegionIndex,
               bool drawBackground, bool highlightMode, const std::set<int>* colored = nullptr);
    void Clear();
    // Repaints, or for the highlight image redraws, just the blank regions of the colour selected
    // before and of the new one.
    void SetSelectedColor(int colorIndex);
    // Shows the level's progress: repaints the regions whose coloured state changed since the
    // image was drawn.
    void RefreshColoring();
    // Shows the coloured state of that one region, when the image draws it: its vertices are
    // repainted and no other region is looked at.
    void RefreshRegion(int regionId);

    LevelData* Level() const { return level_; }
    int FirstRegionIndex() const { return firstRegionIndex_; }
    int RegionCount() const { return regionCount_; }
    bool DrawsBackground() const { return drawBackground_; }
    bool HighlightMode() const { return highlightMode_; }
    int SelectedColor() const { return selectedColor_; }

protected:
    void OnPopulateMesh(Mesh& mesh) override;

private:
    struct Placement {
        // Subtracted from picture positions: the rectangle's pivot in picture pixels.
        Vector2 pivotOffset;
        // Zero when the image has no texture.
        Vector2 textureSize;
    };

    std::span<const RegionData> CurrentRegions(const LevelFileData& file) const;
    // The slice when the mesh was drawn from it as it is now, so single regions can be
    // repainted; otherwise a rebuild is asked for and there is none.
    std::optional<std::span<const RegionData>> DrawnRegions();
    const std::set<int>& ColoredRegions() const;
    Placement CurrentPlacement() const;
    // Whether the region's look depends on which colour is selected, between the two colours.
    bool ChangesWithSelection(std::size_t index, const RegionData& region, int before) const;
    void RepaintSelection(std::span<const RegionData> regions, int before);
    void RedrawHighlight(std::span<const RegionData> regions, int before);
    static Rect LocalBounds(const RegionData& region, const Placement& placement);
    bool IsSelected(const RegionData& region) const;
    void AddBatchRegions(Mesh& mesh, std::span<const RegionData> regions,
                         const std::set<int>& colored, const Placement& placement);
    void AddHighlightedRegions(Mesh& mesh, std::span<const RegionData> regions,
                               const std::set<int>& colored, const Placement& placement);
    Color32 PaletteColor(const RegionData& region) const;
    Color32 RegionColor(const RegionData& region, bool isColored) const;
    static void AddBackground(Mesh& mesh, const Placement& placement, Vector2 size);
    static void AddRegion(Mesh& mesh, const RegionData& region, Color32 color, bool useUv,
                          const Placement& placement);
    void NoteRegion(std::size_t index, const Mesh& mesh, bool isColored);
    void ShowColoredState(std::size_t index, const RegionData& region, bool isColored);

    static constexpr std::uint32_t kNotInMesh = UINT32_MAX;

    // Not owned: every level lives for the whole run.
    LevelData* level_ = nullptr;
    const std::set<int>* colored_ = nullptr;
    // A range of the level's region list rather than a view into it, so a level whose data
    // was released and loaded again is read from its current storage.
    int firstRegionIndex_ = 0;
    int regionCount_ = 0;
    bool drawBackground_ = false;
    bool highlightMode_ = false;
    int selectedColor_ = -1;
    // What the slice needs at most, so a rebuild never grows the mesh piecewise.
    std::size_t reservedVertices_ = 0;
    std::size_t reservedIndices_ = 0;
    // The level's palette in vertex form, refreshed at every rebuild.
    std::vector<Color32> palette_;
    // Per region of the slice, as last drawn: where its vertices start in the mesh, and
    // whether it was coloured.
    std::vector<std::uint32_t> regionFirstVertex_;
    std::vector<bool> drawnColored_;
};

}  // namespace tessera
