#pragma once

#include <cstdint>
#include <span>

#include "engine/render/Vertex.h"

namespace tessera {

// Vertex and index buffers of one batch, kept on the GPU between frames so that a batch that
// did not change is drawn again without being sent again.
class GpuMesh {
public:
    GpuMesh() = default;
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;
    ~GpuMesh();

    void Upload(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices);
    // Replaces vertices of the last upload from the first one on; false (nothing sent) when
    // they lie beyond it.
    bool UpdateVertices(std::size_t first, std::span<const Vertex> vertices);
    void Draw() const;
    // Draws count triangles of the last upload from the first one on.
    void Draw(std::size_t firstTriangle, std::size_t count) const;
    std::size_t TriangleCount() const;
    // Draws only the given triangles of the last upload, by their vertex indices.
    void DrawIndices(std::span<const std::uint32_t> indices);
    bool IsCurrent() const;

private:
    void Create();
    void Release();

    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    // Holds the triangles of the last partial draw.
    unsigned partialIndexBuffer_ = 0;
    unsigned generation_ = 0;
    int indexCount_ = 0;
    std::size_t vertexCount_ = 0;
    std::size_t vertexCapacity_ = 0;
    std::size_t indexCapacity_ = 0;
};

}  // namespace tessera
