#pragma once

#include "engine/render/GpuMeshCache.h"
#include "engine/render/SceneView.h"
#include "engine/render/Shader.h"

#include <map>
#include <memory>
#include <vector>

namespace engine {

// The parts of the surface shader one draw uses. Each combination is built as a variant of
// its own the first time a draw asks for it: the software rasteriser runs both sides of a
// branch, so a pixel would otherwise pay for every pattern, the shadow lookup and the fog
// whether its surface shows them or not.
struct SurfaceFeatures {
    bool lit = false;      // light, highlights and rim; without it colours, pattern and emission
    bool shadows = false;  // lit surfaces only
    bool fog = false;
    bool motion = false;   // the screen motion of every pixel, for motion blur
    bool skinned = false;  // vertices placed by bones
    bool outline = false;  // the outline's flat colour only: no pattern, no light
    TexturePattern pattern = TexturePattern::None;

    // The GLSL defines that build the variant, "LIT", "SHADOWS", ...
    std::vector<const char*> Switches() const;
    auto operator<=>(const SurfaceFeatures&) const = default;
};

// Draws the frame's meshes: into the shadow map, and into a camera's scene target (colour,
// plus the screen motion of every pixel when the target keeps it for motion blur). Each
// surface runs the variant of the surface shader its material and the frame's lighting need.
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
    Shader& SurfaceShader(const SurfaceFeatures& features);
    void SetView(Shader& shader, const CameraView& camera, const SceneLighting& lighting);
    void SetTransform(Shader& shader, const SurfaceDraw& surface, const glm::mat4& viewProjection,
                      const glm::mat4* previousViewProjection);
    void SetMaterial(Shader& shader, const Material& material);
    void SetBlend(BlendMode blend);
    void DrawOutline(Shader& shader, const SurfaceDraw& surface, const CameraView& camera);
    void Submit(const SurfaceDraw& surface, DrawTally& tally);

    std::map<SurfaceFeatures, std::unique_ptr<Shader>> surface_;  // built on first use
    ShaderOnFirstUse depth_;         // with the shadows
    ShaderOnFirstUse skinnedDepth_;  // the same for bodies placed by bones
    unsigned skinBuffer_ = 0;
    GpuMeshCache meshes_;
    DrawCounts counts_;
};

}  // namespace engine
