#include "engine/render/PostProcessor.h"

#include "engine/render/GpuContext.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <glm/matrix.hpp>
#include <string>

namespace engine {
namespace {

constexpr int kBloomLevels = 6;
constexpr float kSensorHeight = 0.024f;  // metres, a full-frame film gate

const std::string kFullScreenVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Reconstructs view-space positions (left-handed: +z is away from the camera).
const std::string kViewPosition = R"(
uniform sampler2D uDepth;
uniform mat4 uInverseProjection;
vec3 ViewPosition(vec2 uv) {
    float d = texture(uDepth, uv).r;
    vec4 p = uInverseProjection * vec4(uv * 2.0 - 1.0, d * 2.0 - 1.0, 1.0);
    return p.xyz / p.w;
}
float InterleavedNoise(vec2 pixel) {
    return fract(52.9829189 * fract(dot(pixel, vec2(0.06711056, 0.00583715))));
}
)";

const std::string kOcclusionFragment = kViewPosition + R"(
in vec2 vUv;
out float oOcclusion;
uniform mat4 uProjection;
uniform vec2 uTexel;
uniform float uRadius;

const vec3 kKernel[12] = vec3[](
    vec3(0.53, 0.21, 0.37), vec3(-0.32, 0.61, 0.22), vec3(0.12, -0.48, 0.66), vec3(-0.71, -0.18, 0.31),
    vec3(0.27, 0.83, 0.12), vec3(-0.15, -0.22, 0.91), vec3(0.88, -0.31, 0.18), vec3(-0.46, 0.37, 0.58),
    vec3(0.06, 0.12, 0.24), vec3(0.33, -0.09, 0.16), vec3(-0.19, -0.61, 0.42), vec3(-0.58, 0.66, 0.41));

void main() {
    // At a depth texel's centre: a half-size pixel sits between four, and a position
    // rebuilt off-centre lies above or below the surface, which reads as occlusion.
    vec2 uv = (floor(vUv / uTexel) + 0.5) * uTexel;
    if (texture(uDepth, uv).r >= 1.0) { oOcclusion = 1.0; return; }
    vec3 p = ViewPosition(uv);
    vec3 right = ViewPosition(uv + vec2(uTexel.x, 0.0));
    vec3 left = ViewPosition(uv - vec2(uTexel.x, 0.0));
    vec3 up = ViewPosition(uv + vec2(0.0, uTexel.y));
    vec3 down = ViewPosition(uv - vec2(0.0, uTexel.y));
    // The nearer neighbour on each axis, so edges do not bend the normal.
    vec3 dx = abs(right.z - p.z) < abs(p.z - left.z) ? right - p : p - left;
    vec3 dy = abs(up.z - p.z) < abs(p.z - down.z) ? up - p : p - down;
    vec3 n = normalize(cross(dx, dy));
    if (n.z > 0.0) n = -n;
    float angle = InterleavedNoise(gl_FragCoord.xy) * 6.2831853;
    mat2 spin = mat2(cos(angle), sin(angle), -sin(angle), cos(angle));
    float occluded = 0.0;
    for (int i = 0; i < 12; ++i) {
        vec3 d = kKernel[i];
        d.xy = spin * d.xy;
        if (dot(d, n) < 0.0) d = -d;
        // Lifted off the surface, so a flat floor does not shade itself.
        vec3 s = p + (d + n * 0.15) * uRadius;
        vec4 clip = uProjection * vec4(s, 1.0);
        vec2 uv = clip.xy / clip.w * 0.5 + 0.5;
        float sceneZ = ViewPosition(uv).z;
        float closeness = smoothstep(0.0, 1.0, uRadius / max(abs(p.z - sceneZ), 1e-4));
        occluded += (sceneZ < s.z - 0.05 * uRadius ? 1.0 : 0.0) * closeness;
    }
    // Squared, so open ground stays clear and creases go properly dark.
    float open = 1.0 - occluded / 12.0;
    oOcclusion = open * open;
}
)";

const std::string kBlurFragment = R"(
in vec2 vUv;
out float oValue;
uniform sampler2D uSource;
uniform vec2 uTexel;
void main() {
    float sum = 0.0;
    for (int x = -1; x <= 2; ++x)
        for (int y = -1; y <= 2; ++y)
            sum += texture(uSource, vUv + (vec2(x, y) - 0.5) * uTexel).r;
    oValue = sum / 16.0;
}
)";

const std::string kCircleOfConfusion = kViewPosition + R"(
uniform float uFocus;
uniform float uCocScale;
uniform float uMaxBlur;
// Blur radius as a share of the picture height.
float Coc(vec2 uv) {
    float z = ViewPosition(uv).z;
    return min(uCocScale * abs(z - uFocus) / max(z, 1e-3), uMaxBlur);
}
)";

const std::string kFocusBlurFragment = kCircleOfConfusion + R"(
in vec2 vUv;
out vec4 oColour;
uniform sampler2D uColour;
uniform float uAspect;
void main() {
    float c = Coc(vUv);
    vec3 sum = texture(uColour, vUv).rgb;
    float total = 1.0;
    for (int i = 1; i <= 24; ++i) {
        float r = sqrt(float(i) / 24.0);
        float a = float(i) * 2.39996;
        vec2 offset = vec2(cos(a), sin(a)) * r * c;
        vec2 uv = vUv + offset * vec2(1.0 / uAspect, 1.0);
        // A sharp neighbour does not bleed into a blurred one.
        float w = clamp((Coc(uv) - r * c * 0.5) / max(c * 0.5, 1e-4), 0.0, 1.0);
        sum += texture(uColour, uv).rgb * w;
        total += w;
    }
    oColour = vec4(sum / total, 1.0);
}
)";

const std::string kFocusCombineFragment = kCircleOfConfusion + R"(
in vec2 vUv;
out vec4 oColour;
uniform sampler2D uColour;
uniform sampler2D uBlurred;
uniform float uPixel;
void main() {
    vec4 sharp = texture(uColour, vUv);
    float t = smoothstep(0.5 * uPixel, 2.5 * uPixel, Coc(vUv));
    oColour = vec4(mix(sharp.rgb, texture(uBlurred, vUv).rgb, t), sharp.a);
}
)";

const std::string kMotionBlurFragment = R"(
in vec2 vUv;
out vec4 oColour;
uniform sampler2D uColour;
uniform sampler2D uMotion;
uniform float uIntensity;
uniform vec2 uTexel;
void main() {
    // The fastest motion nearby, so a quick object smears over the still ground around
    // it and not only across its own outline.
    vec2 motion = texture(uMotion, vUv).rg;
    for (int i = 0; i < 8; ++i) {
        float a = float(i) * 0.7853982;
        vec2 near = texture(uMotion, vUv + vec2(cos(a), sin(a)) * vec2(uTexel.y / uTexel.x, 1.0) * 0.02).rg;
        if (dot(near, near) > dot(motion, motion)) motion = near;
    }
    motion *= uIntensity;
    float length2 = dot(motion, motion);
    vec4 centre = texture(uColour, vUv);
    if (length2 < dot(uTexel, uTexel) * 0.25) { oColour = centre; return; }
    // At most a twentieth of the picture, so a camera cut does not smear the frame.
    float limit = 0.05;
    if (length2 > limit * limit) motion *= limit / sqrt(length2);
    // Offsets shifted per pixel, so a long smear turns into fine grain, not ten copies.
    float shift = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    vec3 sum = vec3(0.0);
    for (int i = 0; i < 10; ++i) {
        float t = (float(i) + shift) / 10.0 - 0.5;
        sum += texture(uColour, vUv - motion * t).rgb;
    }
    oColour = vec4(sum / 10.0, centre.a);
}
)";

const std::string kBloomPrefilterFragment = R"(
in vec2 vUv;
out vec4 oColour;
uniform sampler2D uSource;
uniform vec2 uTexel;
uniform float uThreshold;
uniform float uKnee;
void main() {
    vec3 c = (texture(uSource, vUv + vec2(-1.0, -1.0) * uTexel).rgb + texture(uSource, vUv + vec2(1.0, -1.0) * uTexel).rgb +
              texture(uSource, vUv + vec2(-1.0, 1.0) * uTexel).rgb + texture(uSource, vUv + vec2(1.0, 1.0) * uTexel).rgb) * 0.25;
    c = min(c, vec3(64.0));  // single blazing pixels would flicker
    float brightness = max(c.r, max(c.g, c.b));
    float knee = uThreshold * uKnee + 1e-5;
    float soft = clamp(brightness - uThreshold + knee, 0.0, 2.0 * knee);
    soft = soft * soft / (4.0 * knee);
    float share = max(soft, brightness - uThreshold) / max(brightness, 1e-5);
    oColour = vec4(c * share, 1.0);
}
)";

const std::string kDownsampleFragment = R"(
in vec2 vUv;
out vec4 oColour;
uniform sampler2D uSource;
uniform vec2 uTexel;
void main() {
    vec3 c = texture(uSource, vUv).rgb * 4.0;
    c += texture(uSource, vUv + vec2(-1.0, -1.0) * uTexel).rgb;
    c += texture(uSource, vUv + vec2(1.0, -1.0) * uTexel).rgb;
    c += texture(uSource, vUv + vec2(-1.0, 1.0) * uTexel).rgb;
    c += texture(uSource, vUv + vec2(1.0, 1.0) * uTexel).rgb;
    oColour = vec4(c / 8.0, 1.0);
}
)";

const std::string kUpsampleFragment = R"(
in vec2 vUv;
out vec4 oColour;
uniform sampler2D uSource;
uniform vec2 uTexel;
uniform float uScatter;
void main() {
    vec3 c = texture(uSource, vUv).rgb * 4.0;
    c += (texture(uSource, vUv + vec2(-1.0, 0.0) * uTexel).rgb + texture(uSource, vUv + vec2(1.0, 0.0) * uTexel).rgb +
          texture(uSource, vUv + vec2(0.0, -1.0) * uTexel).rgb + texture(uSource, vUv + vec2(0.0, 1.0) * uTexel).rgb) * 2.0;
    c += texture(uSource, vUv + vec2(-1.0, -1.0) * uTexel).rgb + texture(uSource, vUv + vec2(1.0, -1.0) * uTexel).rgb +
         texture(uSource, vUv + vec2(-1.0, 1.0) * uTexel).rgb + texture(uSource, vUv + vec2(1.0, 1.0) * uTexel).rgb;
    oColour = vec4(c / 16.0 * uScatter, 1.0);
}
)";

const std::string kCompositeFragment = R"(
in vec2 vUv;
out vec4 oColour;
uniform sampler2D uColour;
uniform sampler2D uBloom;
uniform sampler2D uOcclusion;
uniform float uExposure;
uniform float uAspect;
uniform int uKeepAlpha;
uniform int uChromatic;
uniform float uChromaticIntensity;
uniform int uBloomOn;
uniform float uBloomIntensity;
uniform vec3 uBloomTint;
uniform int uOcclusionOn;
uniform float uOcclusionIntensity;
uniform int uVignette;
uniform float uVignetteIntensity;
uniform float uVignetteSmoothness;
uniform vec3 uVignetteColour;

vec3 Aces(vec3 x) {
    return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}
vec3 Srgb(vec3 c) {
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(0.0031308, c));
}
float InterleavedNoise(vec2 pixel) {
    return fract(52.9829189 * fract(dot(pixel, vec2(0.06711056, 0.00583715))));
}

void main() {
    vec4 centre = texture(uColour, vUv);
    vec3 c = centre.rgb;
    if (uChromatic == 1) {
        // Red and blue part towards the edges, as through a cheap lens.
        vec2 fromCentre = vUv - 0.5;
        vec2 shift = fromCentre * dot(fromCentre, fromCentre) * uChromaticIntensity * 0.12;
        c.r = texture(uColour, vUv - shift).r;
        c.b = texture(uColour, vUv + shift).b;
    }
    if (uOcclusionOn == 1) c *= mix(1.0, texture(uOcclusion, vUv).r, uOcclusionIntensity);
    if (uBloomOn == 1) c += texture(uBloom, vUv).rgb * uBloomIntensity * uBloomTint;
    c = Srgb(Aces(c * uExposure));
    if (uVignette == 1) {
        vec2 d = (vUv - 0.5) * vec2(uAspect, 1.0) / vec2(0.5 * uAspect, 0.5);
        float reach = length(d) * 0.7071;
        float shade = smoothstep(1.0 - uVignetteSmoothness * 1.2 - 0.2, 1.15, reach) * uVignetteIntensity;
        c = mix(c, uVignetteColour, clamp(shade * 1.4, 0.0, 1.0));
    }
    c += (InterleavedNoise(gl_FragCoord.xy) - 0.5) / 255.0;
    oColour = vec4(c, uKeepAlpha == 1 ? centre.a : 1.0);
}
)";

}  // namespace

PostProcessor::PostProcessor()
    : occlusion_("ambient occlusion", kFullScreenVertex, kOcclusionFragment),
      blur_("occlusion blur", kFullScreenVertex, kBlurFragment),
      focusBlur_("depth of field blur", kFullScreenVertex, kFocusBlurFragment),
      focusCombine_("depth of field combine", kFullScreenVertex, kFocusCombineFragment),
      motionBlur_("motion blur", kFullScreenVertex, kMotionBlurFragment),
      bloomPrefilter_("bloom prefilter", kFullScreenVertex, kBloomPrefilterFragment),
      downsample_("bloom downsample", kFullScreenVertex, kDownsampleFragment),
      upsample_("bloom upsample", kFullScreenVertex, kUpsampleFragment),
      composite_("composite", kFullScreenVertex, kCompositeFragment) {
    glGenVertexArrays(1, &emptyVertexArray_);
}

PostProcessor::~PostProcessor() {
    if (!GpuContext::Current()) return;
    glDeleteVertexArrays(1, &emptyVertexArray_);
}

void PostProcessor::PrepareTargets(glm::ivec2 size) {
    if (targets_.size == size) return;
    targets_ = Targets{};
    targets_.size = size;
    const glm::ivec2 half = glm::max(size / 2, glm::ivec2(1));
    targets_.occlusion = std::make_unique<FrameTarget>(half, std::vector<unsigned>{GL_R8}, false);
    targets_.occlusionBlurred = std::make_unique<FrameTarget>(half, std::vector<unsigned>{GL_R8}, false);
    targets_.focusBlur = std::make_unique<FrameTarget>(half, std::vector<unsigned>{GL_RGBA16F}, false);
    targets_.focused = std::make_unique<FrameTarget>(size, std::vector<unsigned>{GL_RGBA16F}, false);
    targets_.motionBlurred = std::make_unique<FrameTarget>(size, std::vector<unsigned>{GL_RGBA16F}, false);
    glm::ivec2 level = half;
    for (int i = 0; i < kBloomLevels && level.x >= 4 && level.y >= 4; ++i) {
        targets_.bloom.push_back(std::make_unique<FrameTarget>(level, std::vector<unsigned>{GL_RGBA16F}, false));
        level /= 2;
    }
}

void PostProcessor::DrawFullScreen() const {
    glBindVertexArray(emptyVertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

unsigned PostProcessor::AmbientOcclusion(const PostInputs& input,
                                         const PostProcessVolume::AmbientOcclusion& settings) {
    targets_.occlusion->Bind();
    occlusion_.Use();
    occlusion_.SetTexture("uDepth", 0, input.depth);
    occlusion_.Set("uInverseProjection", glm::inverse(input.projection));
    occlusion_.Set("uProjection", input.projection);
    occlusion_.Set("uTexel", 1.0f / glm::vec2(input.size));
    occlusion_.Set("uRadius", std::max(settings.radius, 0.01f));
    DrawFullScreen();
    targets_.occlusionBlurred->Bind();
    blur_.Use();
    blur_.SetTexture("uSource", 0, targets_.occlusion->colour());
    blur_.Set("uTexel", 1.0f / glm::vec2(targets_.occlusion->size()));
    DrawFullScreen();
    return targets_.occlusionBlurred->colour();
}

unsigned PostProcessor::DepthOfField(const PostInputs& input, unsigned colour,
                                     const PostProcessVolume::DepthOfField& settings) {
    const float focalLength = std::max(settings.focalLength, 1.0f) / 1000.0f;
    const float focus = std::max(settings.focusDistance, focalLength + 0.01f);
    const float cocScale =
        focalLength * focalLength / (std::max(settings.aperture, 0.5f) * (focus - focalLength)) / kSensorHeight * 0.5f;
    auto setLens = [&](Shader& shader) {
        shader.SetTexture("uDepth", 1, input.depth);
        shader.Set("uInverseProjection", glm::inverse(input.projection));
        shader.Set("uFocus", focus);
        shader.Set("uCocScale", cocScale);
        shader.Set("uMaxBlur", std::max(settings.maxBlur, 0.0f));
    };
    targets_.focusBlur->Bind();
    focusBlur_.Use();
    focusBlur_.SetTexture("uColour", 0, colour);
    setLens(focusBlur_);
    focusBlur_.Set("uAspect", static_cast<float>(input.size.x) / static_cast<float>(input.size.y));
    DrawFullScreen();
    targets_.focused->Bind();
    focusCombine_.Use();
    focusCombine_.SetTexture("uColour", 0, colour);
    setLens(focusCombine_);
    focusCombine_.SetTexture("uBlurred", 2, targets_.focusBlur->colour());
    focusCombine_.Set("uPixel", 1.0f / static_cast<float>(input.size.y));
    DrawFullScreen();
    return targets_.focused->colour();
}

unsigned PostProcessor::MotionBlur(const PostInputs& input, unsigned colour,
                                   const PostProcessVolume::MotionBlur& settings) {
    targets_.motionBlurred->Bind();
    motionBlur_.Use();
    motionBlur_.SetTexture("uColour", 0, colour);
    motionBlur_.SetTexture("uMotion", 1, input.motion);
    motionBlur_.Set("uIntensity", std::clamp(settings.intensity, 0.0f, 1.0f));
    motionBlur_.Set("uTexel", 1.0f / glm::vec2(input.size));
    DrawFullScreen();
    return targets_.motionBlurred->colour();
}

unsigned PostProcessor::Bloom(const PostInputs& input, unsigned colour, const PostProcessVolume::Bloom& settings) {
    auto& levels = targets_.bloom;
    levels[0]->Bind();
    bloomPrefilter_.Use();
    bloomPrefilter_.SetTexture("uSource", 0, colour);
    bloomPrefilter_.Set("uTexel", 0.5f / glm::vec2(input.size));
    bloomPrefilter_.Set("uThreshold", std::max(settings.threshold, 0.0f));
    bloomPrefilter_.Set("uKnee", std::clamp(settings.softKnee, 0.0f, 1.0f));
    DrawFullScreen();
    downsample_.Use();
    for (std::size_t i = 1; i < levels.size(); ++i) {
        levels[i]->Bind();
        downsample_.SetTexture("uSource", 0, levels[i - 1]->colour());
        downsample_.Set("uTexel", 1.0f / glm::vec2(levels[i - 1]->size()));
        DrawFullScreen();
    }
    // Each smaller level is spread back over the next larger one, widening the glow.
    upsample_.Use();
    upsample_.Set("uScatter", 0.8f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    for (std::size_t i = levels.size() - 1; i > 0; --i) {
        levels[i - 1]->Bind();
        upsample_.SetTexture("uSource", 0, levels[i]->colour());
        upsample_.Set("uTexel", 1.0f / glm::vec2(levels[i]->size()));
        DrawFullScreen();
    }
    glDisable(GL_BLEND);
    return levels[0]->colour();
}

void PostProcessor::Apply(const PostInputs& input, const PostProcessVolume* volume, unsigned destination,
                          const glm::ivec4& viewport, bool keepAlpha) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    unsigned colour = input.colour;
    const unsigned white = whiteTexture_->glHandle();
    unsigned occlusion = white;
    unsigned bloom = white;
    if (volume) {
        PrepareTargets(input.size);
        if (volume->ambientOcclusion.enabled) occlusion = AmbientOcclusion(input, volume->ambientOcclusion);
        if (volume->depthOfField.enabled) colour = DepthOfField(input, colour, volume->depthOfField);
        if (volume->motionBlur.enabled) colour = MotionBlur(input, colour, volume->motionBlur);
        if (volume->bloom.enabled && !targets_.bloom.empty()) bloom = Bloom(input, colour, volume->bloom);
    }

    glBindFramebuffer(GL_FRAMEBUFFER, destination);
    glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
    composite_.Use();
    composite_.SetTexture("uColour", 0, colour);
    composite_.SetTexture("uBloom", 1, bloom);
    composite_.SetTexture("uOcclusion", 2, occlusion);
    composite_.Set("uExposure", input.exposure);
    composite_.Set("uAspect", static_cast<float>(input.size.x) / static_cast<float>(input.size.y));
    composite_.Set("uKeepAlpha", keepAlpha ? 1 : 0);
    const bool chromatic = volume && volume->chromaticAberration.enabled;
    composite_.Set("uChromatic", chromatic ? 1 : 0);
    composite_.Set("uChromaticIntensity", chromatic ? std::clamp(volume->chromaticAberration.intensity, 0.0f, 1.0f) : 0.0f);
    const bool bloomOn = bloom != white;
    composite_.Set("uBloomOn", bloomOn ? 1 : 0);
    composite_.Set("uBloomIntensity", bloomOn ? std::max(volume->bloom.intensity, 0.0f) : 0.0f);
    composite_.Set("uBloomTint", bloomOn ? volume->bloom.tint : glm::vec3(1.0f));
    const bool occlusionOn = occlusion != white;
    composite_.Set("uOcclusionOn", occlusionOn ? 1 : 0);
    composite_.Set("uOcclusionIntensity", occlusionOn ? std::clamp(volume->ambientOcclusion.intensity, 0.0f, 1.0f) : 0.0f);
    const bool vignette = volume && volume->vignette.enabled;
    composite_.Set("uVignette", vignette ? 1 : 0);
    if (vignette) {
        composite_.Set("uVignetteIntensity", std::clamp(volume->vignette.intensity, 0.0f, 1.0f));
        composite_.Set("uVignetteSmoothness", std::clamp(volume->vignette.smoothness, 0.0f, 1.0f));
        composite_.Set("uVignetteColour", volume->vignette.colour);
    }
    DrawFullScreen();
    glDepthMask(GL_TRUE);
}

}  // namespace engine
