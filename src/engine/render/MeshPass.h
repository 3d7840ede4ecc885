#pragma once

#include "engine/render/GpuMeshCache.h"
#include "engine/render/SceneView.h"
#include "engine/render/Shader.h"

#include <vector>

namespace engine {

// Draws the frame's meshes: into the shadow map, and into a camera's scene target (colour,
// plus the screen motion of every pixel when the target keeps it for motion blur). Each
// surface runs the variant of the surface shader it needs: lit or unlit, with or without
// motion.
class MeshPass {
public:
    MeshPass();
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    void DrawShadowCasters(const std::vector<const SurfaceDraw*>& casters, const glm::mat4& lightViewProjection);
    // Opaque surfaces nearest first, so what they hide is not shaded, then see-through ones
    // from far to near.
    void DrawLit(const std::vector<const SurfaceDraw*>& surfaces, const CameraView& camera,
                 const SceneLighting& lighting);

    GpuMeshCache& meshes() { return meshes_; }
    // What was drawn since the last ResetCounts.
    const DrawCounts& counts() const { return counts_; }
    void ResetCounts() { counts_ = {}; }

private:
    Shader& SurfaceShader(bool lit, bool motion) { return *surface_[lit ? 1 : 0][motion ? 1 : 0]; }
    void SetView(Shader& shader, const CameraView& camera, const SceneLighting& lighting);
    void SetTransform(Shader& shader, const SurfaceDraw& surface, const glm::mat4& viewProjection,
                      const glm::mat4* previousViewProjection);
    void SetMaterial(Shader& shader, const Material& material);
    void SetBlend(BlendMode blend);
    void DrawOutline(Shader& shader, const SurfaceDraw& surface);
    void Submit(const SurfaceDraw& surface, DrawTally& tally);

    // By lit, then by motion.
    ShaderOnFirstUse surface_[2][2];
    ShaderOnFirstUse depth_;  // with the shadows
    unsigned skinBuffer_ = 0;
    GpuMeshCache meshes_;
    DrawCounts counts_;
};

}  // namespace engine
