/*
 * Runs the screen effects as a chain of full-screen passes, each drawing one triangle into a
 * target. Apply drives it: ambient occlusion comes from the depth, depth of field and motion blur
 * each replace the colour handed on, bloom is taken from that result, and one composite pass folds
 * them into the destination. Targets are made on demand and kept between frames until the effect
 * is dropped or the size changes. The constructor already makes a GL object, so it needs a current
 * context.
 */
#include "engine/render/PostProcessor.h"

#include "engine/render/GpuContext.h"

#include "engine/render/ShaderSources.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <glm/matrix.hpp>
#include <string>

namespace engine {
namespace {

// An upper limit: Bloom stops sooner once a side would fall below 4 pixels, so a 64 by 64 picture
// gets the four levels 32, 16, 8 and 4.
constexpr int kBloomLevels = 6;
// The glow's levels need no coverage and little precision: 11- and 10-bit floats, half the
// memory of 16-bit ones with alpha. The depth of field's and motion blur's pictures are
// passed on from one effect to the next and keep 16 bits, so the rounding of each pass does
// not add up into a darker picture.
constexpr unsigned kGlowFormat = GL_R11F_G11F_B10F;
constexpr unsigned kPictureFormat = GL_RGBA16F;
constexpr float kSensorHeight = 0.024f;  // metres, a full-frame film gate

const std::string kFullScreenVertex(ShaderSource("post_full_screen_vertex.glsl"));

// Reconstructs view-space positions (left-handed: +z is away from the camera).
const std::string kViewPosition(ShaderSource("post_view_position.glsl"));
// These strings are joined while the program starts, in the order they stand in, so a shared piece
// must be defined above the sources built from it.
const std::string kOcclusionFragment = kViewPosition + std::string(ShaderSource("post_occlusion_fragment.glsl"));
const std::string kBlurFragment(ShaderSource("post_blur_fragment.glsl"));
const std::string kCircleOfConfusion = kViewPosition + std::string(ShaderSource("post_circle_of_confusion.glsl"));
const std::string kFocusBlurFragment = kCircleOfConfusion + std::string(ShaderSource("post_focus_blur_fragment.glsl"));
const std::string kFocusCombineFragment = kCircleOfConfusion + std::string(ShaderSource("post_focus_combine_fragment.glsl"));
const std::string kMotionBlurFragment(ShaderSource("post_motion_blur_fragment.glsl"));
const std::string kBloomPrefilterFragment(ShaderSource("post_bloom_prefilter_fragment.glsl"));
const std::string kDownsampleFragment(ShaderSource("post_downsample_fragment.glsl"));
const std::string kUpsampleFragment(ShaderSource("post_upsample_fragment.glsl"));
const std::string kCompositeFragment(ShaderSource("post_composite_fragment.glsl"));

}  // namespace

std::vector<const char*> CompositeFeatures::Switches() const {
    std::vector<const char*> on;
    if (chromatic) on.push_back("CHROMATIC");
    if (occlusion) on.push_back("OCCLUSION");
    if (bloom) on.push_back("BLOOM");
    if (vignette) on.push_back("VIGNETTE");
    return on;
}

PostProcessor::PostProcessor()
    : occlusion_("ambient occlusion", kFullScreenVertex, kOcclusionFragment),
      blur_("occlusion blur", kFullScreenVertex, kBlurFragment),
      focusBlur_("depth of field blur", kFullScreenVertex, kFocusBlurFragment),
      focusCombine_("depth of field combine", kFullScreenVertex, kFocusCombineFragment),
      motionBlur_("motion blur", kFullScreenVertex, kMotionBlurFragment),
      bloomPrefilter_("bloom prefilter", kFullScreenVertex, kBloomPrefilterFragment),
      downsample_("bloom downsample", kFullScreenVertex, kDownsampleFragment),
      upsample_("bloom upsample", kFullScreenVertex, kUpsampleFragment) {
    glGenVertexArrays(1, &emptyVertexArray_);
}

PostProcessor::~PostProcessor() {
    if (!GpuContext::Current()) return;
    glDeleteVertexArrays(1, &emptyVertexArray_);
}

// Only the size is compared, not the format, so a slot must be asked for the same format every
// time. A new size replaces the old target, so a texture name taken from that one earlier must not
// be used afterwards.
FrameTarget& PostProcessor::Ready(std::unique_ptr<FrameTarget>& slot, glm::ivec2 size, unsigned format) {
    if (!slot || slot->size() != size) slot = std::make_unique<FrameTarget>(size, std::vector<unsigned>{format}, false);
    return *slot;
}

void PostProcessor::DropTargetsOfEffectsOff(const PostProcessVolume* volume) {
    if (!volume || !volume->ambientOcclusion.enabled) {
        targets_.occlusion.reset();
        targets_.occlusionBlurred.reset();
    }
    if (!volume || !volume->depthOfField.enabled) {
        targets_.focusBlur.reset();
        targets_.focused.reset();
    }
    if (!volume || !volume->motionBlur.enabled) targets_.motionBlurred.reset();
    if (!volume || !volume->bloom.enabled) targets_.bloom.clear();
}

Shader& PostProcessor::Composite(const CompositeFeatures& features) {
    // Looking up a missing combination inserts an empty slot, which is then filled, so each of the
    // at most 16 variants is built once and kept.
    std::unique_ptr<Shader>& slot = composite_[features];
    if (!slot) slot = MakeShaderVariant("composite", features.Switches(), kFullScreenVertex, kCompositeFragment);
    return *slot;
}

std::size_t PostProcessor::targetBytes() const {
    std::size_t bytes = 0;
    for (const auto* slot : {&targets_.occlusion, &targets_.occlusionBlurred, &targets_.focusBlur, &targets_.focused,
                             &targets_.motionBlurred})
        if (*slot) bytes += (*slot)->bytes();
    for (const auto& level : targets_.bloom) bytes += level->bytes();
    return bytes;
}

void PostProcessor::DrawFullScreen() const {
    // No vertex data is set up, so the vertex shader has only the vertex index to place the three
    // corners by. A core profile still refuses to draw without a vertex array bound.
    glBindVertexArray(emptyVertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// Two passes at half size, about a quarter of the pixels: estimate, then blur. They need separate
// targets because a texture must not be read while it is being drawn into. The intensity is not
// used here; Apply hands it to the composite.
unsigned PostProcessor::AmbientOcclusion(const PostInputs& input,
                                         const PostProcessVolume::AmbientOcclusion& settings) {
    FrameTarget& occluded = Ready(targets_.occlusion, Half(input.size), GL_R8);
    FrameTarget& blurred = Ready(targets_.occlusionBlurred, Half(input.size), GL_R8);
    occluded.Bind();
    occlusion_->Use();
    occlusion_->SetTexture("uDepth", 0, input.depth);
    occlusion_->Set("uInverseProjection", glm::inverse(input.projection));
    occlusion_->Set("uProjection", input.projection);
    occlusion_->Set("uTexel", 1.0f / glm::vec2(input.size));
    occlusion_->Set("uRadius", std::max(settings.radius, 0.01f));
    DrawFullScreen();
    blurred.Bind();
    blur_->Use();
    blur_->SetTexture("uSource", 0, occluded.colour());
    blur_->Set("uTexel", 1.0f / glm::vec2(occluded.size()));
    DrawFullScreen();
    return blurred.colour();
}

unsigned PostProcessor::DepthOfField(const PostInputs& input, unsigned colour,
                                     const PostProcessVolume::DepthOfField& settings) {
    const float focalLength = std::max(settings.focalLength, 1.0f) / 1000.0f;
    // Focus is kept beyond the focal length so that the divisor below stays above zero, at about
    // 0.5 * 0.01 or more.
    const float focus = std::max(settings.focusDistance, focalLength + 0.01f);
    // Thin lens formula in metres: the blur disc of an infinitely distant point, divided by the
    // sensor's height and halved into a radius as a share of the picture height, the unit of
    // maxBlur. With 50 mm, f/5.6 and focus at 10 m, 0.0025 / (5.6 * 9.95) is about 0.000045; over
    // 0.024 that is 0.00187, and halved 0.00093.
    const float cocScale =
        focalLength * focalLength / (std::max(settings.aperture, 0.5f) * (focus - focalLength)) / kSensorHeight * 0.5f;
    // Both passes must get the same lens, or they would disagree on what is sharp. Depth takes
    // texture unit 1, leaving 0 for the colour and 2 for the blurred picture.
    auto setLens = [&](Shader& shader) {
        shader.SetTexture("uDepth", 1, input.depth);
        shader.Set("uInverseProjection", glm::inverse(input.projection));
        shader.Set("uFocus", focus);
        shader.Set("uCocScale", cocScale);
        shader.Set("uMaxBlur", std::max(settings.maxBlur, 0.0f));
    };
    FrameTarget& blurred = Ready(targets_.focusBlur, Half(input.size), kPictureFormat);
    FrameTarget& focused = Ready(targets_.focused, input.size, kPictureFormat);
    blurred.Bind();
    focusBlur_->Use();
    focusBlur_->SetTexture("uColour", 0, colour);
    setLens(*focusBlur_);
    focusBlur_->Set("uAspect", static_cast<float>(input.size.x) / static_cast<float>(input.size.y));
    DrawFullScreen();
    focused.Bind();
    focusCombine_->Use();
    focusCombine_->SetTexture("uColour", 0, colour);
    setLens(*focusCombine_);
    focusCombine_->SetTexture("uBlurred", 2, blurred.colour());
    focusCombine_->Set("uPixel", 1.0f / static_cast<float>(input.size.y));
    DrawFullScreen();
    return focused.colour();
}

// Apply calls this only when there is a motion texture to read.
unsigned PostProcessor::MotionBlur(const PostInputs& input, unsigned colour,
                                   const PostProcessVolume::MotionBlur& settings) {
    FrameTarget& blurred = Ready(targets_.motionBlurred, input.size, kPictureFormat);
    blurred.Bind();
    motionBlur_->Use();
    motionBlur_->SetTexture("uColour", 0, colour);
    motionBlur_->SetTexture("uMotion", 1, input.motion);
    motionBlur_->Set("uIntensity", std::clamp(settings.intensity, 0.0f, 1.0f));
    motionBlur_->Set("uTexel", 1.0f / glm::vec2(input.size));
    DrawFullScreen();
    return blurred.colour();
}

unsigned PostProcessor::Bloom(const PostInputs& input, unsigned colour, const PostProcessVolume::Bloom& settings) {
    auto& levels = targets_.bloom;
    // The first level's size stands for the whole chain, as the rest are halved from it. A picture
    // too small for any level leaves the list empty and comes through here each time.
    if (levels.empty() || levels[0]->size() != Half(input.size)) {
        levels.clear();
        glm::ivec2 level = Half(input.size);
        for (int i = 0; i < kBloomLevels && level.x >= 4 && level.y >= 4; ++i) {
            levels.push_back(std::make_unique<FrameTarget>(level, std::vector<unsigned>{kGlowFormat}, false));
            level /= 2;
        }
        if (levels.empty()) return 0;
    }
    levels[0]->Bind();
    bloomPrefilter_->Use();
    bloomPrefilter_->SetTexture("uSource", 0, colour);
    bloomPrefilter_->Set("uTexel", 0.5f / glm::vec2(input.size));
    bloomPrefilter_->Set("uThreshold", std::max(settings.threshold, 0.0f));
    bloomPrefilter_->Set("uKnee", std::clamp(settings.softKnee, 0.0f, 1.0f));
    DrawFullScreen();
    downsample_->Use();
    for (std::size_t i = 1; i < levels.size(); ++i) {
        levels[i]->Bind();
        downsample_->SetTexture("uSource", 0, levels[i - 1]->colour());
        downsample_->Set("uTexel", 1.0f / glm::vec2(levels[i - 1]->size()));
        DrawFullScreen();
    }
    // Each smaller level is spread back over the next larger one, widening the glow.
    upsample_->Use();
    upsample_->Set("uScatter", 0.8f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    // From the smallest up, so each step carries all the smaller levels with it: with six, 5 goes
    // into 4, then 4 into 3, down to 1 into 0. A single level skips the loop and is returned as
    // prefiltered.
    for (std::size_t i = levels.size() - 1; i > 0; --i) {
        levels[i - 1]->Bind();
        upsample_->SetTexture("uSource", 0, levels[i]->colour());
        upsample_->Set("uTexel", 1.0f / glm::vec2(levels[i]->size()));
        DrawFullScreen();
    }
    // Left on, blending would add the composite pass to what the destination already holds.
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
    unsigned occlusion = 0;
    unsigned bloom = 0;
    // Bloom runs last so that its glow comes from the picture already blurred by focus and motion.
    if (volume) {
        if (volume->ambientOcclusion.enabled) occlusion = AmbientOcclusion(input, volume->ambientOcclusion);
        if (volume->depthOfField.enabled) colour = DepthOfField(input, colour, volume->depthOfField);
        if (volume->motionBlur.enabled && input.motion) colour = MotionBlur(input, colour, volume->motionBlur);
        if (volume->bloom.enabled) bloom = Bloom(input, colour, volume->bloom);
    }
    CompositeFeatures features;
    features.chromatic = volume && volume->chromaticAberration.enabled;
    // Taken from the textures, not the switches: Bloom can return 0 even when switched on, for a
    // picture 7 pixels high say, and the variant without it is then used.
    features.occlusion = occlusion != 0;
    features.bloom = bloom != 0;
    features.vignette = volume && volume->vignette.enabled;

    // The effects bound targets of their own, so the destination and its viewport are set after
    // them.
    glBindFramebuffer(GL_FRAMEBUFFER, destination);
    glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
    Shader& composite = Composite(features);
    composite.Use();
    composite.SetTexture("uColour", 0, colour);
    composite.Set("uExposure", input.exposure);
    composite.Set("uKeepAlpha", keepAlpha ? 1 : 0);
    if (features.chromatic)
        composite.Set("uChromaticIntensity", std::clamp(volume->chromaticAberration.intensity, 0.0f, 1.0f));
    if (features.occlusion) {
        composite.SetTexture("uOcclusion", 1, occlusion);
        composite.Set("uOcclusionIntensity", std::clamp(volume->ambientOcclusion.intensity, 0.0f, 1.0f));
    }
    if (features.bloom) {
        composite.SetTexture("uBloom", 2, bloom);
        composite.Set("uBloomIntensity", std::max(volume->bloom.intensity, 0.0f));
        composite.Set("uBloomTint", volume->bloom.tint);
    }
    if (features.vignette) {
        composite.Set("uAspect", static_cast<float>(input.size.x) / static_cast<float>(input.size.y));
        composite.Set("uVignetteIntensity", std::clamp(volume->vignette.intensity, 0.0f, 1.0f));
        composite.Set("uVignetteSmoothness", std::clamp(volume->vignette.smoothness, 0.0f, 1.0f));
        composite.Set("uVignetteColour", volume->vignette.colour);
    }
    DrawFullScreen();
    // Depth writes come back on because glClear obeys the mask too. Depth testing and culling stay
    // off, so later drawing that needs them must enable them.
    glDepthMask(GL_TRUE);
}

}  // namespace engine
