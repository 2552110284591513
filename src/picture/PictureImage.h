#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "engine/ui/RawImage.h"
#include "levels/LevelData.h"
#include "levels/RegionData.h"

namespace tessera {

// Draws a slice of a picture's regions as coloured triangles over its picture-sized rectangle:
// blank regions white and coloured ones in their palette colour, whichever colour is selected.
// The first batch also lays the opaque black background under the whole picture. With keys,
// each blank region also carries its colour's key, from which the cached layer above keeps a key
// image and shows the highlight over the selected colour's blank regions without drawing
// anything again when the selection changes.
//
// Every region the image may draw keeps its vertices in the mesh, so colouring a region
// repaints its vertices instead of rebuilding the mesh.
class PictureImage final : public RawImage {
public:
    // `colored`, when given, stands in for the level's progress; not owned.
    void Setup(LevelData* level, std::span<const RegionData> regions, int firstRegionIndex,
               bool drawBackground, bool drawsKeys, const std::set<int>* colored = nullptr);
    void Clear();
    // The key a blank region of that colour draws in the key image.
    static int KeyOf(int colorIndex) { return colorIndex + 1; }
    // Adds the local rectangles of the blank regions of the two colours as the image last drew
    // them; false when it has not drawn its slice as it now is.
    bool AddBlankAreas(int colorIndex, int otherColorIndex, std::vector<Rect>& areas) const;
    // Adds the local rectangles of every region of the colour, blank or coloured, so that they
    // still hold every blank one when coloured regions turn blank again; false as above.
    bool AddColorAreas(int colorIndex, std::vector<Rect>& areas) const;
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
    bool DrawsLayerKey() const override { return drawsKeys_; }

protected:
    void OnPopulateMesh(Mesh& mesh) override;

private:
    struct Placement {
        // Subtracted from picture positions: the rectangle's pivot in picture pixels.
        Vector2 pivotOffset;
    };

    std::span<const RegionData> CurrentRegions(const LevelFileData& file) const;
    // The slice when the mesh was drawn from it as it is now, so single regions can be
    // repainted; otherwise a rebuild is asked for and there is none.
    std::optional<std::span<const RegionData>> DrawnRegions();
    const std::set<int>& ColoredRegions() const;
    Placement CurrentPlacement() const;
    static Rect LocalBounds(const RegionData& region, const Placement& placement);
    // Adds the regions the test wants, given each with whether it was drawn coloured.
    bool AddAreas(std::vector<Rect>& areas,
                  const std::function<bool(const RegionData&, bool)>& wanted) const;
    void AddRegions(Mesh& mesh, std::span<const RegionData> regions, const std::set<int>& colored,
                    const Placement& placement);
    Color32 PaletteColor(const RegionData& region) const;
    Color32 RegionColor(const RegionData& region, bool isColored) const;
    static void AddBackground(Mesh& mesh, const Placement& placement, Vector2 size);
    // The key a region carries: 0 once coloured and for one that has no colour.
    int RegionKey(const RegionData& region, bool isColored) const;
    static void AddRegion(Mesh& mesh, const RegionData& region, Color32 color, int key,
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
    bool drawsKeys_ = false;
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
