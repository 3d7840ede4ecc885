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

namespace engine {
namespace {

constexpr unsigned kSkinBinding = 0;

const std::string kVertex(ShaderSource("mesh_vertex.glsl"));
const std::string kDepthFragment(ShaderSource("mesh_depth_fragment.glsl"));
const std::string kLitFragment(ShaderSource("mesh_lit_fragment.glsl"));

}  // namespace

MeshPass::MeshPass() : lit_("lit surface", kVertex, kLitFragment), depth_("shadow depth", kVertex, kDepthFragment) {
    glGenBuffers(1, &skinBuffer_);
    glBindBuffer(GL_UNIFORM_BUFFER, skinBuffer_);
    glBufferData(GL_UNIFORM_BUFFER, 2 * SkinnedMeshRenderer::kMaxBones * sizeof(glm::mat4), nullptr, GL_DYNAMIC_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, kSkinBinding, skinBuffer_);
    lit_.BindBlock("Skin", kSkinBinding);
    depth_.BindBlock("Skin", kSkinBinding);
}

MeshPass::~MeshPass() {
    if (GpuContext::Current()) glDeleteBuffers(1, &skinBuffer_);
}

void MeshPass::SetTransform(Shader& shader, const SurfaceDraw& surface, const glm::mat4& viewProjection,
                            const glm::mat4& previousViewProjection) {
    shader.Set("uViewProjection", viewProjection);
    shader.Set("uPreviousViewProjection", previousViewProjection);
    const bool skinned = !surface.skin.empty();
    shader.Set("uSkinned", skinned ? 1 : 0);
    if (skinned) {
        const std::size_t count = std::min<std::size_t>(surface.skin.size(), SkinnedMeshRenderer::kMaxBones);
        const std::size_t block = SkinnedMeshRenderer::kMaxBones * sizeof(glm::mat4);
        glBindBuffer(GL_UNIFORM_BUFFER, skinBuffer_);
        glBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(count * sizeof(glm::mat4)), surface.skin.data());
        glBufferSubData(GL_UNIFORM_BUFFER, static_cast<GLintptr>(block), static_cast<GLsizeiptr>(count * sizeof(glm::mat4)),
                        surface.previousSkin.data());
        glBindBufferBase(GL_UNIFORM_BUFFER, kSkinBinding, skinBuffer_);
        shader.Set("uBoneCount", static_cast<int>(count));
    } else {
        shader.Set("uModel", surface.model);
        shader.Set("uPreviousModel", surface.previousModel);
        shader.Set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(surface.model))));
    }
}

void MeshPass::DrawShadowCasters(const std::vector<SurfaceDraw>& surfaces, const glm::mat4& lightViewProjection) {
    depth_.Use();
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Both faces cast, so thin single-sided props still throw a shadow.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    for (const SurfaceDraw& surface : surfaces) {
        if (!surface.castShadows || surface.material->blend != BlendMode::Opaque) continue;
        SetTransform(depth_, surface, lightViewProjection, lightViewProjection);
        meshes_.Get(surface.mesh).Draw();
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void MeshPass::SetMaterial(const Material& material) {
    lit_.Set("uBaseColour", LinearFromSrgb(material.baseColour));
    lit_.Set("uEmission", LinearFromSrgb(material.emission) * material.emissionIntensity);
    lit_.Set("uRimColour", LinearFromSrgb(material.rimColour));
    lit_.Set("uRimStrength", material.rimStrength);
    lit_.Set("uRimPower", std::max(material.rimPower, 0.01f));
    lit_.Set("uSmoothness", std::clamp(material.smoothness, 0.0f, 1.0f));
    lit_.Set("uSpecular", std::max(material.specular, 0.0f));
    lit_.Set("uLit", material.lit ? 1 : 0);
    lit_.Set("uBlend", static_cast<int>(material.blend));
    lit_.Set("uPattern", static_cast<int>(material.pattern));
    lit_.Set("uPatternWorld", material.patternSpace == PatternSpace::World ? 1 : 0);
    lit_.Set("uPatternColour", LinearFromSrgb(material.patternColour));
    lit_.Set("uPatternScale", material.patternScale);
    lit_.Set("uBrightness", std::max(material.brightness, 0.0f));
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
    glDepthMask(GL_FALSE);
    if (blend == BlendMode::Alpha) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    else glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
}

namespace {
// A mirrored object (a negative scale, as the opponent stands) turns its triangles' winding
// round; its front faces must be taken the other way or it draws inside out.
bool Mirrored(const SurfaceDraw& surface) {
    // Skinned vertices are placed by their bones' world matrices alone.
    const glm::mat4& placement = surface.skin.empty() ? surface.model : surface.skin.front();
    return glm::determinant(glm::mat3(placement)) < 0.0f;
}
}  // namespace

void MeshPass::DrawLit(const std::vector<SurfaceDraw>& surfaces, const CameraView& camera,
                       const SceneLighting& lighting) {
    lit_.Use();
    lit_.Set("uCameraPosition", camera.position);
    lit_.Set("uCameraForward", camera.forward);
    lit_.Set("uOrthographic", camera.orthographic ? 1 : 0);
    lit_.Set("uTowardsLight", lighting.towardsLight);
    lit_.Set("uLightColour", lighting.lightColour);
    lit_.Set("uAmbientSky", lighting.ambientSky);
    lit_.Set("uAmbientGround", lighting.ambientGround);
    lit_.Set("uFogColour", lighting.fogColour);
    lit_.Set("uFogRange", glm::vec2(lighting.fogStart, lighting.fogEnd));
    lit_.Set("uLightViewProjection", lighting.lightViewProjection);
    lit_.Set("uShadowStrength", lighting.shadowStrength);
    lit_.Set("uShadowTexel", lighting.shadowTexelWorld);
    lit_.Set("uShadowBias", lighting.shadowDepthBias);
    lit_.SetTexture("uShadowMap", 0, lighting.shadowTexture);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Our axes are left-handed, which mirrors the GL convention for facing (see Mirrored).
    glCullFace(GL_BACK);

    std::vector<const SurfaceDraw*> seeThrough;
    auto draw = [&](const SurfaceDraw& surface) {
        const Material& material = *surface.material;
        SetMaterial(material);
        SetBlend(material.blend);
        lit_.Set("uShadows", lighting.shadows && surface.receiveShadows && material.lit ? 1 : 0);
        lit_.Set("uFog", lighting.fog && material.fog ? 1 : 0);
        glFrontFace(Mirrored(surface) ? GL_CCW : GL_CW);
        SetTransform(lit_, surface, camera.viewProjection, camera.previousViewProjection);
        meshes_.Get(surface.mesh).Draw();
    };
    for (const SurfaceDraw& surface : surfaces) {
        if (surface.material->blend == BlendMode::Opaque) draw(surface);
        else seeThrough.push_back(&surface);
    }
    // See-through surfaces neither hide what is behind them nor have motion of their own.
    const GLenum colourOnly = GL_COLOR_ATTACHMENT0;
    glDrawBuffers(1, &colourOnly);
    auto depthOf = [&](const SurfaceDraw* surface) {
        return glm::dot(glm::vec3(surface->model[3]) - camera.position, camera.forward);
    };
    std::stable_sort(seeThrough.begin(), seeThrough.end(),
                     [&](const SurfaceDraw* a, const SurfaceDraw* b) { return depthOf(a) > depthOf(b); });
    for (const SurfaceDraw* surface : seeThrough) draw(*surface);
    const GLenum both[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    glDrawBuffers(2, both);
    SetBlend(BlendMode::Opaque);
    glFrontFace(GL_CW);
    glEnable(GL_CULL_FACE);
}

}  // namespace engine
