#include "engine/render/AreaCulling.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace tessera {

namespace {
// The pixels an axis-aligned rectangle covers with all their samples. Vertices reach the
// rasteriser snapped to a fraction of a pixel, so an edge within that of a pixel's edge counts as
// on it.
PixelRect WholePixelsInside(float minX, float minY, float maxX, float maxY) {
    constexpr float kSnap = 1.0f / 512;
    const int x0 = static_cast<int>(std::ceil(minX - kSnap));
    const int y0 = static_cast<int>(std::ceil(minY - kSnap));
    const int x1 = static_cast<int>(std::floor(maxX + kSnap));
    const int y1 = static_cast<int>(std::floor(maxY + kSnap));
    return {x0, y0, x1 - x0, y1 - y0};
}

// Two consecutive triangles that split an axis-aligned rectangle along a diagonal, in colours
// that replace what lies below, hide everything drawn under the pixels they wholly cover.
std::optional<PixelRect> OpaqueRectangle(const DrawBatch& batch, std::size_t first) {
    const std::vector<Vertex>& vertices = batch.vertices;
    const std::uint32_t* t = batch.indices.data() + first;
    std::array<std::uint32_t, 4> corners{};
    std::size_t count = 0;
    for (std::size_t k = 0; k < 6; ++k) {
        if (t[k] >= vertices.size()) {
            return std::nullopt;
        }
        if (std::find(corners.begin(), corners.begin() + count, t[k]) == corners.begin() + count) {
            if (count == corners.size()) {
                return std::nullopt;
            }
            corners[count++] = t[k];
        }
    }
    if (count != 4) {
        return std::nullopt;
    }
    float minX = vertices[corners[0]].position.x;
    float maxX = minX;
    float minY = vertices[corners[0]].position.y;
    float maxY = minY;
    for (const std::uint32_t corner : corners) {
        const Vertex& vertex = vertices[corner];
        if (vertex.color.a != 255 || !std::isfinite(vertex.position.x) ||
            !std::isfinite(vertex.position.y)) {
            return std::nullopt;
        }
        minX = std::min(minX, vertex.position.x);
        maxX = std::max(maxX, vertex.position.x);
        minY = std::min(minY, vertex.position.y);
        maxY = std::max(maxY, vertex.position.y);
    }
    // Every corner of the rectangle once, and the two corners not shared by the triangles
    // opposite each other.
    std::array<int, 4> seen{};
    for (const std::uint32_t corner : corners) {
        const Vector2 p = vertices[corner].position;
        if ((p.x != minX && p.x != maxX) || (p.y != minY && p.y != maxY)) {
            return std::nullopt;
        }
        ++seen[(p.x == maxX ? 1 : 0) + (p.y == maxY ? 2 : 0)];
    }
    if (seen != std::array<int, 4>{1, 1, 1, 1}) {
        return std::nullopt;
    }
    auto onlyIn = [t](std::size_t from, std::size_t other) {
        for (std::size_t k = from; k < from + 3; ++k) {
            if (std::find(t + other, t + other + 3, t[k]) == t + other + 3) {
                return t[k];
            }
        }
        return t[from];
    };
    const Vector2 a = vertices[onlyIn(0, 3)].position;
    const Vector2 b = vertices[onlyIn(3, 0)].position;
    if (a.x == b.x || a.y == b.y) {
        return std::nullopt;
    }
    PixelRect covered = WholePixelsInside(minX, minY, maxX, maxY);
    if (batch.clipped) {
        covered = PixelRect::Intersection(covered, batch.clip);
    }
    if (covered.Empty()) {
        return std::nullopt;
    }
    return covered;
}

}  // namespace

bool AreaCulling::Cull(const DrawBatch& batch, std::size_t batchIndex) {
    culled_.clear();
    const std::vector<Vertex>& vertices = batch.vertices;
    const std::vector<std::uint32_t>& indices = batch.indices;
    const std::size_t whole = indices.size() - indices.size() % 3;
    for (std::size_t t = 0; t < whole; t += 3) {
        const std::uint32_t a = indices[t];
        const std::uint32_t b = indices[t + 1];
        const std::uint32_t c = indices[t + 2];
        // A triangle that cannot be placed is left to the GPU to refuse.
        bool reaches = a >= vertices.size() || b >= vertices.size() || c >= vertices.size();
        for (std::size_t g = 0; !reaches && g < groups_.size(); ++g) {
            const AreaGroup& group = groups_[g];
            const bool started =
                group.batch < batchIndex || (group.batch == batchIndex && group.firstIndex <= t);
            reaches = started && group.mask.Reaches(vertices[a].position, vertices[b].position,
                                                    vertices[c].position);
        }
        if (reaches) {
            culled_.insert(culled_.end(), {a, b, c});
        }
    }
    return culled_.size() < indices.size();
}

void AreaCulling::Set(std::span<const PixelRect> areas) {
    groups_.resize(1);
    groups_.front().batch = 0;
    groups_.front().firstIndex = 0;
    groups_.front().mask.Set(areas);
}

void AreaCulling::FindCovers(const DrawBatch& batch, std::size_t batchIndex,
                             std::vector<Cover>& covers) {
    // A texture may let what lies below show through, unless the batch replaces it outright.
    if (batch.texture && !batch.opaque) {
        return;
    }
    for (std::size_t first = 0; first + 6 <= batch.indices.size(); first += 3) {
        if (const std::optional<PixelRect> pixels = OpaqueRectangle(batch, first)) {
            covers.push_back({batchIndex, first, *pixels});
        }
    }
}

void AreaCulling::GroupByCover(std::span<const std::unique_ptr<DrawBatch>> batches,
                               std::span<const PixelRect> areas) {
    covers_.clear();
    for (std::size_t i = 0; i < batches.size(); ++i) {
        FindCovers(*batches[i], i, covers_);
    }
    // Each area waits for the last cover that hides it; those no cover hides start at the
    // beginning. A cover narrower or lower than every area hides none, as small rectangular
    // shapes of a drawing do.
    constexpr std::size_t kNoCover = SIZE_MAX;
    areaCover_.assign(areas.size(), kNoCover);
    int narrowest = areas.front().width;
    int lowest = areas.front().height;
    for (const PixelRect& area : areas) {
        narrowest = std::min(narrowest, area.width);
        lowest = std::min(lowest, area.height);
    }
    for (std::size_t k = 0; k < covers_.size(); ++k) {
        if (covers_[k].pixels.width < narrowest || covers_[k].pixels.height < lowest) {
            continue;
        }
        for (std::size_t i = 0; i < areas.size(); ++i) {
            if (covers_[k].pixels.Contains(areas[i])) {
                areaCover_[i] = k;
            }
        }
    }
    std::vector<std::size_t> starts = areaCover_;
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    groups_.resize(starts.size());
    for (std::size_t g = 0; g < starts.size(); ++g) {
        groupAreas_.clear();
        for (std::size_t i = 0; i < areas.size(); ++i) {
            if (areaCover_[i] == starts[g]) {
                groupAreas_.push_back(areas[i]);
            }
        }
        const bool covered = starts[g] != kNoCover;
        groups_[g].batch = covered ? covers_[starts[g]].batch : 0;
        groups_[g].firstIndex = covered ? covers_[starts[g]].firstIndex : 0;
        groups_[g].mask.Set(groupAreas_);
    }
}

}  // namespace tessera
