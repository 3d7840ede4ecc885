/*
 * Turns lists of surfaces into GL draw calls, for a light's depth map and for a camera's picture.
 * In both, a shader is chosen, the surface's matrices are loaded, and Submit draws the GPU copy of
 * its mesh and tallies it. The camera path also picks a shader variant from material, lighting and
 * camera, sets blending, culling and winding per surface, and may draw an outline straight after.
 * Skinned draws share one uniform buffer that each of them refills, so SetTransform must come
 * before the Submit it serves. The constructor already makes GL calls, so a context must be
 * current by then.
 */
#include "engine/render/MeshPass.h"

#include "engine/render/ColourSpace.h"
#include "engine/render/GpuContext.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/render/ShaderSources.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>
#include <string>
#include <utility>

namespace engine {
namespace {

// The binding point where the skin buffer and the shaders' Skin block meet; both sides use this
// constant, so they cannot drift apart.
constexpr unsigned kSkinBinding = 0;

const std::string kVertex(ShaderSource("mesh_vertex.glsl"));
const std::string kDepthFragment(ShaderSource("mesh_depth_fragment.glsl"));
const std::string kSurfaceFragment(ShaderSource("mesh_lit_fragment.glsl"));

void BindSkin(Shader& shader) { shader.BindBlock("Skin", kSkinBinding); }

// A mirrored object (a negative scale, as the opponent stands) turns its triangles' winding
// round; its front faces must be taken the other way or it draws inside out.
bool Mirrored(const SurfaceDraw& surface) {
    // Skinned vertices are placed by their bones' world matrices alone.
    return glm::determinant(glm::mat3(surface.placement())) < 0.0f;
}

// How far in front of the camera the nearest corner of the surface's bounds lies.
float NearestDepth(const SurfaceDraw& surface, const CameraView& camera) {
    // Box and camera must be in the same space. With forward (0, 0, 1), the camera at z = 0 and a
    // box from z = 4 to 6, the min corner is taken and the depth is 4. A box reaching behind the
    // camera gives a negative depth, which sorts first.
    const Bounds& box = surface.bounds;
    // The corner furthest against the camera's forward.
    const glm::vec3 nearest{camera.forward.x >= 0.0f ? box.min.x : box.max.x,
                            camera.forward.y >= 0.0f ? box.min.y : box.max.y,
                            camera.forward.z >= 0.0f ? box.min.z : box.max.z};
    return glm::dot(nearest - camera.position, camera.forward);
}

}  // namespace

// A lit, fogged checker surface gives LIT, FOG, PATTERN, PATTERN_CHECKER: PATTERN says there is
// one, the next name which. A field added to the struct needs its switch here too, or two
// different keys in the variant map would build the same shader.
std::vector<const char*> SurfaceFeatures::Switches() const {
    std::vector<const char*> on;
    if (lit) on.push_back("LIT");
    if (shadows) on.push_back("SHADOWS");
    if (fog) on.push_back("FOG");
    if (motion) on.push_back("MOTION");
    if (skinned) on.push_back("SKINNED");
    if (outline) on.push_back("OUTLINE");
    if (pattern != TexturePattern::None) on.push_back("PATTERN");
    switch (pattern) {
    case TexturePattern::None: break;
    case TexturePattern::Checker: on.push_back("PATTERN_CHECKER"); break;
    case TexturePattern::Gradient: on.push_back("PATTERN_GRADIENT"); break;
    case TexturePattern::Noise: on.push_back("PATTERN_NOISE"); break;
    }
    return on;
}

MeshPass::MeshPass()
    : depth_("shadow depth", kVertex, kDepthFragment, BindSkin),
      skinnedDepth_("shadow depth SKINNED", "#define SKINNED\n" + kVertex, kDepthFragment, BindSkin) {
    glGenBuffers(1, &skinBuffer_);
    glBindBuffer(GL_UNIFORM_BUFFER, skinBuffer_);
    // Room for two arrays of kMaxBones matrices, the current bones first and the previous ones
    // after them. The storage is allocated once at full size, so SetTransform only overwrites
    // parts of it.
    glBufferData(GL_UNIFORM_BUFFER, 2 * SkinnedMeshRenderer::kMaxBones * sizeof(glm::mat4), nullptr, GL_DYNAMIC_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, kSkinBinding, skinBuffer_);
}

MeshPass::~MeshPass() {
    // Deleting needs a current context, so the call is skipped when the pass outlives it.
    if (GpuContext::Current()) glDeleteBuffers(1, &skinBuffer_);
}

Shader& MeshPass::SurfaceShader(const SurfaceFeatures& features) {
    // Looking up a new key leaves an empty slot, filled only once the shader is built and bound;
    // if building throws, the next request tries again. The map owns shaders through pointers and
    // drops none, so the addresses DrawLit remembers stay valid as variants are added.
    std::unique_ptr<Shader>& slot = surface_[features];
    if (!slot) {
        auto built = MakeShaderVariant("surface", features.Switches(), kVertex, kSurfaceFragment);
        BindSkin(*built);
        slot = std::move(built);
    }
    return *slot;
}

// `previousViewProjection` is given only to a shader with motion.
void MeshPass::SetTransform(Shader& shader, const SurfaceDraw& surface, const glm::mat4& viewProjection,
                            const glm::mat4* previousViewProjection) {
    shader.Set("uViewProjection", viewProjection);
    if (previousViewProjection) shader.Set("uPreviousViewProjection", *previousViewProjection);
    if (!surface.skin.empty()) {
        // Bones past kMaxBones are not uploaded, which keeps the write inside the buffer's first
        // half.
        const std::size_t count = std::min<std::size_t>(surface.skin.size(), SkinnedMeshRenderer::kMaxBones);
        const std::size_t block = SkinnedMeshRenderer::kMaxBones * sizeof(glm::mat4);
        glBindBuffer(GL_UNIFORM_BUFFER, skinBuffer_);
        glBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(count * sizeof(glm::mat4)), surface.skin.data());
        // The previous matrices start a full block in, whatever the count, so their offset is the
        // same for every body. As many are read as for the current pose, so previousSkin must be
        // at least that long.
        if (previousViewProjection)
            glBufferSubData(GL_UNIFORM_BUFFER, static_cast<GLintptr>(block),
                            static_cast<GLsizeiptr>(count * sizeof(glm::mat4)), surface.previousSkin.data());
        glBindBufferBase(GL_UNIFORM_BUFFER, kSkinBinding, skinBuffer_);
        shader.Set("uBoneCount", static_cast<int>(count));
    } else {
        shader.Set("uModel", surface.model);
        if (previousViewProjection) shader.Set("uPreviousModel", surface.previousModel);
        // The inverse transpose keeps normals perpendicular under uneven scale: a scale of (2, 1,
        // 1) halves a normal's x instead of doubling it. The model matrix must be invertible.
        shader.Set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(surface.model))));
    }
}

void MeshPass::Submit(const SurfaceDraw& surface, DrawTally& tally) {
    const GpuMesh& gpu = meshes_.Get(surface.mesh);
    gpu.Draw();
    ++tally.draws;
    tally.vertices += gpu.vertexCount();
    tally.triangles += gpu.triangleCount();
}

// Binds no framebuffer and sets no viewport, so the shadow target must be in place before the
// call. Face culling is left off afterwards; DrawLit sets it again for each surface.
void MeshPass::DrawShadowCasters(const std::vector<const SurfaceDraw*>& casters, const glm::mat4& lightViewProjection) {
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Both faces cast, so thin single-sided props still throw a shadow.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths away from the light, by 1.5 times the triangle's depth slope plus 3
    // of the smallest depth steps, so that a surface compared with its own depth is less likely to
    // shade itself.
    glPolygonOffset(1.5f, 3.0f);
    const Shader* inUse = nullptr;
    for (const SurfaceDraw* surface : casters) {
        Shader& shader = surface->skin.empty() ? *depth_ : *skinnedDepth_;
        if (&shader != inUse) shader.Use();
        inUse = &shader;
        SetTransform(shader, *surface, lightViewProjection, nullptr);
        Submit(*surface, counts_.shadows);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Works on the shader already in use. The lit and pattern uniforms are set under the same
// conditions by which DrawLit picks the variant, so the two have to change together.
void MeshPass::SetMaterial(Shader& shader, const Material& material) {
    shader.Set("uBaseColour", LinearFromSrgb(material.baseColour));
    // Intensity multiplies after the conversion to linear, so doubling it doubles the light given
    // off.
    shader.Set("uEmission", LinearFromSrgb(material.emission) * material.emissionIntensity);
    if (material.lit) {
        shader.Set("uRimColour", LinearFromSrgb(material.rimColour));
        shader.Set("uRimStrength", material.rimStrength);
        shader.Set("uRimPower", std::max(material.rimPower, 0.01f));
        shader.Set("uSmoothness", std::clamp(material.smoothness, 0.0f, 1.0f));
        shader.Set("uSpecular", std::max(material.specular, 0.0f));
        shader.Set("uColourConstancy", std::clamp(material.colourConstancy, 0.0f, 1.0f));
    }
    shader.Set("uBlend", static_cast<int>(material.blend));
    if (material.pattern != TexturePattern::None) {
        shader.Set("uPatternWorld", material.patternSpace == PatternSpace::World ? 1 : 0);
        shader.Set("uPatternColour", LinearFromSrgb(material.patternColour));
        shader.Set("uPatternScale", material.patternScale);
    }
    shader.Set("uBrightness", std::max(material.brightness, 0.0f));
    // Set both ways each time, because the surface or outline drawn before may have left culling
    // in either state.
    if (material.doubleSided) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
}

void MeshPass::SetBlend(BlendMode blend) {
    if (blend == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        return;
    }
    glEnable(GL_BLEND);
    // See-through surfaces are still depth tested but write no depth, so they cannot hide one
    // another.
    glDepthMask(GL_FALSE);
    // Alpha has its own factors so that coverage builds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
    // 0.75. The other branch adds the colour unscaled by its alpha and keeps the target's alpha.
    if (blend == BlendMode::Alpha) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    else glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
}

void MeshPass::SetView(Shader& shader, const CameraView& camera, const SceneLighting& lighting) {
    shader.Use();
    shader.Set("uCameraPosition", camera.position);
    shader.Set("uCameraForward", camera.forward);
    shader.Set("uOrthographic", camera.orthographic ? 1 : 0);
    shader.Set("uFogColour", lighting.fogColour);
    shader.Set("uFogRange", glm::vec2(lighting.fogStart, lighting.fogEnd));
    shader.Set("uTowardsLight", lighting.towardsLight);
    shader.Set("uLightColour", lighting.lightColour);
    shader.Set("uAmbientSky", lighting.ambientSky);
    shader.Set("uAmbientGround", lighting.ambientGround);
    shader.Set("uLightViewProjection", lighting.lightViewProjection);
    shader.Set("uShadowStrength", lighting.shadowStrength);
    shader.Set("uShadowTexel", lighting.shadowTexelWorld);
    shader.Set("uShadowBias", lighting.shadowDepthBias);
    shader.SetTexture("uShadowMap", 0, lighting.shadowTexture);
}

// The inner side of the surface pushed out along its normals shows only beyond the
// silhouette and at creases, as an inked line.
void MeshPass::DrawOutline(Shader& shader, const SurfaceDraw& surface, const CameraView& camera) {
    const Material& material = *surface.material;
    shader.Set("uOutlineWidth", material.outlineWidth);
    shader.Set("uOutlineColour", LinearFromSrgb(material.outlineColour));
    shader.Set("uBrightness", std::max(material.brightness, 0.0f));
    // Front faces are culled with the winding DrawLit has just set for this surface, so a mirrored
    // one is outlined correctly too. Back culling is restored below because later surfaces count
    // on it.
    SetTransform(shader, surface, camera.viewProjection, camera.motion ? &camera.previousViewProjection : nullptr);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    Submit(surface, counts_.outlines);
    glCullFace(GL_BACK);
}

void MeshPass::DrawLit(const std::vector<const SurfaceDraw*>& surfaces, const CameraView& camera,
                       const SceneLighting& lighting) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Our axes are left-handed, which mirrors the GL convention for facing (see Mirrored).
    glCullFace(GL_BACK);

    // Uniforms stay with their program, so the view is loaded once per variant and call, and
    // coming back to a variant only needs Use. The list starts empty each call since the camera or
    // lighting may differ.
    std::vector<const Shader*> viewed;  // the variants given this camera's view so far
    const Shader* inUse = nullptr;
    auto use = [&](const SurfaceFeatures& features) -> Shader& {
        Shader& shader = SurfaceShader(features);
        if (&shader == inUse) return shader;
        inUse = &shader;
        if (std::find(viewed.begin(), viewed.end(), &shader) != viewed.end()) {
            shader.Use();
        } else {
            SetView(shader, camera, lighting);
            viewed.push_back(&shader);
        }
        return shader;
    };
    auto draw = [&](const SurfaceDraw& surface) {
        const Material& material = *surface.material;
        SurfaceFeatures features;
        features.lit = material.lit;
        features.shadows = material.lit && lighting.shadows && surface.receiveShadows;
        features.fog = lighting.fog && material.fog;
        features.motion = camera.motion;
        features.skinned = !surface.skin.empty();
        features.pattern = material.pattern;
        Shader& shader = use(features);
        SetMaterial(shader, material);
        SetBlend(material.blend);
        glFrontFace(Mirrored(surface) ? GL_CCW : GL_CW);
        SetTransform(shader, surface, camera.viewProjection, camera.motion ? &camera.previousViewProjection : nullptr);
        Submit(surface, counts_.surfaces);
        // The outline follows its surface at once, while the winding still fits. Its variant
        // leaves out light and pattern but keeps fog, motion and skinning, so it moves and fades
        // with the surface.
        if (material.outlineWidth > 0.0f && material.blend == BlendMode::Opaque) {
            SurfaceFeatures outline;
            outline.fog = features.fog;
            outline.motion = camera.motion;
            outline.skinned = features.skinned;
            outline.outline = true;
            DrawOutline(use(outline), surface, camera);
        }
    };
    std::vector<std::pair<float, const SurfaceDraw*>> opaque;
    std::vector<std::pair<float, const SurfaceDraw*>> seeThrough;
    for (const SurfaceDraw* surface : surfaces) {
        // Opaque surfaces sort by the nearest corner of their bounds, see-through ones by the
        // depth of their model matrix's origin. Stable sorting keeps the given order between equal
        // depths, so ties do not flicker.
        if (surface->material->blend == BlendMode::Opaque) opaque.emplace_back(NearestDepth(*surface, camera), surface);
        else seeThrough.emplace_back(glm::dot(glm::vec3(surface->model[3]) - camera.position, camera.forward), surface);
    }
    std::stable_sort(opaque.begin(), opaque.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [depth, surface] : opaque) draw(*surface);
    // See-through surfaces neither hide what is behind them nor have motion of their own.
    if (camera.motion) {
        // Only colour is written from here on, so the motion of the opaque surface behind stays in
        // the second attachment; both are turned on again after the loop.
        const GLenum colourOnly = GL_COLOR_ATTACHMENT0;
        glDrawBuffers(1, &colourOnly);
    }
    std::stable_sort(seeThrough.begin(), seeThrough.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [depth, surface] : seeThrough) draw(*surface);
    if (camera.motion) {
        const GLenum both[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
        glDrawBuffers(2, both);
    }
    // Puts back depth writes, winding and culling for whatever draws next; with depth writes off,
    // even a depth clear would do nothing.
    SetBlend(BlendMode::Opaque);
    glFrontFace(GL_CW);
    glEnable(GL_CULL_FACE);
}

}  // namespace engine
