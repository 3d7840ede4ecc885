#pragma once

#include "engine/render/Mesh.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {

// The sun's depth picture: what is nearest to the light at each texel, so surfaces can
// tell whether they are in shadow.
class ShadowMap {
public:
    explicit ShadowMap(int resolution);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Aims the light's view at the part of the world the camera sees up to `distance`
    // (its frustum corners), reaching back far enough to include every caster.
    void Fit(const glm::vec3& lightForward, const std::vector<glm::vec3>& viewCorners, const Bounds& casters);
    // Binds the depth target, cleared.
    void Begin() const;

    const glm::mat4& lightViewProjection() const { return lightViewProjection_; }
    unsigned texture() const { return texture_; }
    float texelWorld() const { return texelWorld_; }
    float depthRange() const { return depthRange_; }

private:
    int resolution_;
    unsigned framebuffer_ = 0;
    unsigned texture_ = 0;
    glm::mat4 lightViewProjection_{1.0f};
    float texelWorld_ = 0.0f;
    float depthRange_ = 1.0f;
};

}  // namespace engine
