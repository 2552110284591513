/*
 * Collects vertices and the indices that join them into triangles, and converts between that form
 * and a flat stream of three vertices per triangle. Indices are not checked when added, so each
 * must name an existing vertex by the time TriangleStream looks it up.
 */
#include "engine/render/Mesh.h"

namespace tessera {

void Mesh::Clear() {
    vertices_.clear();
    indices_.clear();
}

void Mesh::Reserve(std::size_t vertices, std::size_t indices) {
    vertices_.reserve(vertices);
    indices_.reserve(indices);
}

void Mesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

void Mesh::AddQuad(const Vertex& topLeft, const Vertex& topRight, const Vertex& bottomRight,
                   const Vertex& bottomLeft) {
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.push_back(topLeft);
    vertices_.push_back(topRight);
    vertices_.push_back(bottomRight);
    vertices_.push_back(bottomLeft);
    AddTriangle(base, base + 1, base + 2);
    AddTriangle(base + 2, base + 3, base);
}

std::vector<Vertex> Mesh::TriangleStream() const {
    std::vector<Vertex> stream;
    stream.reserve(indices_.size());
    for (std::uint32_t index : indices_) {
        stream.push_back(vertices_[index]);
    }
    return stream;
}

void Mesh::SetTriangleStream(std::vector<Vertex> stream) {
    vertices_ = std::move(stream);
    // An incomplete last triangle gets no indices: 8 vertices give 6 indices, and the last two
    // vertices stay unreferenced.
    indices_.resize(vertices_.size() - vertices_.size() % 3);
    for (std::size_t i = 0; i < indices_.size(); ++i) {
        indices_[i] = static_cast<std::uint32_t>(i);
    }
}

}  // namespace tessera
