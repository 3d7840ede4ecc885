#pragma once

#include "engine/render/GpuMeshCache.h"
#include "engine/render/SceneView.h"
#include "engine/render/Shader.h"

#include <vector>

namespace engine {

// Draws the frame's meshes: into the shadow map, and lit into a camera's scene target
// (colour plus the screen motion of every pixel for motion blur).
class MeshPass {
public:
    MeshPass();
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    void DrawShadowCasters(const std::vector<SurfaceDraw>& surfaces, const glm::mat4& lightViewProjection);
    // Opaque surfaces first, then see-through ones from far to near.
    void DrawLit(const std::vector<SurfaceDraw>& surfaces, const CameraView& camera, const SceneLighting& lighting);

    GpuMeshCache& meshes() { return meshes_; }

private:
    void SetTransform(Shader& shader, const SurfaceDraw& surface, const glm::mat4& viewProjection,
                      const glm::mat4& previousViewProjection);
    void SetMaterial(const Material& material);
    void SetBlend(BlendMode blend);
    void DrawOutline(const SurfaceDraw& surface);

    Shader lit_;
    Shader depth_;
    unsigned skinBuffer_ = 0;
    GpuMeshCache meshes_;
};

}  // namespace engine
