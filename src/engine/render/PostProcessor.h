#pragma once

#include "engine/render/FrameTarget.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/Shader.h"

#include <cstddef>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <vector>

namespace engine {

// The effects the final pass of a picture folds in. Each combination is a variant of the
// composite shader of its own, built the first time a picture asks for it: the software
// rasteriser runs both sides of a branch, so every pixel would otherwise pay for the taps
// of every effect, on or off.
struct CompositeFeatures {
    bool chromatic = false;
    bool occlusion = false;
    bool bloom = false;
    bool vignette = false;

    // The GLSL defines that build the variant, "CHROMATIC", "BLOOM", ...
    std::vector<const char*> Switches() const;
    auto operator<=>(const CompositeFeatures&) const = default;
};

// What a camera drew, for the screen effects.
struct PostInputs {
    unsigned colour = 0;  // linear light; alpha = coverage where the picture keeps it
    unsigned depth = 0;
    unsigned motion = 0;  // screen motion since last frame, in texture units
    glm::ivec2 size{1, 1};
    glm::mat4 projection{1.0f};
    float exposure = 1.0f;
};

// Turns a camera's linear picture into the displayed one: the effects the volume has
// switched on (ambient occlusion, depth of field, motion blur, bloom, chromatic
// aberration, vignette), then tone mapping and sRGB encoding, written into a viewport of
// the destination framebuffer.
class PostProcessor {
public:
    PostProcessor();
    ~PostProcessor();
    PostProcessor(const PostProcessor&) = delete;
    PostProcessor& operator=(const PostProcessor&) = delete;

    // Once a frame, before the cameras: lets go of the targets of the effects the frame's
    // volume has off, all of them when there is none (the quality turned the effects off).
    void DropTargetsOfEffectsOff(const PostProcessVolume* volume);
    // `volume` null applies no effects. `keepAlpha` carries coverage into the result
    // (render textures); the screen gets opaque pixels.
    void Apply(const PostInputs& input, const PostProcessVolume* volume, unsigned destination,
               const glm::ivec4& viewport, bool keepAlpha);
    // The GPU memory of the effects' targets held now.
    std::size_t targetBytes() const;

private:
    // Each effect's targets exist only while the effect is on.
    struct Targets {
        std::unique_ptr<FrameTarget> occlusion;
        std::unique_ptr<FrameTarget> occlusionBlurred;
        std::unique_ptr<FrameTarget> focusBlur;
        std::unique_ptr<FrameTarget> focused;
        std::unique_ptr<FrameTarget> motionBlurred;
        std::vector<std::unique_ptr<FrameTarget>> bloom;  // half size, then halving
    };
    // The target in `slot`, made (again) when there is none of that size.
    static FrameTarget& Ready(std::unique_ptr<FrameTarget>& slot, glm::ivec2 size, unsigned format);
    void DrawFullScreen() const;
    Shader& Composite(const CompositeFeatures& features);
    static glm::ivec2 Half(glm::ivec2 size) { return glm::max(size / 2, glm::ivec2(1)); }
    unsigned AmbientOcclusion(const PostInputs& input, const PostProcessVolume::AmbientOcclusion& settings);
    unsigned DepthOfField(const PostInputs& input, unsigned colour, const PostProcessVolume::DepthOfField& settings);
    unsigned MotionBlur(const PostInputs& input, unsigned colour, const PostProcessVolume::MotionBlur& settings);
    // 0 for a picture too small to glow.
    unsigned Bloom(const PostInputs& input, unsigned colour, const PostProcessVolume::Bloom& settings);

    ShaderOnFirstUse occlusion_;
    ShaderOnFirstUse blur_;
    ShaderOnFirstUse focusBlur_;
    ShaderOnFirstUse focusCombine_;
    ShaderOnFirstUse motionBlur_;
    ShaderOnFirstUse bloomPrefilter_;
    ShaderOnFirstUse downsample_;
    ShaderOnFirstUse upsample_;
    std::map<CompositeFeatures, std::unique_ptr<Shader>> composite_;  // every picture goes through one
    unsigned emptyVertexArray_ = 0;
    Targets targets_;
};

}  // namespace engine
