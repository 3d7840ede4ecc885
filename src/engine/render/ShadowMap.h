#pragma once

#include "engine/render/Mesh.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

namespace engine {

// The sun's depth picture: what is nearest to the light at each texel, so surfaces can
// tell whether they are in shadow. It is kept in two layers: the casters that stand still,
// drawn only when they or the light's view change, and a copy of those with the moving
// casters drawn over it each frame something moves. Only the part of the copy the moving
// casters covered last time, or cover now, is taken again from the still layer.
class ShadowMap {
public:
    explicit ShadowMap(int resolution);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Aims the light's view at the part of the world the camera sees up to `distance`
    // (its frustum corners), reaching back far enough to include every caster. The view
    // moves and grows in steps (a sixteenth of its size, a sixteenth of an octave), so it
    // stays the same while the camera moves a little and the still layer can be kept.
    void Fit(const glm::vec3& lightForward, const std::vector<glm::vec3>& viewCorners, const Bounds& casters);
    // Binds the still layer, cleared.
    void BeginStill();
    // Binds the moving layer for casters inside the world box `moving`: it holds the still
    // layer, and drawing is held to the texels the box covers until EndMoving.
    void BeginMoving(const Bounds& moving);
    void EndMoving() const;

    const glm::mat4& lightViewProjection() const { return lightViewProjection_; }
    unsigned stillTexture() const { return layers_[0].texture; }
    unsigned movingTexture() const { return layers_[1].texture; }
    float texelWorld() const { return texelWorld_; }
    float depthRange() const { return depthRange_; }

private:
    struct Layer {
        unsigned framebuffer = 0;
        unsigned texture = 0;
    };
    // Texels from `min` up to, not including, `max`.
    struct TexelRect {
        glm::ivec2 min{0};
        glm::ivec2 max{0};
    };

    TexelRect Covering(const Bounds& box) const;

    int resolution_;
    Layer layers_[2];  // still, moving
    glm::mat4 lightViewProjection_{1.0f};
    float texelWorld_ = 0.0f;
    float depthRange_ = 1.0f;
    // Where the moving layer may differ from the still one; none known: anywhere.
    std::optional<TexelRect> movingDiffers_;
};

}  // namespace engine
