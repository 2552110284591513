/*
 * Builds and animates an overlay mesh marking the uncoloured regions of a level, or one chosen
 * region. Both ways of showing lead through Start, which collects the region ids, lays the element
 * over the picture and activates it; the mesh is then built from those ids. Each update changes
 * the tint and placement, while the mesh is marked dirty when the set of regions changes. A
 * non-null level means the overlay is showing, and an empty set hides it.
 */
#include "picture/RegionPulse.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/RectTransform.h"

namespace tessera {

namespace {
// Each ring costs 80 vertices and 80 triangles.
constexpr int kMarkerSegments = 40;
// Of the graphic's colour's alpha: the fill lets the region's own number show through.
constexpr float kFillAlpha = 0.45f;
// A fraction of the marker's radius: a radius of 10 gives a band 2 wide.
constexpr float kMarkerThickness = 0.2f;

// The band grows inwards, so radius is its outer edge. Vertices go in pairs, outer then inner,
// numbered from the mesh's current count so that earlier shapes stay intact.
void AddRing(Mesh& mesh, Vector2 center, float radius, float thickness, Color32 color) {
    const auto base = static_cast<std::uint32_t>(mesh.VertexCount());
    for (int i = 0; i < kMarkerSegments; ++i) {
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) /
                            static_cast<float>(kMarkerSegments);
        const Vector2 direction{std::cos(angle), std::sin(angle)};
        mesh.AddVertex(center + direction * radius, color);
        mesh.AddVertex(center + direction * (radius - thickness), color);
    }
    for (int i = 0; i < kMarkerSegments; ++i) {
        const auto outer = base + static_cast<std::uint32_t>(2 * i);
        // The modulo closes the ring: segment 39 starts at offset 78 and joins back to offset 0.
        const auto next = base + static_cast<std::uint32_t>(2 * ((i + 1) % kMarkerSegments));
        mesh.AddTriangle(outer, outer + 1, next);
        mesh.AddTriangle(next, outer + 1, next + 1);
    }
}
}  // namespace

void RegionPulse::Show(LevelData* level, float seconds, float markerRadius) {
    // Set before Start, because CollectRegions reads it to choose between one region and all of
    // them.
    onlyRegion_ = -1;
    Start(level, seconds, markerRadius);
}

void RegionPulse::ShowRegion(LevelData* level, int regionId, float markerRadius) {
    onlyRegion_ = regionId;
    // The half breath ends the time at the brightest point: 3.5 breaths of 1.2 seconds make 4.2
    // seconds, where the tint is full, so coming to rest shows no jump.
    Start(level, (HintBreaths + 0.5f) * BreathSeconds, markerRadius);
}

void RegionPulse::Start(LevelData* level, float seconds, float markerRadius) {
    // A level without file data counts as no level, so nothing is collected and the overlay hides.
    level_ = level && level->LevelFileData() ? level : nullptr;
    seconds_ = seconds;
    elapsed_ = 0;
    markerRadius_ = markerRadius;
    CollectRegions();
    if (regions_.empty()) {
        Hide();
        return;
    }
    // Tint and placement are set before activation, so the element doesn't appear with those of an
    // earlier showing.
    SetTint({1, 1, 1, LowestAlpha});
    LayOverPicture();
    GetGameObject()->SetActive(true);
    SetVerticesDirty();
}

void RegionPulse::Refresh() {
    if (!IsShowing()) {
        return;
    }
    // Collecting again leaves the elapsed time alone, so the breathing goes on without a restart.
    CollectRegions();
    if (regions_.empty()) {
        Hide();
        return;
    }
    SetVerticesDirty();
}

// The regions are kept in file order, so the one coloured is found without a walk.
void RegionPulse::RefreshRegion(int regionId) {
    if (!IsShowing() || !level_->LevelSaveData().coloredRegions.contains(regionId)) {
        return;
    }
    // The binary search needs the ids to ascend in the file. A region that is not in the list,
    // such as one outside a lone mark, costs no mesh rebuild.
    const auto found = std::lower_bound(regions_.begin(), regions_.end(), regionId);
    if (found == regions_.end() || *found != regionId) {
        return;
    }
    regions_.erase(found);
    if (regions_.empty()) {
        Hide();
        return;
    }
    SetVerticesDirty();
}

void RegionPulse::Hide() {
    level_ = nullptr;
    regions_.clear();
    GetGameObject()->SetActive(false);
}

void RegionPulse::CollectRegions() {
    regions_.clear();
    const LevelFileData* file = level_ ? level_->LevelFileData() : nullptr;
    if (!file) {
        return;
    }
    const std::set<int>& colored = level_->LevelSaveData().coloredRegions;
    for (const RegionData& region : file->regions) {
        const bool wanted = onlyRegion_ < 0 || region.id == onlyRegion_;
        // Regions with a negative colour index are left out, even when asked for by id.
        if (wanted && region.colorIndex >= 0 && !colored.contains(region.id)) {
            regions_.push_back(region.id);
        }
    }
}

// Breathes from faint to full and back, starting faint, until its time is up. A hint's mark
// then rests at full, still, so that an idle screen is not redrawn every frame for it.
void RegionPulse::OnUpdate() {
    // The time test holds a finished hint at rest; a timed showing has already hidden itself by
    // then.
    if (!IsShowing() || elapsed_ >= seconds_) {
        return;
    }
    elapsed_ += Time::DeltaTime();
    if (elapsed_ >= seconds_) {
        if (onlyRegion_ < 0) {
            Hide();
            return;
        }
        SetTint({1, 1, 1, 1});
        LayOverPicture();
        return;
    }
    const float phase = 2 * std::numbers::pi_v<float> * elapsed_ / BreathSeconds;
    // The cosine starts the breath at 0 and brings it to 1 halfway: at 0.3 seconds it is 0.5,
    // giving an alpha of 0.625.
    const float breath = 0.5f - 0.5f * std::cos(phase);
    SetTint({1, 1, 1, LowestAlpha + (1 - LowestAlpha) * breath});
    LayOverPicture();
}

// The picture sits in the scroll content, which moves while the view zooms out.
void RegionPulse::LayOverPicture() {
    const RectTransform* target = follow.Get();
    RectTransform* rect = GetRectTransform();
    const RectTransform* parent = rect ? RectTransform::Of(GetGameObject()->Parent()) : nullptr;
    if (!target || !parent) {
        return;
    }
    // Expresses the picture's axes in the parent's space; their lengths give the scale, so zoom
    // anywhere between the two is included. Rotation is not carried over.
    const Affine2D toParent = parent->WorldToLocal() * target->LocalToWorld();
    const Vector2 scale{std::hypot(toParent.a, toParent.b), std::hypot(toParent.c, toParent.d)};
    // The pivots must match, since the world position set below is that of the pivot.
    rect->SetPivot(target->Pivot());
    rect->SetSizeDelta(target->Size());
    rect->SetLocalScale(scale);
    rect->SetWorldPosition(target->WorldPosition());
}

void RegionPulse::OnPopulateMesh(Mesh& mesh) {
    const LevelFileData* file = level_ ? level_->LevelFileData() : nullptr;
    if (!file) {
        return;
    }
    const Rect rect = GetRectTransform()->GetRect();
    for (const int id : regions_) {
        // The id serves as an index into the file's regions, so ids must equal positions there;
        // those out of range are skipped.
        if (id >= 0 && id < static_cast<int>(file->regions.size())) {
            AddRegion(mesh, file->regions[id], rect.Min());
        }
    }
}

void RegionPulse::AddRegion(Mesh& mesh, const RegionData& region, Vector2 offset) const {
    Color fill = GetColor();
    fill.a *= kFillAlpha;
    const Color32 fillColor = Color32::From(fill);
    // Region vertices are relative to the corner of the region's bounds, which is itself counted
    // from the picture's corner.
    const Vector2 corner = offset + Vector2{static_cast<float>(region.bounds.minX),
                                            static_cast<float>(region.bounds.minY)};
    const auto base = static_cast<std::uint32_t>(mesh.VertexCount());
    for (const Vector2 vertex : region.vertices) {
        mesh.AddVertex(corner + vertex, fillColor);
    }
    // Drops an incomplete last triangle: 8 indices are used as 6.
    const std::size_t count = region.triangles.size() - region.triangles.size() % 3;
    for (std::size_t t = 0; t < count; t += 3) {
        mesh.AddTriangle(base + static_cast<std::uint32_t>(region.triangles[t]),
                         base + static_cast<std::uint32_t>(region.triangles[t + 1]),
                         base + static_cast<std::uint32_t>(region.triangles[t + 2]));
    }
    // A region larger than the circle shows well enough by its fill.
    const RegionBounds& b = region.bounds;
    // The maximum bounds are inclusive, hence the 1: columns 3 to 5 are 3 wide, half being 1.5.
    const Vector2 half{static_cast<float>(b.maxX + 1 - b.minX) / 2,
                       static_cast<float>(b.maxY + 1 - b.minY) / 2};
    // Compares the half diagonal, so the circle encloses the whole bounding box: a region of 6 by
    // 8 pixels reaches 5 from its middle and is ringed at any radius above that.
    if (std::hypot(half.x, half.y) < markerRadius_) {
        AddRing(mesh, corner + half, markerRadius_, markerRadius_ * kMarkerThickness,
                Color32::From(GetColor()));
    }
}

}  // namespace tessera
