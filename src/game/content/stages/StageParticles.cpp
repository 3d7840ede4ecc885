#include "game/content/stages/StageParticles.h"

#include "engine/core/GameObject.h"

namespace game {

engine::ParticleSystem& AddAirborne(const char* name, const glm::vec3& centre, const glm::vec3& size) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->transform().SetLocalPosition(centre);
    auto& particles = object->AddComponent<engine::ParticleSystem>();
    particles.looping = true;
    particles.duration = 5.0f;
    particles.shape = engine::EmitterShape::Box;
    particles.boxSize = size;
    particles.space = engine::SimulationSpace::World;
    particles.maxParticles = 700;
    // Fade in and out, so no particle pops into or out of view.
    particles.colourOverLife.keys = {{0.0f, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)},
                                     {0.15f, glm::vec4(1.0f)},
                                     {0.8f, glm::vec4(1.0f)},
                                     {1.0f, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)}};
    return particles;
}

}  // namespace game
