#include "game/content/skills/SkillEffects.h"

#include "engine/core/GameObject.h"
#include "game/content/skills/SkillLook.h"
#include "game/content/skills/SkillParticles.h"

#include <string>

namespace game {
namespace {

using engine::EmitterShape;

glm::vec4 Opaque(const glm::vec3& colour, float alpha = 1.0f) { return glm::vec4(colour, alpha); }

void BuildMagicFlash(engine::GameObject& root, const SkillLook& look) {
    Emitter core;
    core.rate = 40.0f;
    core.lifetime = {0.12f, 0.2f};
    core.size = {0.3f, 0.45f};
    core.sizeOverLife = {0.7f, 1.2f};
    core.holdColour = 0.3f;
    core.colour = {Opaque(look.core), Opaque(look.colour)};
    core.brightness = 3.5f;
    AddEmitter(root, core);

    // Motes fall inwards from all round and reach the centre as they die.
    Emitter gather;
    gather.rate = 45.0f;
    gather.radius = 0.5f;
    gather.speed = {-2.0f, -1.7f};
    gather.lifetime = {0.22f, 0.26f};
    gather.size = {0.025f, 0.05f};
    gather.colour = {Opaque(look.accent), Opaque(look.core)};
    gather.stretched = true;
    gather.brightness = 5.0f;
    EmitterChild("Gather", root.transform(), gather);

    Emitter motes;
    motes.rate = 20.0f;
    motes.radius = 0.15f;
    motes.speed = {0.3f, 0.8f};
    motes.lifetime = {0.3f, 0.5f};
    motes.size = {0.04f, 0.07f};
    motes.gravity = -0.1f;
    motes.colour = {Opaque(look.colour), Opaque(look.accent)};
    motes.brightness = 4.0f;
    EmitterChild("Motes", root.transform(), motes);
}

// Built with +z up: cones emit upwards and rings lie on the ground.
void BuildEnergyAura(engine::GameObject& root, const SkillLook& look) {
    Emitter ring;
    ring.rate = 45.0f;
    ring.shape = EmitterShape::Circle;
    ring.radius = 0.5f;
    ring.speed = {0.6f, 1.2f};
    ring.drag = 1.0f;
    ring.lifetime = {0.35f, 0.55f};
    ring.size = {0.05f, 0.09f};
    ring.colour = {Opaque(look.colour), Opaque(look.accent)};
    ring.brightness = 3.5f;
    AddEmitter(root, ring);

    Emitter flames;
    flames.rate = 90.0f;
    flames.shape = EmitterShape::Cone;
    flames.radius = 0.4f;
    flames.angle = 5.0f;
    flames.speed = {2.6f, 4.0f};
    flames.lifetime = {0.45f, 0.7f};
    flames.size = {0.3f, 0.46f};
    flames.sizeOverLife = {1.0f, 0.3f};
    flames.holdColour = 0.3f;
    flames.colour = {Opaque(look.colour, 0.9f), Opaque(look.accent, 0.75f)};
    flames.brightness = 2.6f;
    EmitterChild("Flames", root.transform(), flames);

    Emitter streaks;
    streaks.rate = 35.0f;
    streaks.shape = EmitterShape::Cone;
    streaks.radius = 0.35f;
    streaks.angle = 4.0f;
    streaks.speed = {4.0f, 6.5f};
    streaks.lifetime = {0.2f, 0.35f};
    streaks.size = {0.03f, 0.05f};
    streaks.colour = {Opaque(look.core), Opaque(look.accent)};
    streaks.stretched = true;
    streaks.brightness = 5.0f;
    EmitterChild("Streaks", root.transform(), streaks);

    Emitter pulse;
    pulse.duration = 0.45f;
    pulse.burst = 28;
    pulse.shape = EmitterShape::Circle;
    pulse.radius = 0.15f;
    pulse.speed = {3.0f, 3.5f};
    pulse.drag = 4.0f;
    pulse.lifetime = {0.35f, 0.35f};
    pulse.size = {0.07f, 0.1f};
    pulse.colour = {Opaque(look.core), Opaque(look.colour)};
    pulse.brightness = 4.0f;
    EmitterChild("Pulse", root.transform(), pulse);

    Emitter column;
    column.rate = 12.0f;
    column.shape = EmitterShape::Cone;
    column.radius = 0.2f;
    column.angle = 3.0f;
    column.speed = {0.8f, 1.2f};
    column.lifetime = {1.2f, 1.6f};
    column.size = {1.1f, 1.4f};
    column.sizeOverLife = {0.6f, 1.2f};
    column.colour = {Opaque(look.colour, 0.3f), Opaque(look.accent, 0.25f)};
    column.brightness = 1.6f;
    EmitterChild("Column", root.transform(), column);
}

// The sizes of one kind of impact.
struct ImpactSize {
    float flash;
    int sparks;
    engine::FloatRange sparkSpeed;
    int ring;
    float ringRadius;
    engine::FloatRange ringSpeed;
    int embers;
    float emberRadius;
    float emberSize;
};

constexpr ImpactSize kSubSkillImpact{1.3f, 30, {4.0f, 9.0f}, 36, 0.1f, {3.0f, 4.0f}, 14, 0.2f, 0.07f};
constexpr ImpactSize kMainSkillImpact{3.0f, 80, {7.0f, 15.0f}, 70, 0.4f, {6.0f, 8.0f}, 40, 0.6f, 0.13f};

// Colours are the shot's (ProjectileMover::hitColour), given as it bursts.
engine::GameObject& BuildImpact(const char* name, const ImpactSize& size) {
    engine::GameObject& root = *engine::GameObject::Create(name);
    Emitter flash;
    flash.looping = false;
    flash.duration = 0.5f;
    flash.burst = 1;
    flash.lifetime = {0.16f, 0.16f};
    flash.size = {size.flash, size.flash};
    flash.sizeOverLife = {0.4f, 1.4f};
    flash.brightness = 3.0f;
    AddEmitter(root, flash);

    // Thrown out of the surface struck (+z), falling as they go.
    Emitter sparks;
    sparks.looping = false;
    sparks.burst = size.sparks;
    sparks.shape = EmitterShape::Hemisphere;
    sparks.radius = 0.05f;
    sparks.speed = size.sparkSpeed;
    sparks.drag = 2.0f;
    sparks.gravity = 0.8f;
    sparks.lifetime = {0.2f, 0.45f};
    sparks.size = {0.03f * size.flash, 0.05f * size.flash};
    sparks.holdColour = 0.5f;
    sparks.space = engine::SimulationSpace::World;
    sparks.stretched = true;
    sparks.lengthScale = 0.03f;
    sparks.brightness = 3.5f;
    EmitterChild("Sparks", root.transform(), sparks);

    Emitter ring;
    ring.looping = false;
    ring.burst = size.ring;
    ring.shape = EmitterShape::Circle;
    ring.radius = size.ringRadius;
    ring.speed = size.ringSpeed;
    ring.drag = 4.0f;
    ring.lifetime = {0.25f, 0.35f};
    ring.size = {0.08f * size.flash, 0.11f * size.flash};
    ring.brightness = 2.5f;
    EmitterChild("Ring", root.transform(), ring);

    Emitter embers;
    embers.looping = false;
    embers.burst = size.embers;
    embers.radius = size.emberRadius;
    embers.speed = {size.sparkSpeed.min * 0.2f, size.sparkSpeed.min * 0.6f};
    embers.drag = 1.5f;
    embers.gravity = -0.3f;
    embers.lifetime = {0.5f, 1.0f};
    embers.size = {size.emberSize * 0.7f, size.emberSize};
    embers.space = engine::SimulationSpace::World;
    embers.brightness = 3.0f;
    EmitterChild("Embers", root.transform(), embers);
    return root;
}

}  // namespace

engine::Prefab MagicFlash(int character) {
    const SkillLook& look = SkillLookOf(character);
    return engine::Prefab("MagicFlash" + std::to_string(character + 1),
                          [&look](engine::GameObject& root) { BuildMagicFlash(root, look); });
}

engine::Prefab EnergyAura(int character) {
    const SkillLook& look = SkillLookOf(character);
    return engine::Prefab("EnergyAura" + std::to_string(character + 1),
                          [&look](engine::GameObject& root) { BuildEnergyAura(root, look); });
}

engine::GameObject& BuildSubSkillImpact() { return BuildImpact("HitSubSkill", kSubSkillImpact); }

engine::GameObject& BuildMainSkillImpact() {
    engine::GameObject& impact = BuildImpact("HitMainSkill", kMainSkillImpact);
    // A big shot also blows a plume of fire out of what it struck.
    Emitter blast;
    blast.looping = false;
    blast.burst = 24;
    blast.shape = EmitterShape::Cone;
    blast.radius = 0.4f;
    blast.angle = 35.0f;
    blast.speed = {3.0f, 6.0f};
    blast.drag = 1.5f;
    blast.lifetime = {0.3f, 0.5f};
    blast.size = {0.7f, 1.1f};
    blast.sizeOverLife = {0.6f, 1.6f};
    blast.holdColour = 0.2f;
    blast.space = engine::SimulationSpace::World;
    blast.brightness = 1.6f;
    EmitterChild("Blast", impact.transform(), blast);
    return impact;
}

}  // namespace game
