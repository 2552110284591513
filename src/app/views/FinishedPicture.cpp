/*
 * Turns level data into a finished picture by filling one batch and drawing it once into a new
 * texture. A black rectangle goes in first and the coloured regions after it, so black remains
 * visible just where no region covers it. Coordinates are scaled from picture pixels to texture
 * pixels while the batch is filled.
 */
#include "app/views/FinishedPicture.h"

#include <algorithm>
#include <cmath>

#include "app/kit/Theme.h"
#include "engine/render/DrawBatch.h"
#include "engine/render/GpuContext.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Log.h"
#include "levels/LevelFileData.h"

namespace tessera {

namespace {
constexpr Color32 kLines{0, 0, 0, 255};

// Rounds to the nearest pixel but never below 1: a side of 3 at scale 0.1 gives 0.3, which would
// round to an empty texture.
int ScaledSide(int side, float scale) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(side) * scale)));
}

void AddQuad(DrawBatch& batch, Vector2 min, Vector2 max, Color32 color) {
    // Taken before the corners are added, so the indices are right in a batch that already holds
    // vertices. The two triangles share the diagonal from min to max.
    const auto base = static_cast<std::uint32_t>(batch.vertices.size());
    batch.vertices.push_back({min, color, {}});
    batch.vertices.push_back({{min.x, max.y}, color, {}});
    batch.vertices.push_back({max, color, {}});
    batch.vertices.push_back({{max.x, min.y}, color, {}});
    batch.indices.insert(batch.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A region the palette does not name, or one that is never coloured, stays blank as in the game.
Color32 FinishedColor(const LevelFileData& file, const RegionData& region) {
    const auto index = static_cast<std::size_t>(region.colorIndex);
    return region.colorIndex >= 0 && index < file.colors.size() ? Color32::From(file.colors[index])
                                                                : Color32::From(Theme::RegionBlank);
}

void AddRegions(DrawBatch& batch, const LevelFileData& file, float scale) {
    // Counting starts from what the batch already holds, here the backdrop's 4 vertices and 6
    // indices, because reserve takes a total and not an addition.
    std::size_t vertices = batch.vertices.size();
    std::size_t indices = batch.indices.size();
    for (const RegionData& region : file.regions) {
        vertices += region.vertices.size();
        indices += region.triangles.size();
    }
    batch.vertices.reserve(vertices);
    batch.indices.reserve(indices);
    for (const RegionData& region : file.regions) {
        // Vertices are stored relative to the region's upper-left bounds. With minX 100, minY 40
        // and scale 0.5, vertex (3, 2) lands at (51.5, 21).
        const Vector2 corner{static_cast<float>(region.bounds.minX),
                             static_cast<float>(region.bounds.minY)};
        const Color32 color = FinishedColor(file, region);
        // A region's triangle indices count from its own first vertex, so they are shifted by the
        // vertices already in the batch.
        const auto base = static_cast<std::uint32_t>(batch.vertices.size());
        for (const Vector2 vertex : region.vertices) {
            batch.vertices.push_back({(vertex + corner) * scale, color, {}});
        }
        for (const int index : region.triangles) {
            batch.indices.push_back(base + static_cast<std::uint32_t>(index));
        }
    }
}
}  // namespace

std::shared_ptr<RenderTexture> FinishedPicture::Render(const LevelFileData& file, int longestSide) {
    Renderer* renderer = Renderer::Current();
    if (!renderer || !GpuContext::Available() || file.width <= 0 || file.height <= 0 ||
        longestSide <= 0) {
        return nullptr;
    }
    // Shrinks but never enlarges: a 2000 x 1000 picture with longestSide 500 gets 0.25 and becomes
    // 500 x 250, while a 300 x 200 one keeps scale 1.
    const float scale = std::min(1.0f, static_cast<float>(longestSide) /
                                           static_cast<float>(std::max(file.width, file.height)));
    const int width = ScaledSide(file.width, scale);
    const int height = ScaledSide(file.height, scale);
    auto texture =
        std::make_shared<RenderTexture>(width, height, kAntiAliasing, "house ad picture");
    DrawBatch batch;
    // The lines are the black between the regions. Along the picture's edge, where the art's
    // regions may stop a pixel short, it would draw a frame the picture does not have.
    const Vector2 inset{scale, scale};
    AddQuad(batch, inset, Vector2{static_cast<float>(width), static_cast<float>(height)} - inset,
            kLines);
    AddRegions(batch, file, scale);
    batch.MarkChanged();
    // A target that did not begin must not be ended, hence the return before EndTarget.
    if (!renderer->BeginTarget(texture.get(), Theme::RegionBlank)) {
        Log::Warning(
            "[FinishedPicture] The picture could not be drawn; the ad shows its name only.");
        return nullptr;
    }
    renderer->Draw(batch);
    renderer->EndTarget();
    return texture;
}

}  // namespace tessera
