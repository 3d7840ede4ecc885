#include "game/content/skills/SkillShots.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/skills/SkillLook.h"
#include "game/content/skills/SkillParticles.h"
#include "game/fighter/ProjectileMover.h"

#include <glm/common.hpp>
#include <memory>
#include <string>

namespace game {
namespace {

using engine::FloatRange;

// The sizes of one kind of shot. `local` sizes are in the shot's own space and grow with
// the scale it is fired at; `world` sizes are of the trail it leaves, as seen.
struct ShotSize {
    float scale;        // the main skill fires its shot 8 times larger
    float collider;     // local radius
    float core;         // local radius of the hot centre
    FloatRange glow;    // local size of the halo's flicker
    FloatRange sparkle; // local size of the motes around it
    FloatRange trail;   // world size of the trail's puffs
    FloatRange spark;   // world size of the trail's sparks
    float trailRate;
    float hitOffset;    // the impact stands this far out of the surface struck
    float mass;
};

constexpr ShotSize kSubSkill{1.0f, 0.22f, 0.1f, {0.5f, 0.65f}, {0.03f, 0.06f}, {0.26f, 0.36f}, {0.03f, 0.06f},
                             240.0f, 0.05f, 0.2f};
constexpr ShotSize kMainSkill{8.0f, 0.1f, 0.045f, {0.18f, 0.22f}, {0.006f, 0.012f}, {0.7f, 1.0f}, {0.08f, 0.14f},
                              200.0f, 0.15f, 1.0f};

glm::vec4 Opaque(const glm::vec3& colour, float alpha = 1.0f) { return glm::vec4(colour, alpha); }

void AddCore(engine::GameObject& root, const SkillLook& look, const ShotSize& size) {
    engine::GameObject& core = *engine::GameObject::Create("Core", &root.transform());
    auto material = std::make_shared<engine::Material>();
    material->lit = false;
    // Hot in the middle, in the character's colour: bright enough to bloom, not to burn white.
    const glm::vec3 hot = glm::mix(look.core, look.colour, 0.5f);
    material->baseColour = Opaque(hot * 0.5f);
    material->emission = hot;
    material->emissionIntensity = 1.3f;
    material->blend = engine::BlendMode::Additive;
    auto& renderer = core.AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(engine::Mesh::Sphere(size.core, 20, 10)),
                                                             std::move(material));
    renderer.castShadows = false;
    renderer.receiveShadows = false;
}

void AddGlow(engine::GameObject& root, const SkillLook& look, const ShotSize& size) {
    Emitter glow;
    glow.playOnEnable = true;
    glow.rate = 30.0f;
    glow.lifetime = {0.1f, 0.16f};
    glow.size = size.glow;
    glow.sizeOverLife = {0.8f, 1.2f};
    glow.holdColour = 0.2f;
    glow.colour = {Opaque(look.colour, 0.55f), Opaque(look.accent, 0.5f)};
    glow.brightness = 1.4f;
    EmitterChild("Glow", root.transform(), glow);

    Emitter sparkle;
    sparkle.playOnEnable = true;
    sparkle.rate = 50.0f;
    sparkle.radius = size.core * 1.1f;
    sparkle.speed = {0.6f / size.scale, 1.8f / size.scale};
    sparkle.lifetime = {0.15f, 0.3f};
    sparkle.size = size.sparkle;
    sparkle.colour = {Opaque(look.core), Opaque(look.accent)};
    sparkle.brightness = 3.0f;
    EmitterChild("Sparkle", root.transform(), sparkle);
}

// The trail is born into the world behind the shot, so it streams out behind it whichever
// way it flies; when the shot bursts it stays and fades (ProjectileMover::Detached).
engine::GameObject& AddTrail(engine::GameObject& root, const SkillLook& look, const ShotSize& size) {
    Emitter puffs;
    puffs.playOnEnable = true;
    puffs.rate = size.trailRate;
    puffs.radius = size.core * 0.5f;
    puffs.speed = {0.0f, 0.25f / size.scale};
    puffs.lifetime = {0.25f, 0.45f};
    puffs.size = size.trail;
    puffs.sizeOverLife = {1.0f, 0.1f};
    puffs.holdColour = 0.1f;
    puffs.colour = {Opaque(look.colour, 0.9f), Opaque(look.accent, 0.7f)};
    puffs.gravity = look.trailGravity;
    puffs.space = engine::SimulationSpace::World;
    puffs.brightness = 2.0f;
    engine::GameObject& trail = EmitterChild("Trail", root.transform(), puffs);

    Emitter sparks;
    sparks.playOnEnable = true;
    sparks.rate = size.trailRate * 0.4f;
    sparks.radius = size.core;
    sparks.speed = {0.5f / size.scale, 2.0f / size.scale};
    sparks.lifetime = {0.3f, 0.5f};
    sparks.size = size.spark;
    sparks.colour = {Opaque(look.accent), Opaque(look.core)};
    sparks.gravity = look.trailGravity * 2.0f;
    sparks.space = engine::SimulationSpace::World;
    sparks.stretched = look.stretchedSparks;
    sparks.lengthScale = 0.06f;
    sparks.brightness = 5.0f;
    EmitterChild("Sparks", trail.transform(), sparks);
    return trail;
}

void BuildShot(engine::GameObject& root, int character, bool isMainSkill) {
    const SkillLook& look = SkillLookOf(character);
    const ShotSize& size = isMainSkill ? kMainSkill : kSubSkill;
    root.SetTag(isMainSkill ? "MainSkill" : "SubSkill");

    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetMass(size.mass);
    body.SetUseGravity(false);
    body.SetFreezePosition({true, false, false});
    body.SetFreezeRotation(glm::bvec3(true));
    root.AddComponent<engine::SphereCollider>().SetRadius(size.collider);

    AddCore(root, look, size);
    AddGlow(root, look, size);
    if (isMainSkill) {
        // The main skill's orb carries a wide soft halo as well.
        Emitter halo;
        halo.playOnEnable = true;
        halo.rate = 24.0f;
        halo.lifetime = {0.25f, 0.35f};
        halo.size = {0.24f, 0.27f};  // up to 2.2 m across as fired: clear of the floor
        halo.sizeOverLife = {0.7f, 1.1f};
        halo.colour = {Opaque(look.colour, 0.22f), Opaque(look.accent, 0.2f)};
        halo.brightness = 0.9f;
        EmitterChild("Halo", root.transform(), halo);
    }
    engine::GameObject& trail = AddTrail(root, look, size);

    auto& mover = root.AddComponent<ProjectileMover>();
    mover.speed = isMainSkill ? look.mainSkillSpeed : look.subSkillSpeed;
    mover.typeHit = isMainSkill ? ProjectileMover::TypeHit::MainSkill : ProjectileMover::TypeHit::SubSkill;
    mover.hitOffset = size.hitOffset;
    mover.hitColour = {Opaque(glm::mix(look.core, look.colour, 0.6f)), Opaque(look.colour)};
    mover.Detached = {&trail};
}

}  // namespace

engine::Prefab SubSkillShot(int character) {
    SkillLookOf(character);  // refuse an unknown character now, not when fired
    return engine::Prefab("SubSkill" + std::to_string(character + 1),
                          [character](engine::GameObject& root) { BuildShot(root, character, false); });
}

engine::Prefab MainSkillShot(int character) {
    SkillLookOf(character);
    return engine::Prefab("MainSkill" + std::to_string(character + 1),
                          [character](engine::GameObject& root) { BuildShot(root, character, true); });
}

}  // namespace game
