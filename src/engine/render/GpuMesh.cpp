/*
 * Sends vertices and 32-bit indices to GPU buffers and draws them whole, as a range of triangles
 * or through a separate index list. Upload comes first and creates the GL objects when there are
 * none for the present context generation; UpdateVertices then patches vertices in place, and the
 * draws do nothing until that generation has had an upload. The vertex array remembers the
 * attribute layout and the index buffer, so a plain draw binds nothing else.
 */
#include "engine/render/GpuMesh.h"

#include <algorithm>
#include <cstddef>

#include "engine/render/Gl.h"
#include "engine/render/GpuContext.h"

namespace tessera {

GpuMesh::~GpuMesh() {
    Release();
}

bool GpuMesh::IsCurrent() const {
    return vertexArray_ != 0 && generation_ == GpuContext::Generation();
}

// Names left from an earlier generation are overwritten, not deleted, since they mean nothing in
// this context. Zero capacities make the next non-empty upload allocate storage.
void GpuMesh::Create() {
    generation_ = GpuContext::Generation();
    partialIndexBuffer_ = 0;
    vertexCapacity_ = indexCapacity_ = 0;
    vertexCount_ = 0;
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    // The vertex array is bound before the buffers because it records the element buffer binding,
    // and each attribute pointer records the array buffer bound at that moment.
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    // Normalised, so a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glBindVertexArray(0);
}

void GpuMesh::Upload(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices) {
    if (!GpuContext::Available()) {
        return;
    }
    if (!IsCurrent()) {
        Create();
    }
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Keeping the allocation when the data fits lets the driver update in place.
    if (vertices.size() > vertexCapacity_ || vertices.size() * 2 < vertexCapacity_) {
        // With room for 1000, uploads of 500 to 1000 vertices reuse the storage, 1001 takes a
        // larger one and 499 a smaller one.
        vertexCapacity_ = vertices.size();
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()),
                     vertices.data(), GL_STATIC_DRAW);
    } else {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size_bytes()),
                        vertices.data());
    }
    // The index buffer needs no binding of its own here: it came with the vertex array.
    if (indices.size() > indexCapacity_ || indices.size() * 2 < indexCapacity_) {
        indexCapacity_ = indices.size();
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()),
                     indices.data(), GL_STATIC_DRAW);
    } else {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indices.size_bytes()),
                        indices.data());
    }
    glBindVertexArray(0);
    indexCount_ = static_cast<int>(indices.size());
    vertexCount_ = vertices.size();
}

bool GpuMesh::UpdateVertices(std::size_t first, std::span<const Vertex> vertices) {
    // Checked against the last upload, not the capacity, which may be larger: after 100 vertices,
    // 10 from 90 on fit and 11 do not.
    if (!IsCurrent() || first + vertices.size() > vertexCount_) {
        return false;
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first * sizeof(Vertex)),
                    static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

void GpuMesh::Draw() const {
    Draw(0, TriangleCount());
}

std::size_t GpuMesh::TriangleCount() const {
    return IsCurrent() ? static_cast<std::size_t>(indexCount_) / 3 : 0;
}

void GpuMesh::Draw(std::size_t firstTriangle, std::size_t count) const {
    const std::size_t triangles = TriangleCount();
    if (firstTriangle >= triangles) {
        return;
    }
    // The check above keeps this subtraction from wrapping. Of 100 triangles, 20 from 90 on become
    // 10.
    count = std::min(count, triangles - firstTriangle);
    glBindVertexArray(vertexArray_);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 3), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(firstTriangle * 3 * sizeof(std::uint32_t)));
    glBindVertexArray(0);
}

void GpuMesh::DrawIndices(std::span<const std::uint32_t> indices) {
    if (!IsCurrent() || indices.empty()) {
        return;
    }
    if (partialIndexBuffer_ == 0) {
        glGenBuffers(1, &partialIndexBuffer_);
    }
    // The element buffer is part of the vertex array's state: it is swapped for the draw.
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, partialIndexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()),
                 indices.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
    // Without this the vertex array would keep the partial list, and later Draw and Upload calls
    // would use that buffer in place of the full one.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBindVertexArray(0);
}

void GpuMesh::Release() {
    // Names are deleted only in the generation that made them, as a later context may have given
    // the same numbers to other objects.
    if (vertexArray_ != 0 && GpuContext::Available() && generation_ == GpuContext::Generation()) {
        glDeleteVertexArrays(1, &vertexArray_);
        glDeleteBuffers(1, &vertexBuffer_);
        glDeleteBuffers(1, &indexBuffer_);
        if (partialIndexBuffer_ != 0) {
            glDeleteBuffers(1, &partialIndexBuffer_);
        }
    }
    vertexArray_ = vertexBuffer_ = indexBuffer_ = partialIndexBuffer_ = 0;
}

}  // namespace tessera
