#pragma once

namespace engine {

class Mesh;

// A mesh's vertices and triangles in GPU buffers, laid out for the scene shaders:
// 0 position, 1 normal, 2 uv, 3 colour, 4 bone index.
class GpuMesh {
public:
    explicit GpuMesh(const Mesh& mesh);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void Draw() const;
    int vertexCount() const { return vertexCount_; }
    int triangleCount() const { return indexCount_ / 3; }

private:
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    int vertexCount_ = 0;
    int indexCount_ = 0;
};

}  // namespace engine
