#pragma once

#include "engine/render/ParticleSystem.h"

#include <glm/vec2.hpp>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// One glowing particle system of a skill effect, in the particle system's own terms. Every
// emitter adds its light (additive), so a brightness above 1 glows through the match's bloom.
struct Emitter {
    bool playOnEnable = false;  // a shot's emitters play from the moment it is fired
    float duration = 1.0f;
    bool looping = true;
    float rate = 0.0f;  // particles a second
    int burst = 0;      // particles at the start of each cycle
    engine::EmitterShape shape = engine::EmitterShape::Sphere;
    float radius = 0.1f;
    float angle = 25.0f;
    engine::FloatRange speed{0.0f, 0.0f};
    engine::FloatRange lifetime{0.3f, 0.3f};
    engine::FloatRange size{0.1f, 0.1f};
    glm::vec2 sizeOverLife{1.0f, 1.0f};  // times the start size, at birth and at death
    float holdColour = 0.0f;             // share of its life a particle keeps its colour before fading out
    engine::ColourRange colour;
    float gravity = 0.0f;  // multiples of the world's; below 0 rises
    float drag = 0.0f;
    engine::SimulationSpace space = engine::SimulationSpace::Local;
    bool stretched = false;
    float lengthScale = 0.05f;
    float brightness = 1.0f;
};

// Gives `object` a particle system with this tuning.
engine::ParticleSystem& AddEmitter(engine::GameObject& object, const Emitter& tuning);
// A child of `parent` named `name` that carries the emitter.
engine::GameObject& EmitterChild(const char* name, engine::Transform& parent, const Emitter& tuning);

}  // namespace game
