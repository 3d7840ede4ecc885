#pragma once

#include "engine/data/DataNode.h"
#include "engine/render/ParticleSystem.h"

#include <glm/vec4.hpp>
#include <initializer_list>
#include <string_view>

namespace game {

// A colour of a particle preset: fixed, or a share of the way from white to an accent
// colour that the user of the preset supplies (a fighter's glow).
struct PresetColour {
    glm::vec4 colour{1.0f};
    float accent = -1.0f;  // below 0: fixed

    glm::vec4 Resolve(const glm::vec3& accentColour) const;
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

    // Gives `system` this tuning; accent colours mix towards `accent`.
    void ApplyTo(engine::ParticleSystem& system, const glm::vec3& accent = glm::vec3(1.0f)) const;
};

// Reads a preset onto `base`; unknown fields and bad values are refused naming the file
// and the entry. `accentAllowed` lets colours name the user's accent; `otherFields` are the
// entry's own fields that the caller reads.
ParticlePreset ReadParticlePreset(const engine::DataNode& node, ParticlePreset base = {}, bool accentAllowed = false,
                                  std::initializer_list<std::string_view> otherFields = {});

}  // namespace game
