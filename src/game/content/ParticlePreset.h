#pragma once

#include "engine/data/DataNode.h"
#include "engine/render/ParticleSystem.h"

#include <array>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <initializer_list>
#include <span>
#include <string_view>

namespace game {

// A colour of a particle preset: fixed, or mixed from colours its user supplies by role (a
// fighter's "accent"; a skill's "core", "colour" and "accent"), each by a share, with white
// making up the rest.
struct PresetColour {
    static constexpr std::size_t kMaxRoles = 3;

    glm::vec4 colour{1.0f};                 // when mixed, only its alpha counts
    std::array<float, kMaxRoles> shares{};  // by role, in the order the reader was given them
    bool mixed = false;

    glm::vec4 Resolve(std::span<const glm::vec3> roles) const;
};

// The tuning of one particle system, read from data: its fields are the system's own, by
// the same names. What a preset does not say keeps the base it was read onto.
struct ParticlePreset {
    float duration = 1.0f;
    bool looping = false;
    float startDelay = 0.0f;
    engine::FloatRange startLifetime{1.0f, 1.0f};
    engine::FloatRange startSpeed{3.0f, 3.0f};
    engine::FloatRange startSize{0.3f, 0.3f};
    engine::FloatRange startRotation{0.0f, 0.0f};
    engine::FloatRange angularVelocity{0.0f, 0.0f};
    PresetColour startColourA;
    PresetColour startColourB;
    float gravity = 0.0f;
    float drag = 0.0f;
    engine::SimulationSpace space = engine::SimulationSpace::Local;
    float rateOverTime = 10.0f;
    std::vector<engine::ParticleBurst> bursts;
    int maxParticles = 500;
    engine::EmitterShape shape = engine::EmitterShape::Cone;
    float radius = 0.1f;
    float angle = 25.0f;
    glm::vec3 boxSize{1.0f};
    engine::Gradient<float> sizeOverLife;
    engine::Gradient<glm::vec4> colourOverLife;
    engine::ParticleBlend blend = engine::ParticleBlend::Additive;
    engine::ParticleRenderMode renderMode = engine::ParticleRenderMode::Billboard;
    float lengthScale = 0.08f;
    float brightness = 1.0f;

    // Gives `system` this tuning; mixed colours take `roles`, in the order they were read with.
    void ApplyTo(engine::ParticleSystem& system, std::span<const glm::vec3> roles = {}) const;
};

// Reads a preset onto `base`; unknown fields and bad values are refused naming the file
// and the entry. A colour may mix the colours named in `roles` (at most
// PresetColour::kMaxRoles), which the preset's user supplies; `otherFields` are the
// entry's own fields that the caller reads.
ParticlePreset ReadParticlePreset(const engine::DataNode& node, ParticlePreset base = {},
                                  std::span<const std::string_view> roles = {},
                                  std::initializer_list<std::string_view> otherFields = {});

// Reads one colour as a preset reads its start colours.
PresetColour ReadPresetColour(const engine::DataNode& node, std::span<const std::string_view> roles);

}  // namespace game
