#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderLayers.h"

#include <glm/mat4x4.hpp>
#include <memory>
#include <vector>

namespace engine {

class Transform;

// A mesh whose vertices follow a skeleton: each vertex moves with the bone its `bone` index
// names, blended towards its `secondBone` by its `secondWeight`. Vertices are given in this object's space in the bind pose, and the
// bones' poses at SetBones are taken as that bind pose. The bones are ordinary objects
// (often beside this one under the fighter), so hiding this renderer hides the body while
// the skeleton keeps animating.
class SkinnedMeshRenderer : public Component {
public:
    static constexpr int kMaxBones = 48;

    std::shared_ptr<Mesh> mesh;
    // A lower-detail twin of `mesh` on the same bones and within its bounds, or null: the
    // outline and the shadow map draw it instead, as neither shows detail finer than the
    // silhouette.
    std::shared_ptr<Mesh> coarseMesh;
    std::shared_ptr<Material> material;
    bool castShadows = true;
    bool receiveShadows = true;
    unsigned layers = kDefaultLayer;  // the cameras that draw it (Camera::cullingMask)

    // At most kMaxBones; more are refused and logged.
    void SetBones(const std::vector<Transform*>& bones);
    int boneCount() const { return static_cast<int>(bones_.size()); }

    // Per bone: bind-pose object space to world space now. A bone that has been destroyed
    // stays where this object is.
    std::vector<glm::mat4> SkinMatrices() const;
    // Where `vertex` of the mesh is drawn now, in the world, placed as the renderer places it.
    glm::vec3 SkinnedPosition(const MeshVertex& vertex) const;

private:
    std::vector<WeakRef<GameObject>> bones_;
    std::vector<glm::mat4> inverseBind_;  // world to bone space at bind, times this object's bind pose
};

// The same placement from skin matrices computed once, for many vertices (the shader does
// the same on the GPU).
glm::vec3 SkinnedPosition(const std::vector<glm::mat4>& skin, const MeshVertex& vertex);

}  // namespace engine
