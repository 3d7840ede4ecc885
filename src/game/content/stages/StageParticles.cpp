/*
 * Prepares a common preset for airborne particles and turns a stage's tuned copy into a named
 * object with a running description of its emitter.
 */
#include "game/content/stages/StageParticles.h"

#include "engine/core/GameObject.h"
#include "game/content/stages/StageContent.h"

namespace game {

ParticlePreset AirborneBase(const glm::vec3& size) {
    ParticlePreset base;
    base.looping = true;
    base.duration = 5.0f;
    base.shape = engine::EmitterShape::Box;
    base.boxSize = size;
    base.space = engine::SimulationSpace::World;
    base.maxParticles = 700;
    // White throughout, so only alpha changes. A particle living 10 seconds fades in over the
    // first 1.5 and out over the last 2.
    base.colourOverLife.keys = {{0.0f, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)},
                                {0.15f, glm::vec4(1.0f)},
                                {0.8f, glm::vec4(1.0f)},
                                {1.0f, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)}};
    return base;
}

engine::ParticleSystem& AddAirborne(const AirborneParticles& airborne) {
    engine::GameObject* object = engine::GameObject::Create(airborne.name);
    object->transform().SetLocalPosition(airborne.centre);
    auto& particles = object->AddComponent<engine::ParticleSystem>();
    airborne.preset.ApplyTo(particles);
    return particles;
}

}  // namespace game
