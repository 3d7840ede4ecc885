#include "game/content/skills/SkillEffects.h"

#include "engine/core/GameObject.h"
#include "game/content/skills/SkillLook.h"
#include "game/content/skills/SkillPresets.h"

#include <string>

namespace game {
namespace {

void BuildMagicFlash(engine::GameObject& root, const SkillPresets& presets, const SkillLook& look) {
    AddSkillParticles(root, presets.flash, &look, false);
    // Motes fall inwards from all round and reach the centre as they die.
    SkillParticlesChild("Gather", root.transform(), presets.flashGather, &look, false);
    SkillParticlesChild("Motes", root.transform(), presets.flashMotes, &look, false);
}

// Built with +z up: cones emit upwards and rings lie on the ground.
void BuildEnergyAura(engine::GameObject& root, const SkillPresets& presets, const SkillLook& look) {
    AddSkillParticles(root, presets.auraRing, &look, false);
    SkillParticlesChild("Flames", root.transform(), presets.auraFlames, &look, false);
    SkillParticlesChild("Streaks", root.transform(), presets.auraStreaks, &look, false);
    SkillParticlesChild("Pulse", root.transform(), presets.auraPulse, &look, false);
    SkillParticlesChild("Column", root.transform(), presets.auraColumn, &look, false);
}

// Colours are the shot's (ProjectileMover::hitColour), given as it bursts. Sparks are thrown
// out of the surface struck (+z), falling as they go; a big shot's blast is a plume of fire
// out of what it struck.
engine::GameObject& BuildImpact(const char* name, const ImpactKind& kind) {
    engine::GameObject& root = *engine::GameObject::Create(name);
    AddSkillParticles(root, kind.flash, nullptr, false);
    SkillParticlesChild("Sparks", root.transform(), kind.sparks, nullptr, false);
    SkillParticlesChild("Ring", root.transform(), kind.ring, nullptr, false);
    SkillParticlesChild("Embers", root.transform(), kind.embers, nullptr, false);
    if (kind.blast) SkillParticlesChild("Blast", root.transform(), *kind.blast, nullptr, false);
    return root;
}

}  // namespace

engine::Prefab MagicFlash(int character) {
    const SkillLook& look = SkillLookOf(character);
    const SkillPresets& presets = SkillPresetContent().Get();
    return engine::Prefab("MagicFlash" + std::to_string(character + 1),
                          [&look, &presets](engine::GameObject& root) { BuildMagicFlash(root, presets, look); });
}

engine::Prefab EnergyAura(int character) {
    const SkillLook& look = SkillLookOf(character);
    const SkillPresets& presets = SkillPresetContent().Get();
    return engine::Prefab("EnergyAura" + std::to_string(character + 1),
                          [&look, &presets](engine::GameObject& root) { BuildEnergyAura(root, presets, look); });
}

engine::GameObject& BuildSubSkillImpact() { return BuildImpact("HitSubSkill", SkillPresetContent().Get().subSkillImpact); }

engine::GameObject& BuildMainSkillImpact() {
    return BuildImpact("HitMainSkill", SkillPresetContent().Get().mainSkillImpact);
}

}  // namespace game
