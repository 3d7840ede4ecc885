#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderLayers.h"

#include <memory>

namespace engine {

// Draws a mesh with a material at its object's transform while the object is active and
// the component enabled.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> withMesh, std::shared_ptr<Material> withMaterial)
        : mesh(std::move(withMesh)), material(std::move(withMaterial)) {}

    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    bool castShadows = true;
    bool receiveShadows = true;
    unsigned layers = kDefaultLayer;  // the cameras that draw it (Camera::cullingMask)
};

}  // namespace engine
