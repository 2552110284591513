#include "picture/PictureImage.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/ui/RectTransform.h"

namespace tessera {

namespace {
constexpr Color32 kBackground{0, 0, 0, 255};
constexpr Color32 kBlank{255, 255, 255, 255};
// Blended over what lies below, it leaves every pixel exactly as it was.
constexpr Color32 kHidden{0, 0, 0, 0};
}  // namespace

void PictureImage::Setup(LevelData* level, std::span<const RegionData> regions,
                         int firstRegionIndex, bool drawBackground, bool highlightMode,
                         const std::set<int>* colored) {
    level_ = level;
    colored_ = colored;
    regionCount_ = static_cast<int>(regions.size());
    firstRegionIndex_ = firstRegionIndex;
    drawBackground_ = drawBackground;
    highlightMode_ = highlightMode;
    selectedColor_ = -1;
    reservedVertices_ = drawBackground ? 4 : 0;
    reservedIndices_ = drawBackground ? 6 : 0;
    for (const RegionData& region : regions) {
        reservedVertices_ += region.vertices.size();
        reservedIndices_ += region.triangles.size();
    }
    SetEnabled(true);
    SetVerticesDirty();
}

void PictureImage::Clear() {
    level_ = nullptr;
    colored_ = nullptr;
    SetEnabled(false);
    selectedColor_ = -1;
    SetVerticesDirty();
}

void PictureImage::SetSelectedColor(int colorIndex) {
    if (colorIndex == selectedColor_) {
        return;
    }
    const int before = std::exchange(selectedColor_, colorIndex);
    const std::optional<std::span<const RegionData>> regions = DrawnRegions();
    if (!regions) {
        return;
    }
    if (highlightMode_) {
        RedrawHighlight(*regions, before);
    } else {
        RepaintSelection(*regions, before);
    }
}

std::optional<std::span<const RegionData>> PictureImage::DrawnRegions() {
    const LevelFileData* file = level_ ? level_->LevelFileData() : nullptr;
    const std::span<const RegionData> regions =
        file ? CurrentRegions(*file) : std::span<const RegionData>{};
    if (!file || regions.size() != drawnColored_.size()) {
        SetVerticesDirty();
        return std::nullopt;
    }
    return regions;
}

bool PictureImage::ChangesWithSelection(std::size_t index, const RegionData& region,
                                        int before) const {
    return region.colorIndex >= 0 && (region.colorIndex == before || IsSelected(region)) &&
           !drawnColored_[index];
}

// The blank regions of the colour selected before come back white, the new colour's go clear
// for the highlight under them.
void PictureImage::RepaintSelection(std::span<const RegionData> regions, int before) {
    std::vector<VertexPaint> paints;
    for (std::size_t i = 0; i < regions.size(); ++i) {
        if (ChangesWithSelection(i, regions[i], before) && regionFirstVertex_[i] != kNotInMesh) {
            paints.push_back(
                {{regionFirstVertex_[i], static_cast<std::uint32_t>(regions[i].vertices.size())},
                 RegionColor(regions[i], false)});
        }
    }
    RecolorVertices(paints);
}

// The highlight holds the selected colour's regions only, so it is rebuilt, with the promise
// that it changes nowhere but over the blank regions it drops and gains.
void PictureImage::RedrawHighlight(std::span<const RegionData> regions, int before) {
    const Placement placement = CurrentPlacement();
    for (std::size_t i = 0; i < regions.size(); ++i) {
        if (ChangesWithSelection(i, regions[i], before) && !regions[i].vertices.empty()) {
            SetVerticesDirty(LocalBounds(regions[i], placement));
        }
    }
}

Rect PictureImage::LocalBounds(const RegionData& region, const Placement& placement) {
    Vector2 min = region.vertices.front();
    Vector2 max = min;
    for (const Vector2 vertex : region.vertices) {
        min = {std::min(min.x, vertex.x), std::min(min.y, vertex.y)};
        max = {std::max(max.x, vertex.x), std::max(max.y, vertex.y)};
    }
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
    const std::optional<std::span<const RegionData>> regions = DrawnRegions();
    const int index = regionId - firstRegionIndex_;
    if (!regions || index < 0 || index >= static_cast<int>(regions->size())) {
        return;
    }
    const auto i = static_cast<std::size_t>(index);
    ShowColoredState(i, (*regions)[i], ColoredRegions().contains(regionId));
}

void PictureImage::ShowColoredState(std::size_t index, const RegionData& region, bool isColored) {
    if (isColored == drawnColored_[index]) {
        return;
    }
    drawnColored_[index] = isColored;
    if (regionFirstVertex_[index] != kNotInMesh) {
        RecolorVertices(
            {regionFirstVertex_[index], static_cast<std::uint32_t>(region.vertices.size())},
            RegionColor(region, isColored));
    }
}

const std::set<int>& PictureImage::ColoredRegions() const {
    return colored_ ? *colored_ : level_->LevelSaveData().coloredRegions;
}

std::span<const RegionData> PictureImage::CurrentRegions(const LevelFileData& file) const {
    const std::span<const RegionData> all = file.regions;
    const auto first = std::min<std::size_t>(std::max(firstRegionIndex_, 0), all.size());
    const auto count = std::min<std::size_t>(std::max(regionCount_, 0), all.size() - first);
    return all.subspan(first, count);
}

PictureImage::Placement PictureImage::CurrentPlacement() const {
    const RectTransform* rect = GetRectTransform();
    const Rect r = rect->GetRect();
    const std::shared_ptr<Texture>& texture = GetTexture();
    return {{rect->Pivot().x * r.width, rect->Pivot().y * r.height},
            texture ? Vector2{static_cast<float>(texture->Width()),
                              static_cast<float>(texture->Height())}
                    : Vector2{}};
}

bool PictureImage::IsSelected(const RegionData& region) const {
    return region.colorIndex >= 0 && region.colorIndex == selectedColor_;
}

void PictureImage::OnPopulateMesh(Mesh& mesh) {
    const LevelFileData* file = level_ ? level_->LevelFileData() : nullptr;
    if (!file) {
        return;
    }
    const std::set<int>& colored = ColoredRegions();
    const Placement placement = CurrentPlacement();
    const std::span<const RegionData> regions = CurrentRegions(*file);
    regionFirstVertex_.assign(regions.size(), kNotInMesh);
    drawnColored_.assign(regions.size(), false);
    mesh.Reserve(reservedVertices_, reservedIndices_);
    if (drawBackground_) {
        AddBackground(mesh, placement, GetRectTransform()->GetRect().Size());
    }
    palette_.clear();
    for (const Color color : file->colors) {
        palette_.push_back(Color32::From(color));
    }
    if (highlightMode_) {
        AddHighlightedRegions(mesh, regions, colored, placement);
    } else {
        AddBatchRegions(mesh, regions, colored, placement);
    }
}

void PictureImage::AddBatchRegions(Mesh& mesh, std::span<const RegionData> regions,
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
        NoteRegion(i, mesh, isColored);
        AddRegion(mesh, region, RegionColor(region, isColored), false, placement);
    }
}

// Every region of the selected colour; the coloured ones hidden.
void PictureImage::AddHighlightedRegions(Mesh& mesh, std::span<const RegionData> regions,
                                         const std::set<int>& colored, const Placement& placement) {
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const RegionData& region = regions[i];
        const bool isColored = colored.contains(firstRegionIndex_ + static_cast<int>(i));
        if (IsSelected(region)) {
            NoteRegion(i, mesh, isColored);
            AddRegion(mesh, region, RegionColor(region, isColored), true, placement);
        } else {
            drawnColored_[i] = isColored;
        }
    }
}

void PictureImage::NoteRegion(std::size_t index, const Mesh& mesh, bool isColored) {
    regionFirstVertex_[index] = static_cast<std::uint32_t>(mesh.VertexCount());
    drawnColored_[index] = isColored;
}

Color32 PictureImage::RegionColor(const RegionData& region, bool isColored) const {
    if (highlightMode_) {
        return isColored ? kHidden : kBlank;
    }
    if (isColored) {
        return PaletteColor(region);
    }
    return IsSelected(region) ? kHidden : kBlank;
}

Color32 PictureImage::PaletteColor(const RegionData& region) const {
    // A file may name a colour its palette lacks; such a region stays blank.
    const auto index = static_cast<std::size_t>(region.colorIndex);
    return index < palette_.size() ? palette_[index] : kBlank;
}

void PictureImage::AddBackground(Mesh& mesh, const Placement& placement, Vector2 size) {
    const Vector2 o = placement.pivotOffset;
    mesh.AddVertex(Vector2{0, 0} - o, kBackground);
    mesh.AddVertex(Vector2{0, size.y} - o, kBackground);
    mesh.AddVertex(Vector2{size.x, size.y} - o, kBackground);
    mesh.AddVertex(Vector2{size.x, 0} - o, kBackground);
    mesh.AddTriangle(0, 1, 2);
    mesh.AddTriangle(0, 2, 3);
}

void PictureImage::AddRegion(Mesh& mesh, const RegionData& region, Color32 color, bool useUv,
                             const Placement& placement) {
    const Vector2 corner{static_cast<float>(region.bounds.minX),
                         static_cast<float>(region.bounds.minY)};
    const Vector2 offset = placement.pivotOffset;
    const Vector2 size = placement.textureSize;
    // This runs for every vertex of the picture on every rebuild. The mesh was reserved for the
    // whole picture, so appending never reallocates; resizing first would fill every vertex twice.
    std::vector<Vertex>& vertices = mesh.Vertices();
    const auto base = static_cast<std::uint32_t>(vertices.size());
    if (useUv && size.x > 0 && size.y > 0) {
        for (const Vector2 vertex : region.vertices) {
            const Vector2 picture = vertex + corner;
            vertices.push_back({picture - offset, color, {picture.x / size.x, picture.y / size.y}});
        }
    } else {
        const Vector2 shift = corner - offset;
        for (const Vector2 vertex : region.vertices) {
            vertices.push_back({vertex + shift, color, {}});
        }
    }
    std::vector<std::uint32_t>& indices = mesh.Indices();
    const std::size_t first = indices.size();
    const std::size_t count = region.triangles.size() - region.triangles.size() % 3;
    indices.resize(first + count);
    std::uint32_t* index = indices.data() + first;
    for (std::size_t t = 0; t < count; ++t) {
        index[t] = base + static_cast<std::uint32_t>(region.triangles[t]);
    }
}

}  // namespace tessera
