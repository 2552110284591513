/*
 * Draws a slice of a level's regions into one mesh and later repaints single regions in place.
 * Setup records the slice and asks for a rebuild; OnPopulateMesh then writes the vertices and
 * notes where each region starts and whether it was drawn coloured. The refresh methods compare
 * the current coloured ids with those notes and rewrite just the regions that differ, while the
 * area queries answer from the same notes. Notes and slice must have the same length: otherwise a
 * refresh asks for a rebuild and a query returns false.
 */
#include "picture/PictureImage.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/ui/RectTransform.h"

namespace tessera {

namespace {
constexpr Color32 kBackground{0, 0, 0, 255};
constexpr Color32 kBlank{255, 255, 255, 255};
}  // namespace

void PictureImage::Setup(LevelData* level, std::span<const RegionData> regions,
                         int firstRegionIndex, bool drawBackground, bool drawsKeys,
                         const std::set<int>* colored) {
    level_ = level;
    colored_ = colored;
    // The span serves for the count and the totals below; the regions themselves are looked up in
    // the level again at each use.
    regionCount_ = static_cast<int>(regions.size());
    firstRegionIndex_ = firstRegionIndex;
    drawBackground_ = drawBackground;
    drawsKeys_ = drawsKeys;
    // Four corners and two triangles for the background. With one region of 10 vertices and 24
    // triangle indices, 14 vertices and 30 indices are reserved.
    reservedVertices_ = drawBackground ? 4 : 0;
    reservedIndices_ = drawBackground ? 6 : 0;
    for (const RegionData& region : regions) {
        reservedVertices_ += region.vertices.size();
        reservedIndices_ += region.triangles.size();
    }
    // A pooled image may come here disabled by Clear.
    SetEnabled(true);
    SetVerticesDirty();
}

void PictureImage::Clear() {
    // Without a level the refresh methods return early and the area queries answer false, so the
    // notes of the last drawing can stay as they are.
    level_ = nullptr;
    colored_ = nullptr;
    SetEnabled(false);
    SetVerticesDirty();
}

std::optional<std::span<const RegionData>> PictureImage::DrawnRegions() {
    const LevelFileData* file = level_ ? level_->LevelFileData() : nullptr;
    const std::span<const RegionData> regions =
        file ? CurrentRegions(*file) : std::span<const RegionData>{};
    // A different length means the level's data is gone or its region list changed since the last
    // drawing, so the notes no longer line up with the regions.
    if (!file || regions.size() != drawnColored_.size()) {
        SetVerticesDirty();
        return std::nullopt;
    }
    return regions;
}

bool PictureImage::AddBlankAreas(int colorIndex, int otherColorIndex,
                                 std::vector<Rect>& areas) const {
    return AddAreas(areas, [&](const RegionData& region, bool colored) {
        // One test covers both colours, so a region is added once even when they are the same.
        return !colored &&
               (region.colorIndex == colorIndex || region.colorIndex == otherColorIndex);
    });
}

bool PictureImage::AddColorAreas(int colorIndex, std::vector<Rect>& areas) const {
    return AddAreas(
        areas, [&](const RegionData& region, bool) { return region.colorIndex == colorIndex; });
}

bool PictureImage::AddAreas(std::vector<Rect>& areas,
                            const std::function<bool(const RegionData&, bool)>& wanted) const {
    // A dirty mesh is about to be replaced, so its notes may describe an earlier slice. On false
    // the caller's list is left untouched.
    const LevelFileData* file = level_ && !IsDirty() ? level_->LevelFileData() : nullptr;
    const std::span<const RegionData> regions =
        file ? CurrentRegions(*file) : std::span<const RegionData>{};
    if (!file || regions.size() != drawnColored_.size()) {
        return false;
    }
    const Placement placement = CurrentPlacement();
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const RegionData& region = regions[i];
        // LocalBounds reads the first vertex, so regions without vertices must be skipped.
        if (!region.vertices.empty() && wanted(region, drawnColored_[i])) {
            areas.push_back(LocalBounds(region, placement));
        }
    }
    return true;
}

Rect PictureImage::LocalBounds(const RegionData& region, const Placement& placement) {
    Vector2 min = region.vertices.front();
    Vector2 max = min;
    for (const Vector2 vertex : region.vertices) {
        min = {std::min(min.x, vertex.x), std::min(min.y, vertex.y)};
        max = {std::max(max.x, vertex.x), std::max(max.y, vertex.y)};
    }
    // Vertices are stored relative to the region's bounds corner. With that corner at (30, 40) and
    // a pivot offset of (50, 50) the shift is (-20, -10), so vertices spanning (0, 0) to (10, 5)
    // give (-20, -10) to (-10, -5).
    const Vector2 shift =
        Vector2{static_cast<float>(region.bounds.minX), static_cast<float>(region.bounds.minY)} -
        placement.pivotOffset;
    return Rect::MinMax(min.x + shift.x, min.y + shift.y, max.x + shift.x, max.y + shift.y);
}

void PictureImage::RefreshColoring() {
    if (!level_) {
        return;
    }
    const std::optional<std::span<const RegionData>> regions = DrawnRegions();
    if (!regions) {
        return;
    }
    const std::set<int>& colored = ColoredRegions();
    // Walks the sorted ids alongside the slice. With a first index of 100 and coloured ids {7,
    // 103}, the walk starts at 103, regions 100 to 102 count as blank and 103 as coloured.
    auto nextColored = colored.lower_bound(firstRegionIndex_);
    for (std::size_t i = 0; i < regions->size(); ++i) {
        const int id = firstRegionIndex_ + static_cast<int>(i);
        while (nextColored != colored.end() && *nextColored < id) {
            ++nextColored;
        }
        ShowColoredState(i, (*regions)[i], nextColored != colored.end() && *nextColored == id);
    }
}

void PictureImage::RefreshRegion(int regionId) {
    if (!level_) {
        return;
    }
    // Checked before the range, so an outdated image asks for its rebuild even when the region is
    // not one of its own.
    const std::optional<std::span<const RegionData>> regions = DrawnRegions();
    // For a slice of 50 starting at 100, id 120 becomes index 20, while 99 becomes -1 and is
    // ignored.
    const int index = regionId - firstRegionIndex_;
    if (!regions || index < 0 || index >= static_cast<int>(regions->size())) {
        return;
    }
    const auto i = static_cast<std::size_t>(index);
    ShowColoredState(i, (*regions)[i], ColoredRegions().contains(regionId));
}

void PictureImage::ShowColoredState(std::size_t index, const RegionData& region, bool isColored) {
    // Unchanged regions end here, which keeps a refresh of the whole slice cheap.
    if (isColored == drawnColored_[index]) {
        return;
    }
    drawnColored_[index] = isColored;
    if (regionFirstVertex_[index] != kNotInMesh) {
        // The key changes together with the colour: a region that turns coloured drops to key 0
        // and leaves the highlight, and one that turns blank gets its key back.
        const std::optional<Vector2> key =
            drawsKeys_
                ? std::optional<Vector2>({static_cast<float>(RegionKey(region, isColored)), 0})
                : std::nullopt;
        // AddRegion appends a region's vertices in one run, so the start and the count cover
        // exactly this region.
        RecolorVertices(
            {regionFirstVertex_[index], static_cast<std::uint32_t>(region.vertices.size())},
            RegionColor(region, isColored), key);
    }
}

const std::set<int>& PictureImage::ColoredRegions() const {
    // Without a substitute set this reads through level_, so callers must have checked it for
    // null.
    return colored_ ? *colored_ : level_->LevelSaveData().coloredRegions;
}

std::span<const RegionData> PictureImage::CurrentRegions(const LevelFileData& file) const {
    const std::span<const RegionData> all = file.regions;
    // Clamped to the list as it is now: a slice of 50 from 100 in a list of 120 yields 20 regions.
    // Negative values are raised to 0 before they turn unsigned, where they would become huge.
    const auto first = std::min<std::size_t>(std::max(firstRegionIndex_, 0), all.size());
    const auto count = std::min<std::size_t>(std::max(regionCount_, 0), all.size() - first);
    return all.subspan(first, count);
}

PictureImage::Placement PictureImage::CurrentPlacement() const {
    const RectTransform* rect = GetRectTransform();
    const Rect r = rect->GetRect();
    // A pivot of (0.5, 0.5) in a 200 by 100 rectangle gives (100, 50), which moves picture
    // positions into the pivot-centred local space.
    return {{rect->Pivot().x * r.width, rect->Pivot().y * r.height}};
}

void PictureImage::OnPopulateMesh(Mesh& mesh) {
    const LevelFileData* file = level_ ? level_->LevelFileData() : nullptr;
    if (!file) {
        return;
    }
    const std::set<int>& colored = ColoredRegions();
    const Placement placement = CurrentPlacement();
    const std::span<const RegionData> regions = CurrentRegions(*file);
    // Sized before AddRegions, because NoteRegion writes into both lists by index.
    regionFirstVertex_.assign(regions.size(), kNotInMesh);
    drawnColored_.assign(regions.size(), false);
    mesh.Reserve(reservedVertices_, reservedIndices_);
    if (drawBackground_) {
        AddBackground(mesh, placement, GetRectTransform()->GetRect().Size());
    }
    // Filled before the regions are added, since their colours come from it; later repaints use it
    // too, until the next rebuild.
    palette_.clear();
    for (const Color color : file->colors) {
        palette_.push_back(Color32::From(color));
    }
    AddRegions(mesh, regions, colored, placement);
}

void PictureImage::AddRegions(Mesh& mesh, std::span<const RegionData> regions,
                              const std::set<int>& colored, const Placement& placement) {
    // The coloured ids are sorted, so one walk alongside the regions replaces a tree search
    // per region.
    auto nextColored = colored.lower_bound(firstRegionIndex_);
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const RegionData& region = regions[i];
        const int id = firstRegionIndex_ + static_cast<int>(i);
        while (nextColored != colored.end() && *nextColored < id) {
            ++nextColored;
        }
        const bool isColored = nextColored != colored.end() && *nextColored == id;
        // Must come before AddRegion: the vertex count at this moment is the index of the region's
        // first vertex. After a background the first region starts at 4, and if it has 10 vertices
        // the next starts at 14.
        NoteRegion(i, mesh, isColored);
        AddRegion(mesh, region, RegionColor(region, isColored),
                  drawsKeys_ ? RegionKey(region, isColored) : 0, placement);
    }
}

void PictureImage::NoteRegion(std::size_t index, const Mesh& mesh, bool isColored) {
    regionFirstVertex_[index] = static_cast<std::uint32_t>(mesh.VertexCount());
    drawnColored_[index] = isColored;
}

Color32 PictureImage::RegionColor(const RegionData& region, bool isColored) const {
    return isColored ? PaletteColor(region) : kBlank;
}

int PictureImage::RegionKey(const RegionData& region, bool isColored) const {
    // KeyOf starts at 1, so colour 0 stays distinct from the 0 of regions that carry no key.
    return isColored || region.colorIndex < 0 ? 0 : KeyOf(region.colorIndex);
}

Color32 PictureImage::PaletteColor(const RegionData& region) const {
    // A file may name a colour its palette lacks; such a region stays blank.
    const auto index = static_cast<std::size_t>(region.colorIndex);
    // A negative index turns into a huge unsigned number, so this one comparison catches it as
    // well.
    return index < palette_.size() ? palette_[index] : kBlank;
}

void PictureImage::AddBackground(Mesh& mesh, const Placement& placement, Vector2 size) {
    const Vector2 o = placement.pivotOffset;
    mesh.AddVertex(Vector2{0, 0} - o, kBackground);
    mesh.AddVertex(Vector2{0, size.y} - o, kBackground);
    mesh.AddVertex(Vector2{size.x, size.y} - o, kBackground);
    mesh.AddVertex(Vector2{size.x, 0} - o, kBackground);
    // These indices count from the start of the mesh, so the background has to be added before any
    // region.
    mesh.AddTriangle(0, 1, 2);
    mesh.AddTriangle(0, 2, 3);
}

void PictureImage::AddRegion(Mesh& mesh, const RegionData& region, Color32 color, int key,
                             const Placement& placement) {
    const Vector2 corner{static_cast<float>(region.bounds.minX),
                         static_cast<float>(region.bounds.minY)};
    // This runs for every vertex of the picture on every rebuild. The mesh was reserved for the
    // whole picture, so appending never reallocates; resizing first would fill every vertex twice.
    std::vector<Vertex>& vertices = mesh.Vertices();
    // Taken before the vertices are appended: a region's triangles count from its own first
    // vertex, so with a base of 14 its index 2 becomes 16.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    const Vector2 shift = corner - placement.pivotOffset;
    const Vector2 uv{static_cast<float>(key), 0};
    for (const Vector2 vertex : region.vertices) {
        vertices.push_back({vertex + shift, color, uv});
    }
    std::vector<std::uint32_t>& indices = mesh.Indices();
    const std::size_t first = indices.size();
    // Rounded down to whole triangles, so 8 indices would add 6. An incomplete one would shift the
    // grouping of all the triangles after it.
    const std::size_t count = region.triangles.size() - region.triangles.size() % 3;
    indices.resize(first + count);
    std::uint32_t* index = indices.data() + first;
    for (std::size_t t = 0; t < count; ++t) {
        index[t] = base + static_cast<std::uint32_t>(region.triangles[t]);
    }
}

}  // namespace tessera
