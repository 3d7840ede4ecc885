#include "engine/render/GpuMeshCache.h"

#include "engine/render/Mesh.h"

namespace engine {

const GpuMesh& GpuMeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
    Entry& entry = entries_[mesh.get()];
    // A new mesh may reuse the address of one that is gone; the weak pointer tells them apart.
    const bool sameMesh = entry.gpu && entry.mesh.lock() == mesh;
    if (!sameMesh || entry.revision != mesh->revision()) {
        entry.gpu = std::make_unique<GpuMesh>(*mesh);
        entry.mesh = mesh;
        entry.revision = mesh->revision();
    }
    return *entry.gpu;
}

void GpuMeshCache::DropUnused() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.mesh.expired()) it = entries_.erase(it);
        else ++it;
    }
}

}  // namespace engine
