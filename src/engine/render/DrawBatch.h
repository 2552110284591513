#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/GpuMesh.h"
#include "engine/render/PatternKey.h"
#include "engine/render/PixelRect.h"
#include "engine/render/Texture.h"
#include "engine/render/Vertex.h"
#include "engine/render/VertexRun.h"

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
    // For a textured batch: where its texture shows a pattern instead of white.
    PatternKey patternKey;
    // Its vertices' first texture coordinate holds a key value, which a key image is drawn with.
    bool drawsKey = false;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    void MarkChanged() {
        ++version;
        changedRuns.clear();
    }
    // Only these vertices changed, in place: a GPU copy that is otherwise current gets just
    // them.
    void MarkVerticesChanged(VertexRun run) {
        if (changedRuns.empty()) {
            runsSince = version;
        }
        ++version;
        changedRuns.push_back(run);
    }

    std::uint64_t version = 1;
    std::uint64_t uploadedVersion = 0;
    // The runs changed since version runsSince.
    std::vector<VertexRun> changedRuns;
    std::uint64_t runsSince = 0;
    GpuMesh gpu;
};

}  // namespace tessera
