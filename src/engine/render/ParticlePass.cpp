/*
 * Gathers the live particles of the given systems into per-instance records and draws each record
 * as one camera-facing quad. Draw converts every particle to world space and linear colour, sorts
 * it into the glowing or the blended list, then uploads and draws the blended list from far to
 * near and the glowing list after it. Both lists go through the same instance buffer, so each has
 * to be drawn before the next upload. The lists are members, cleared on each call, so their memory
 * is reused from frame to frame.
 */
#include "engine/render/ParticlePass.h"

#include "engine/render/ColourSpace.h"
#include "engine/render/GpuContext.h"
#include "engine/render/ParticleSystem.h"

#include "engine/render/ShaderSources.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <string>

namespace engine {
namespace {

const std::string kVertex(ShaderSource("particles_vertex.glsl"));
const std::string kFragment(ShaderSource("particles_fragment.glsl"));

}  // namespace

// Records two vertex streams: four fixed corners that every quad shares, and one Instance for each
// particle. The attribute locations have to agree with the vertex shader's inputs.
ParticlePass::ParticlePass() : shader_("particles", kVertex, kFragment) {
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    // Ordered for a triangle strip: the first three corners make one triangle, the last three the
    // other.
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
        // A divisor of 1 moves to the next Instance once per quad; without it the attribute would
        // advance at every corner.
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

// Replaces the whole contents of the instance buffer. The attribute pointers refer to the buffer
// and not to its storage, so they stay valid when its size changes.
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
        // Sprite size follows the length of the matrix's first column, the scale along the local x
        // axis. A system scaled by (2, 3, 3) draws its sprites twice as large.
        const float scale = glm::length(turn[0]);
        const bool stretched = system->renderMode == ParticleRenderMode::Stretched;
        for (const Particle& particle : system->particles()) {
            const float life = particle.lifeFraction();
            const glm::vec4 display = particle.startColour * system->colourOverLife.Evaluate(life, glm::vec4(1.0f));
            Instance instance;
            instance.centre = glm::vec3(toWorld * glm::vec4(particle.position, 1.0f));
            // The colour is clamped while it is still a display colour, and brightness multiplies
            // the linear result, so a full channel with brightness 3 reaches 3.0 and can go beyond
            // the display range.
            instance.colour = glm::vec4(LinearFromSrgb(glm::clamp(glm::vec3(display), 0.0f, 1.0f)) * system->brightness,
                                        glm::clamp(display.a, 0.0f, 1.0f));
            instance.sizeAndRotation = {particle.startSize * system->sizeOverLife.Evaluate(life, 1.0f) * scale,
                                        particle.rotation};
            // The velocity is turned and scaled into world space like the position, so a streak
            // points along the flight as seen in the world.
            instance.stretch = stretched ? turn * particle.velocity * system->lengthScale : glm::vec3(0.0f);
            if (system->blend == ParticleBlend::Additive) {
                glowing_.push_back(instance);
            } else {
                // The sort key is depth along the view direction, not distance from the camera.
                blended_.emplace_back(glm::dot(instance.centre - camera.position, camera.forward), instance);
            }
        }
    }
    // With nothing to draw, the shader is not touched and no GL state changes.
    if (glowing_.empty() && blended_.empty()) return;

    shader_->Use();
    shader_->Set("uViewProjection", camera.viewProjection);
    shader_->Set("uCameraRight", cameraRight);
    shader_->Set("uCameraUp", cameraUp);
    shader_->Set("uCameraPosition", camera.position);
    shader_->Set("uCameraForward", camera.forward);
    shader_->Set("uOrthographic", camera.orthographic ? 1 : 0);
    glBindVertexArray(vertexArray_);
    glEnable(GL_DEPTH_TEST);
    // Particles are tested against the scene's depth but write none, so they can't hide one
    // another or anything drawn later.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    const GLenum colourOnly = GL_COLOR_ATTACHMENT0;
    // With motion on, the framebuffer has a second colour attachment. Narrowing the output to the
    // first keeps particles from overwriting what the scene stored there.
    if (camera.motion) glDrawBuffers(1, &colourOnly);

    if (!blended_.empty()) {
        // Alpha blending depends on order, so the farthest goes first: a particle at depth 10 is
        // drawn before one at depth 4.
        std::sort(blended_.begin(), blended_.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        upload_.clear();
        for (const auto& [distance, instance] : blended_) upload_.push_back(instance);
        Upload(upload_);
        shader_->Set("uAdditive", 0);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(upload_.size()));
    }
    if (!glowing_.empty()) {
        Upload(glowing_);
        shader_->Set("uAdditive", 1);
        // Adding gives the same sum in any order, so this list needs no sorting. Drawn last, the
        // glow is never covered by blended particles. The alpha factors leave the target's alpha
        // as it was.
        glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(glowing_.size()));
    }

    // Puts back both outputs, depth writing and culling, which later passes would otherwise find
    // changed.
    const GLenum both[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    if (camera.motion) glDrawBuffers(2, both);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
}

}  // namespace engine
