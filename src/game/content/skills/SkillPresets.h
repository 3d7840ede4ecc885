#pragma once

#include "engine/data/DataNode.h"
#include "game/content/ContentLibrary.h"
#include "game/content/ParticlePreset.h"

#include <optional>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

struct SkillLook;

// The hot sphere at the centre of a shot.
struct ShotCore {
    PresetColour colour;     // its glow, in the character's colours
    float base = 0.5f;       // its surface colour, as a share of the glow
    float emission = 1.0f;   // the glow's intensity
};

// One kind of shot: the sub skill's or the main skill's. Sizes are in the shot's own space,
// so the main skill's, built small and fired 8 times larger, grow with it.
struct ShotKind {
    float collider = 0.1f;    // radius
    float coreRadius = 0.1f;
    float mass = 1.0f;
    float hitOffset = 0.0f;   // the impact stands this far out of the surface struck
    ParticlePreset glow, sparkle, trail, trailSparks;
    std::optional<ParticlePreset> halo;
};

// One kind of impact: a flash, sparks, a ring and embers, and for some a blast of fire.
struct ImpactKind {
    ParticlePreset flash, sparks, ring, embers;
    std::optional<ParticlePreset> blast;
};

// The tuning of every skill effect, from assets/effects/skill_effects.json. Colours that
// mix by role take a character's SkillLook (kSkillColourRoles); the impacts are painted in
// the shot's hit colour as they burst.
struct SkillPresets {
    ParticlePreset flash, flashGather, flashMotes;                       // the magic flash
    ParticlePreset auraRing, auraFlames, auraStreaks, auraPulse, auraColumn;  // the charging aura
    ShotCore shotCore;
    PresetColour hitColourA, hitColourB;
    ShotKind subSkill, mainSkill;
    ImpactKind subSkillImpact, mainSkillImpact;
};

// Reads the presets from their file's text; every refusal names the file, the entry and the fault.
SkillPresets ReadSkillPresets(const engine::DataNode& file);

ContentKind<SkillPresets>& SkillPresetContent();

// A particle system on `object` tuned by `preset` and painted in `look`'s colours (none for
// the shared impacts). It plays when its object is enabled only if `playOnEnable`: a shot's
// parts play from the moment it is fired, the rest wait to be played.
engine::ParticleSystem& AddSkillParticles(engine::GameObject& object, const ParticlePreset& preset, const SkillLook* look,
                                          bool playOnEnable);
// A child of `parent` named `name` that carries such a system.
engine::GameObject& SkillParticlesChild(const char* name, engine::Transform& parent, const ParticlePreset& preset,
                                        const SkillLook* look, bool playOnEnable);

}  // namespace game
