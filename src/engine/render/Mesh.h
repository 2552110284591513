#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Vertex.h"

namespace tessera {

// Indexed triangles of a graphic. Graphics fill it when they rebuild; the renderer reads it.
class Mesh {
public:
    void Clear();
    bool Empty() const { return vertices_.empty(); }

    int VertexCount() const { return static_cast<int>(vertices_.size()); }
    int IndexCount() const { return static_cast<int>(indices_.size()); }
    const std::vector<Vertex>& Vertices() const { return vertices_; }
    std::vector<Vertex>& Vertices() { return vertices_; }
    const std::vector<std::uint32_t>& Indices() const { return indices_; }
    // For builders that write whole index runs at once instead of a call per triangle.
    std::vector<std::uint32_t>& Indices() { return indices_; }

    void Reserve(std::size_t vertices, std::size_t indices);
    void AddVertex(const Vertex& vertex) { vertices_.push_back(vertex); }
    void AddVertex(Vector2 position, Color32 color, Vector2 uv = {}) {
        vertices_.push_back({position, color, uv});
    }
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Four corners in the order top-left, top-right, bottom-right, bottom-left, drawn as the
    // triangles (0, 1, 2) and (2, 3, 0).
    void AddQuad(const Vertex& topLeft, const Vertex& topRight, const Vertex& bottomRight,
                 const Vertex& bottomLeft);

    // Every triangle's three vertices in index order: six per quad.
    std::vector<Vertex> TriangleStream() const;
    // Replaces the mesh with a stream whose consecutive triples are triangles.
    void SetTriangleStream(std::vector<Vertex> stream);

private:
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace tessera
