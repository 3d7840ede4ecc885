#include "engine/render/ShadowMap.h"

#include "engine/render/GpuContext.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

namespace engine {

namespace {

// Steps the light's view moves and grows in: a sixteenth of its size, and sizes a sixteenth
// of an octave apart.
constexpr float kStepsPerSize = 16.0f;
constexpr float kSizesPerOctave = 16.0f;

float SnapDown(float value, float step) { return std::floor(value / step) * step; }
float SnapNearest(float value, float step) { return std::round(value / step) * step; }

}  // namespace

ShadowMap::ShadowMap(int resolution) : resolution_(resolution) {
    for (Layer& layer : layers_) {
        glGenTextures(1, &layer.texture);
        glBindTexture(GL_TEXTURE_2D, layer.texture);
        // 16 bits resolve the light's depth range far finer than the half-texel bias the
        // lit shader allows, at half the memory of 24 (which is stored in 32).
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, resolution, resolution, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_SHORT, nullptr);
        // Hardware comparison with linear filtering gives each tap a smooth edge.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &layer.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, layer.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, layer.texture, 0);
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
    }
}

ShadowMap::~ShadowMap() {
    if (!GpuContext::Current()) return;
    for (Layer& layer : layers_) {
        glDeleteFramebuffers(1, &layer.framebuffer);
        glDeleteTextures(1, &layer.texture);
    }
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
    // The light's axes, centred on the world's origin; the box below is placed in them.
    const glm::mat4 view = glm::lookAtLH(glm::vec3(0.0f), forward, up);

    // In steps: the size up to the next of its steps, the centre to the nearest point of
    // the grid; the half step the centre may be off by is added to the size.
    const float stepped = std::exp2(std::ceil(std::log2(radius) * kSizesPerOctave) / kSizesPerOctave);
    const float step = stepped / kStepsPerSize;
    const glm::vec3 lightCentre(view * glm::vec4(centre, 1.0f));
    const glm::vec3 snapped{SnapNearest(lightCentre.x, step), SnapNearest(lightCentre.y, step),
                            SnapNearest(lightCentre.z, step)};
    const float reach = stepped + 0.5f * step;

    // Casters between the light and the visible part must still reach the map.
    float nearest = snapped.z - reach;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner{i & 1 ? casters.max.x : casters.min.x, i & 2 ? casters.max.y : casters.min.y,
                               i & 4 ? casters.max.z : casters.min.z};
        nearest = std::min(nearest, glm::dot(corner, forward));
    }
    nearest = SnapDown(nearest, step) - 1.0f;
    const float farthest = snapped.z + reach;
    glm::mat4 projection = glm::orthoLH_NO(snapped.x - reach, snapped.x + reach, snapped.y - reach, snapped.y + reach,
                                           nearest, farthest);

    // Move the map in whole texels so shadow edges do not crawl as the camera moves.
    glm::mat4 viewProjection = projection * view;
    const float half = static_cast<float>(resolution_) * 0.5f;
    const glm::vec4 origin = viewProjection * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    const glm::vec2 texel = glm::vec2(origin) * half;
    const glm::vec2 snap = (glm::round(texel) - texel) / half;
    projection[3][0] += snap.x;
    projection[3][1] += snap.y;

    lightViewProjection_ = projection * view;
    texelWorld_ = 2.0f * reach / static_cast<float>(resolution_);
    depthRange_ = farthest - nearest;
}

ShadowMap::TexelRect ShadowMap::Covering(const Bounds& box) const {
    glm::vec2 low{static_cast<float>(resolution_)};
    glm::vec2 high{0.0f};
    for (int i = 0; i < 8; ++i) {
        const glm::vec4 corner{i & 1 ? box.max.x : box.min.x, i & 2 ? box.max.y : box.min.y,
                               i & 4 ? box.max.z : box.min.z, 1.0f};
        const glm::vec2 texel = (glm::vec2(lightViewProjection_ * corner) * 0.5f + 0.5f) * static_cast<float>(resolution_);
        low = glm::min(low, texel);
        high = glm::max(high, texel);
    }
    // A texel of margin for the rasteriser's rounding at the box's edge.
    const glm::ivec2 first = glm::clamp(glm::ivec2(glm::floor(low)) - 1, 0, resolution_);
    const glm::ivec2 last = glm::clamp(glm::ivec2(glm::ceil(high)) + 1, 0, resolution_);
    return {first, glm::max(first, last)};
}

void ShadowMap::BeginStill() {
    glBindFramebuffer(GL_FRAMEBUFFER, layers_[0].framebuffer);
    glViewport(0, 0, resolution_, resolution_);
    glClear(GL_DEPTH_BUFFER_BIT);
    movingDiffers_.reset();
}

void ShadowMap::BeginMoving(const Bounds& moving) {
    const TexelRect now = Covering(moving);
    TexelRect copy{glm::ivec2(0), glm::ivec2(resolution_)};
    if (movingDiffers_) copy = {glm::min(now.min, movingDiffers_->min), glm::max(now.max, movingDiffers_->max)};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, layers_[0].framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, layers_[1].framebuffer);
    glBlitFramebuffer(copy.min.x, copy.min.y, copy.max.x, copy.max.y, copy.min.x, copy.min.y, copy.max.x, copy.max.y,
                      GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, layers_[1].framebuffer);
    glViewport(0, 0, resolution_, resolution_);
    glEnable(GL_SCISSOR_TEST);
    glScissor(now.min.x, now.min.y, now.max.x - now.min.x, now.max.y - now.min.y);
    movingDiffers_ = now;
}

void ShadowMap::EndMoving() const { glDisable(GL_SCISSOR_TEST); }

}  // namespace engine
