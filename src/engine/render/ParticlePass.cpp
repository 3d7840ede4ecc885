#include "engine/render/ParticlePass.h"

#include "engine/render/ColourSpace.h"
#include "engine/render/GpuContext.h"
#include "engine/render/ParticleSystem.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <string>

namespace engine {
namespace {

const std::string kVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec3 iCentre;
layout(location = 2) in vec4 iColour;
layout(location = 3) in vec2 iSizeAndRotation;
layout(location = 4) in vec3 iStretch;

uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform int uOrthographic;

out vec2 vCorner;
out vec4 vColour;

void main() {
    float halfSize = iSizeAndRotation.x * 0.5;
    vec3 world;
    float streak = length(iStretch);
    if (streak > 1e-5) {
        vec3 toEye = uOrthographic == 1 ? -uCameraForward : normalize(uCameraPosition - iCentre);
        vec3 along = iStretch / streak;
        vec3 side = cross(along, toEye);
        side = length(side) > 1e-5 ? normalize(side) : uCameraUp;
        world = iCentre + along * (streak * 0.5 + halfSize) * aCorner.x + side * halfSize * aCorner.y;
    } else {
        float c = cos(iSizeAndRotation.y);
        float s = sin(iSizeAndRotation.y);
        vec2 r = vec2(c * aCorner.x - s * aCorner.y, s * aCorner.x + c * aCorner.y);
        world = iCentre + (uCameraRight * r.x + uCameraUp * r.y) * halfSize;
    }
    vCorner = aCorner;
    vColour = iColour;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const std::string kFragment = R"(
in vec2 vCorner;
in vec4 vColour;
uniform int uAdditive;
out vec4 oColour;

void main() {
    // A soft round blob: bright core, long faint edge.
    float r = length(vCorner);
    float shape = clamp(1.0 - r, 0.0, 1.0);
    shape *= shape;
    if (uAdditive == 1) oColour = vec4(vColour.rgb * vColour.a * shape, 0.0);
    else oColour = vec4(vColour.rgb, vColour.a * shape);
}
)";

}  // namespace

ParticlePass::ParticlePass() : shader_("particles", kVertex, kFragment) {
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    const float corners[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenBuffers(1, &cornerBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

    glGenBuffers(1, &instanceBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    auto field = [&](GLuint location, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
        glVertexAttribDivisor(location, 1);
    };
    field(1, 3, offsetof(Instance, centre));
    field(2, 4, offsetof(Instance, colour));
    field(3, 2, offsetof(Instance, sizeAndRotation));
    field(4, 3, offsetof(Instance, stretch));
    glBindVertexArray(0);
}

ParticlePass::~ParticlePass() {
    if (!GpuContext::Current()) return;
    glDeleteBuffers(1, &cornerBuffer_);
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void ParticlePass::Upload(const std::vector<Instance>& instances) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data(),
                 GL_STREAM_DRAW);
}

void ParticlePass::Draw(const std::vector<ParticleSystem*>& systems, const CameraView& camera,
                        const glm::vec3& cameraRight, const glm::vec3& cameraUp) {
    glowing_.clear();
    blended_.clear();
    for (const ParticleSystem* system : systems) {
        const glm::mat4 toWorld = system->SimulationToWorld();
        const glm::mat3 turn(toWorld);
        const float scale = glm::length(turn[0]);
        const bool stretched = system->renderMode == ParticleRenderMode::Stretched;
        for (const Particle& particle : system->particles()) {
            const float life = particle.lifeFraction();
            const glm::vec4 display = particle.startColour * system->colourOverLife.Evaluate(life, glm::vec4(1.0f));
            Instance instance;
            instance.centre = glm::vec3(toWorld * glm::vec4(particle.position, 1.0f));
            instance.colour = glm::vec4(LinearFromSrgb(glm::clamp(glm::vec3(display), 0.0f, 1.0f)) * system->brightness,
                                        glm::clamp(display.a, 0.0f, 1.0f));
            instance.sizeAndRotation = {particle.startSize * system->sizeOverLife.Evaluate(life, 1.0f) * scale,
                                        particle.rotation};
            instance.stretch = stretched ? turn * particle.velocity * system->lengthScale : glm::vec3(0.0f);
            if (system->blend == ParticleBlend::Additive) {
                glowing_.push_back(instance);
            } else {
                blended_.emplace_back(glm::dot(instance.centre - camera.position, camera.forward), instance);
            }
        }
    }
    if (glowing_.empty() && blended_.empty()) return;

    shader_.Use();
    shader_.Set("uViewProjection", camera.viewProjection);
    shader_.Set("uCameraRight", cameraRight);
    shader_.Set("uCameraUp", cameraUp);
    shader_.Set("uCameraPosition", camera.position);
    shader_.Set("uCameraForward", camera.forward);
    shader_.Set("uOrthographic", camera.orthographic ? 1 : 0);
    glBindVertexArray(vertexArray_);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    const GLenum colourOnly = GL_COLOR_ATTACHMENT0;
    glDrawBuffers(1, &colourOnly);

    if (!blended_.empty()) {
        std::sort(blended_.begin(), blended_.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        upload_.clear();
        for (const auto& [distance, instance] : blended_) upload_.push_back(instance);
        Upload(upload_);
        shader_.Set("uAdditive", 0);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(upload_.size()));
    }
    if (!glowing_.empty()) {
        Upload(glowing_);
        shader_.Set("uAdditive", 1);
        glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(glowing_.size()));
    }

    const GLenum both[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    glDrawBuffers(2, both);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
}

}  // namespace engine
