#include "engine/render/MeshPass.h"

#include "engine/render/ColourSpace.h"
#include "engine/render/GpuContext.h"
#include "engine/render/SkinnedMeshRenderer.h"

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

const std::string kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColour;
layout(location = 4) in uint aBone;

uniform mat4 uModel;
uniform mat4 uPreviousModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uPreviousViewProjection;
uniform int uSkinned;
uniform int uBoneCount;
layout(std140) uniform Skin {
    mat4 bones[48];
    mat4 previousBones[48];
};

out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColour;
out vec4 vClip;
out vec4 vPreviousClip;

void main() {
    vec4 local = vec4(aPosition, 1.0);
    vec4 world;
    vec4 previousWorld;
    if (uSkinned == 1) {
        int bone = min(int(aBone), uBoneCount - 1);
        world = bones[bone] * local;
        previousWorld = previousBones[bone] * local;
        vNormal = mat3(bones[bone]) * aNormal;
    } else {
        world = uModel * local;
        previousWorld = uPreviousModel * local;
        vNormal = uNormalMatrix * aNormal;
    }
    vWorldPosition = world.xyz;
    vUv = aUv;
    vColour = aColour;
    vClip = uViewProjection * world;
    vPreviousClip = uPreviousViewProjection * previousWorld;
    gl_Position = vClip;
}
)";

const std::string kDepthFragment = R"(
void main() {}
)";

const std::string kLitFragment = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColour;
in vec4 vClip;
in vec4 vPreviousClip;

layout(location = 0) out vec4 oColour;
layout(location = 1) out vec2 oMotion;

uniform vec4 uBaseColour;
uniform vec3 uEmission;
uniform vec3 uRimColour;
uniform float uRimStrength;
uniform float uRimPower;
uniform float uSmoothness;
uniform float uSpecular;
uniform int uLit;
uniform int uFog;
uniform int uBlend;
uniform int uPattern;
uniform int uPatternWorld;
uniform vec4 uPatternColour;
uniform float uPatternScale;
uniform float uHighlight;

uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform int uOrthographic;
uniform vec3 uTowardsLight;
uniform vec3 uLightColour;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFogColour;
uniform vec2 uFogRange;

uniform int uShadows;
uniform sampler2DShadow uShadowMap;
uniform mat4 uLightViewProjection;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform float uShadowBias;

vec3 Linear(vec3 c) {
    return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(0.04045, c));
}

float Hash(vec2 p) {
    p = fract(p * vec2(123.34, 456.21));
    p += dot(p, p + 45.32);
    return fract(p.x * p.y);
}

float ValueNoise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), u.x),
               mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0, 1.0)), u.x), u.y);
}

float Fbm(vec2 p) {
    float sum = 0.0;
    float amplitude = 0.5;
    for (int i = 0; i < 4; ++i) {
        sum += amplitude * ValueNoise(p);
        p = p * 2.03 + 17.0;
        amplitude *= 0.5;
    }
    return sum / 0.9375;
}

// A checker averaged over the pixel's footprint, so distant floors turn grey, not noisy.
float Checker(vec2 p) {
    vec2 w = fwidth(p) + 1e-4;
    vec2 i = 2.0 * (abs(fract((p - 0.5 * w) * 0.5) - 0.5) - abs(fract((p + 0.5 * w) * 0.5) - 0.5)) / w;
    return 0.5 - 0.5 * i.x * i.y;
}

vec2 PatternCoordinates(vec3 n) {
    if (uPatternWorld == 0) return vUv * uPatternScale;
    vec3 a = abs(n);
    vec3 p = vWorldPosition * uPatternScale;
    if (a.y >= a.x && a.y >= a.z) return p.xz;
    if (a.x >= a.z) return p.zy;
    return p.xy;
}

float PatternAmount(vec3 n) {
    if (uPattern == 1) return Checker(PatternCoordinates(n));
    if (uPattern == 2) return clamp(1.0 - vUv.y, 0.0, 1.0);
    if (uPattern == 3) return smoothstep(0.2, 0.8, Fbm(PatternCoordinates(n)));
    return 0.0;
}

float ShadowVisibility(vec3 n, float facing) {
    // Push the lookup off the surface, more where the light grazes it, to avoid acne.
    vec3 p = vWorldPosition + n * uShadowTexel * (0.6 + 1.5 * (1.0 - clamp(facing, 0.0, 1.0)));
    vec4 light = uLightViewProjection * vec4(p, 1.0);
    vec3 c = light.xyz / light.w * 0.5 + 0.5;
    if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
    c.z -= uShadowBias;
    vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
    float sum = 0.0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            sum += texture(uShadowMap, vec3(c.xy + vec2(x, y) * texel * 1.2, c.z));
    return sum / 9.0;
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec4 base = uBaseColour * vec4(Linear(vColour.rgb), vColour.a);
    vec4 patterned = uPatternColour * vec4(Linear(vColour.rgb), vColour.a);
    vec4 albedo = mix(base, patterned, PatternAmount(n));

    vec3 colour;
    if (uLit == 1) {
        vec3 toEye = uOrthographic == 1 ? -uCameraForward : normalize(uCameraPosition - vWorldPosition);
        float facing = dot(n, uTowardsLight);
        // Wrapped diffuse: light bends a little past the terminator, as on skin and cloth.
        float diffuse = max((facing + 0.35) / 1.35, 0.0);
        float shadow = uShadows == 1 ? mix(1.0, ShadowVisibility(n, facing), uShadowStrength) : 1.0;
        vec3 halfway = normalize(uTowardsLight + toEye);
        float shininess = exp2(1.0 + 10.0 * uSmoothness);
        float highlight = uSpecular * pow(max(dot(n, halfway), 0.0), shininess) * (shininess + 2.0) / 8.0;
        vec3 sky = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        // Clamped: facing the eye head-on, 1 - dot rounds below 0 and pow would give NaN.
        float rim = pow(clamp(1.0 - dot(n, toEye), 0.0, 1.0), uRimPower) * uRimStrength;
        colour = albedo.rgb * (uLightColour * diffuse * shadow + sky)
               + uLightColour * highlight * max(facing, 0.0) * shadow
               + uRimColour * rim;
    } else {
        colour = albedo.rgb;
    }
    colour += uEmission;

    if (uFog == 1) {
        float distance = dot(vWorldPosition - uCameraPosition, uCameraForward);
        float fog = clamp((distance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
        colour = uBlend == 2 ? colour * (1.0 - fog) : mix(colour, uFogColour, fog);
    }
    colour *= uHighlight;

    if (uBlend == 2) oColour = vec4(colour * albedo.a, 0.0);
    else oColour = vec4(colour, uBlend == 1 ? albedo.a : 1.0);
    vec2 now = vClip.xy / vClip.w;
    vec2 before = vPreviousClip.xy / vPreviousClip.w;
    oMotion = (now - before) * 0.5;
}
)";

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
    lit_.Set("uHighlight", std::max(material.GetFloat(Material::kHighlightColorPower, 1.0f), 0.0f));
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
