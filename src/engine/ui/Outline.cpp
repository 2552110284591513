/*
 * Rebuilds a mesh as four recoloured, shifted copies followed by the untouched original. Each
 * setter marks the graphic dirty so that ModifyMesh runs on fresh geometry.
 */
#include "engine/ui/Outline.h"

#include <array>
#include <vector>

namespace tessera {

void Outline::SetEffectColor(Color color) {
    color_ = color;
    SetGraphicDirty();
}

void Outline::SetEffectDistance(Vector2 distance) {
    distance_ = distance;
    SetGraphicDirty();
}

void Outline::SetUseGraphicAlpha(bool use) {
    useGraphicAlpha_ = use;
    SetGraphicDirty();
}

void Outline::ModifyMesh(Mesh& mesh) {
    if (!IsActiveAndEnabled() || mesh.Empty()) {
        return;
    }
    // Copies are taken because the mesh is replaced at the end. The result holds five times the
    // vertices and indices.
    const std::vector<Vertex> original = mesh.Vertices();
    const std::vector<std::uint32_t> indices = mesh.Indices();
    const std::array<Vector2, 4> shifts = {
        Vector2{distance_.x, distance_.y}, Vector2{distance_.x, -distance_.y},
        Vector2{-distance_.x, distance_.y}, Vector2{-distance_.x, -distance_.y}};
    Mesh result;
    result.Reserve(original.size() * 5, indices.size() * 5);
    auto append = [&](Vector2 shift, bool recolor) {
        // Indices count from the start of their own copy, so they are offset by the vertices
        // already added: with 4 vertices per copy, index 2 of the second copy becomes 6.
        const auto base = static_cast<std::uint32_t>(result.VertexCount());
        for (Vertex vertex : original) {
            vertex.position += shift;
            if (recolor) {
                Color32 tinted = Color32::From(color_);
                if (useGraphicAlpha_) {
                    // Multiplies the two opacities on a 0 to 255 scale: 128 and 128 give 64.
                    tinted.a = static_cast<std::uint8_t>(tinted.a * vertex.color.a / 255);
                }
                vertex.color = tinted;
            }
            result.AddVertex(vertex);
        }
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            result.AddTriangle(base + indices[i], base + indices[i + 1], base + indices[i + 2]);
        }
    };
    for (Vector2 shift : shifts) {
        append(shift, true);
    }
    // The original goes last so that its triangles are drawn over the copies.
    append({}, false);
    mesh = std::move(result);
}

}  // namespace tessera
