#include "engine/render/ShadowMap.h"

#include "engine/render/GpuContext.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

namespace engine {

ShadowMap::ShadowMap(int resolution) : resolution_(resolution) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, resolution, resolution, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    // Hardware comparison with linear filtering gives each tap a smooth edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
}

ShadowMap::~ShadowMap() {
    if (!GpuContext::Current()) return;
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

void ShadowMap::Fit(const glm::vec3& lightForward, const std::vector<glm::vec3>& viewCorners, const Bounds& casters) {
    glm::vec3 centre{0.0f};
    for (const glm::vec3& corner : viewCorners) centre += corner;
    centre /= static_cast<float>(std::max<std::size_t>(viewCorners.size(), 1));
    float radius = 0.0f;
    for (const glm::vec3& corner : viewCorners) radius = std::max(radius, glm::distance(corner, centre));
    radius = std::max(radius, 1.0f);

    const glm::vec3 forward = glm::normalize(lightForward);
    const glm::vec3 up = std::abs(forward.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::mat4 view = glm::lookAtLH(centre, centre + forward, up);

    // Casters between the light and the visible part must still reach the map.
    float nearest = -radius;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner{i & 1 ? casters.max.x : casters.min.x, i & 2 ? casters.max.y : casters.min.y,
                               i & 4 ? casters.max.z : casters.min.z};
        nearest = std::min(nearest, glm::dot(corner - centre, forward));
    }
    const float farthest = radius;
    glm::mat4 projection = glm::orthoLH_NO(-radius, radius, -radius, radius, nearest - 1.0f, farthest);

    // Move the map in whole texels so shadow edges do not crawl as the camera moves.
    glm::mat4 viewProjection = projection * view;
    const float half = static_cast<float>(resolution_) * 0.5f;
    const glm::vec4 origin = viewProjection * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    const glm::vec2 texel = glm::vec2(origin) * half;
    const glm::vec2 snap = (glm::round(texel) - texel) / half;
    projection[3][0] += snap.x;
    projection[3][1] += snap.y;

    lightViewProjection_ = projection * view;
    texelWorld_ = 2.0f * radius / static_cast<float>(resolution_);
    depthRange_ = farthest - (nearest - 1.0f);
}

void ShadowMap::Begin() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, resolution_, resolution_);
    glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace engine
