#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/GpuMesh.h"
#include "engine/render/PixelRect.h"
#include "engine/render/Texture.h"
#include "engine/render/Vertex.h"

namespace tessera {

// Triangles in target pixels that share one texture and one clip rectangle, drawn with one
// call. The batch owns its GPU copy and sends it again only after its content changed.
struct DrawBatch {
    // Null draws untextured, which is the common case of plain coloured shapes.
    std::shared_ptr<Texture> texture;
    bool clipped = false;
    PixelRect clip;
    // Colours already multiplied by their alpha, as images rendered into a target hold them.
    bool premultiplied = false;
    // Covers what lies below completely, so it is written without blending.
    bool opaque = false;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    void MarkChanged() { ++version; }

    std::uint64_t version = 1;
    std::uint64_t uploadedVersion = 0;
    GpuMesh gpu;
};

}  // namespace tessera
