/*
 * Copies an Emitter's tuning onto a new particle system, either on a given object or on a child
 * made for it.
 */
#include "game/content/skills/SkillParticles.h"

#include "engine/core/GameObject.h"

namespace game {

engine::ParticleSystem& AddEmitter(engine::GameObject& object, const Emitter& tuning) {
    auto& system = object.AddComponent<engine::ParticleSystem>();
    system.playOnEnable = tuning.playOnEnable;
    system.duration = tuning.duration;
    system.looping = tuning.looping;
    system.rateOverTime = tuning.rate;
    // A burst of 12 becomes one entry at time 0; with none, the system's own bursts are left as
    // they are.
    if (tuning.burst > 0) system.bursts = {{0.0f, tuning.burst}};
    system.shape = tuning.shape;
    system.radius = tuning.radius;
    system.angle = tuning.angle;
    system.startSpeed = tuning.speed;
    system.startLifetime = tuning.lifetime;
    system.startSize = tuning.size;
    system.sizeOverLife.keys = {{0.0f, tuning.sizeOverLife.x}, {1.0f, tuning.sizeOverLife.y}};
    const glm::vec4 opaque{1.0f};
    // The start colour shows in full until holdColour, then fades to nothing at death: 0.4 holds
    // it for the first 40% of a life. The value must lie between 0 and 1 to keep the keys in time
    // order.
    system.colourOverLife.keys = {{0.0f, opaque}, {tuning.holdColour, opaque}, {1.0f, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)}};
    system.startColour = tuning.colour;
    system.gravity = tuning.gravity;
    system.drag = tuning.drag;
    system.space = tuning.space;
    system.blend = engine::ParticleBlend::Additive;
    system.renderMode = tuning.stretched ? engine::ParticleRenderMode::Stretched : engine::ParticleRenderMode::Billboard;
    system.lengthScale = tuning.lengthScale;
    system.brightness = tuning.brightness;
    return system;
}

engine::GameObject& EmitterChild(const char* name, engine::Transform& parent, const Emitter& tuning) {
    engine::GameObject& child = *engine::GameObject::Create(name, &parent);
    AddEmitter(child, tuning);
    return child;
}

}  // namespace game
