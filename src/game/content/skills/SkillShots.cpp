/*
 * Builds the prefabs for the sub skill's and main skill's shots from tuning data and a character's
 * look. Both public functions go through Shot, which looks up the look and presets at once and
 * hands them to a builder that runs when the prefab fills its root object. That builder,
 * BuildShot, puts physics on the root, hangs the core, particles and trail beneath it, and adds
 * the mover last, since the mover needs a pointer to the trail.
 */
#include "game/content/skills/SkillShots.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/skills/SkillLook.h"
#include "game/content/skills/SkillPresets.h"
#include "game/fighter/ProjectileMover.h"

#include <memory>
#include <string>

namespace game {
namespace {

glm::vec4 Opaque(const glm::vec3& colour) { return glm::vec4(colour, 1.0f); }

// An unlit, additive sphere, so its colour is added to what lies behind it. The radius is in the
// shot's own space: 0.1 on a main skill's shot fired 8 times larger shows as 0.8.
void AddCore(engine::GameObject& root, const ShotCore& tuning, const SkillLook& look, float radius) {
    engine::GameObject& core = *engine::GameObject::Create("Core", &root.transform());
    auto material = std::make_shared<engine::Material>();
    material->lit = false;
    const glm::vec3 hot(tuning.colour.Resolve(look.ColourRoles()));
    // With a resolved colour of (0.8, 0.4, 0.2) and the default base of 0.5 the surface is (0.4,
    // 0.2, 0.1), while the emission keeps the full colour.
    material->baseColour = Opaque(hot * tuning.base);
    material->emission = hot;
    material->emissionIntensity = tuning.emission;
    material->blend = engine::BlendMode::Additive;
    auto& renderer = core.AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(engine::Mesh::Sphere(radius, 20, 10)),
                                                             std::move(material));
    renderer.castShadows = false;
    renderer.receiveShadows = false;
}

// The trail is born into the world behind the shot, so it streams out behind it whichever
// way it flies; when the shot bursts it stays and fades (ProjectileMover::Detached). How it
// rises or falls and whether its sparks streak are the character's.
engine::GameObject& AddTrail(engine::GameObject& root, const ShotKind& kind, const SkillLook& look) {
    // Changed on a copy, since the presets serve every character.
    ParticlePreset puffs = kind.trail;
    puffs.gravity = look.trailGravity;
    engine::GameObject& trail = SkillParticlesChild("Trail", root.transform(), puffs, &look, true);

    ParticlePreset sparks = kind.trailSparks;
    sparks.gravity = look.sparkGravity;
    sparks.renderMode = look.stretchedSparks ? engine::ParticleRenderMode::Stretched : engine::ParticleRenderMode::Billboard;
    // Parented to the trail, not the root, so the sparks go with the trail when it is detached;
    // the mover is told of the trail alone.
    SkillParticlesChild("Sparks", trail.transform(), sparks, &look, true);
    return trail;
}

void BuildShot(engine::GameObject& root, const SkillPresets& presets, const SkillLook& look, bool isMainSkill) {
    const ShotKind& kind = isMainSkill ? presets.mainSkill : presets.subSkill;
    root.SetTag(isMainSkill ? "MainSkill" : "SubSkill");

    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetMass(kind.mass);
    body.SetUseGravity(false);
    body.SetFreezePosition({true, false, false});
    body.SetFreezeRotation(glm::bvec3(true));
    root.AddComponent<engine::SphereCollider>().SetRadius(kind.collider);

    AddCore(root, presets.shotCore, look, kind.coreRadius);
    SkillParticlesChild("Glow", root.transform(), kind.glow, &look, true);
    SkillParticlesChild("Sparkle", root.transform(), kind.sparkle, &look, true);
    if (kind.halo) SkillParticlesChild("Halo", root.transform(), *kind.halo, &look, true);
    engine::GameObject& trail = AddTrail(root, kind, look);

    auto& mover = root.AddComponent<ProjectileMover>();
    mover.speed = isMainSkill ? look.mainSkillSpeed : look.subSkillSpeed;
    mover.typeHit = isMainSkill ? ProjectileMover::TypeHit::MainSkill : ProjectileMover::TypeHit::SubSkill;
    mover.hitOffset = kind.hitOffset;
    mover.hitColour = {presets.hitColourA.Resolve(look.ColourRoles()), presets.hitColourB.Resolve(look.ColourRoles())};
    mover.Detached = {&trail};
}

// The builder holds references to the look and presets, not copies, so both must outlive every use
// of the prefab. Names count from 1: character 0 gives SubSkill1.
engine::Prefab Shot(const char* name, int character, bool isMainSkill) {
    const SkillLook& look = SkillLookOf(character);  // refuses an unknown character now, not when fired
    const SkillPresets& presets = SkillPresetContent().Get();
    return engine::Prefab(name + std::to_string(character + 1), [&look, &presets, isMainSkill](engine::GameObject& root) {
        BuildShot(root, presets, look, isMainSkill);
    });
}

}  // namespace

engine::Prefab SubSkillShot(int character) { return Shot("SubSkill", character, false); }

engine::Prefab MainSkillShot(int character) { return Shot("MainSkill", character, true); }

}  // namespace game
