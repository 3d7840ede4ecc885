#pragma once

#include "engine/render/GpuMesh.h"

#include <memory>
#include <unordered_map>

namespace engine {

class Mesh;

// GPU copies of the meshes in use, refreshed when a mesh changes and dropped once the
// mesh is gone.
class GpuMeshCache {
public:
    const GpuMesh& Get(const std::shared_ptr<Mesh>& mesh);
    // Frees copies of meshes that no longer exist.
    void DropUnused();

private:
    struct Entry {
        std::weak_ptr<Mesh> mesh;
        unsigned revision = 0;
        std::unique_ptr<GpuMesh> gpu;
    };
    std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace engine
