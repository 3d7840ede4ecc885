/*
 * Uploads a mesh once into static vertex and index buffers and records their layout in a vertex
 * array, so drawing needs only that one binding. Construction calls GL unconditionally and
 * therefore needs a current context. Later edits to the mesh do not reach these buffers; a new
 * object has to be made.
 */
#include "engine/render/GpuMesh.h"

#include "engine/render/GpuContext.h"
#include "engine/render/Mesh.h"

#include <epoxy/gl.h>

#include <cstddef>

namespace engine {

GpuMesh::GpuMesh(const Mesh& mesh)
    : vertexCount_(static_cast<int>(mesh.vertices().size())), indexCount_(static_cast<int>(mesh.indices().size())) {
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(MeshVertex)),
                 mesh.vertices().data(), GL_STATIC_DRAW);
    glGenBuffers(1, &indexBuffer_);
    // The vertex array remembers this binding, so it must be made while the array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
                 mesh.indices().data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    auto offset = [](std::size_t bytes) { return reinterpret_cast<const void*>(bytes); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, offset(offsetof(MeshVertex, colour)));
    glEnableVertexAttribArray(4);
    // The integer variant hands the bone index to the shader unconverted; the plain call would
    // turn it into a float.
    glVertexAttribIPointer(4, 1, GL_UNSIGNED_INT, stride, offset(offsetof(MeshVertex, bone)));
    glEnableVertexAttribArray(5);
    glVertexAttribIPointer(5, 1, GL_UNSIGNED_INT, stride, offset(offsetof(MeshVertex, secondBone)));
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 1, GL_FLOAT, GL_FALSE, stride, offset(offsetof(MeshVertex, secondWeight)));
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    if (!GpuContext::Current()) return;
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void GpuMesh::Draw() const {
    // An empty or refused mesh has no indices and draws nothing.
    if (indexCount_ == 0) return;
    glBindVertexArray(vertexArray_);
    // With an index buffer bound, the null pointer means offset 0 into it.
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
}

}  // namespace engine
