/*
 * Builds the particle nodes and the rune circle a fighter carries, tuned by one data file. The
 * presets are read into a single EffectPresets held behind gEffects; each factory method takes its
 * share from there, creates its nodes under the caller's parent and returns the topmost one.
 * Effect() is the step the particle effects share: it puts a system on a node, keeps it from
 * starting and applies the preset. The rune circle is the exception, a mesh made in code that
 * takes only its glow from the file.
 */
#include "game/content/characters/FighterEffects.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/content/ContentLibrary.h"
#include "game/content/ParticlePreset.h"

#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <memory>
#include <string_view>
#include <vector>

namespace game {
namespace {

using engine::GameObject;
using engine::ParticleSystem;

// A fighter's effects mix their colours towards its glow, by the name "accent".
constexpr std::array<std::string_view, 1> kFighterColourRoles{"accent"};

// The tuning of every effect a fighter carries, from assets/effects/fighter_effects.json.
struct EffectPresets {
    ParticlePreset hitFlash, hitSparks, hitShards, wallDust, wallGrit, smokeTrail, landingSmoke, teleportFlash,
        teleportStreaks;
    // Emission strength of the rune circle. The value read from the file, bounded to 0 to 20,
    // replaces this default.
    float runeGlow = 2.5f;
};

EffectPresets ReadEffectPresets() {
    const engine::DataNode file = engine::DataNode::ReadFile(AssetPath("effects/fighter_effects.json"));
    // A new effect needs its key in this list, a field in EffectPresets and a read below; the
    // three have to change together.
    file.AllowOnly({"hitFlash", "hitSparks", "hitShards", "wallDust", "wallGrit", "smokeTrail", "landingSmoke",
                    "teleportFlash", "teleportStreaks", "runeCircle"});
    EffectPresets presets;
    // Every preset may name the "accent" role, even those whose factory passes no accent and so
    // mixes towards white.
    const auto read = [&](const char* name) { return ReadParticlePreset(file[name], {}, kFighterColourRoles); };
    presets.hitFlash = read("hitFlash");
    presets.hitSparks = read("hitSparks");
    presets.hitShards = read("hitShards");
    presets.wallDust = read("wallDust");
    presets.wallGrit = read("wallGrit");
    presets.smokeTrail = read("smokeTrail");
    presets.landingSmoke = read("landingSmoke");
    presets.teleportFlash = read("teleportFlash");
    presets.teleportStreaks = read("teleportStreaks");
    const engine::DataNode rune = file["runeCircle"];
    rune.AllowOnly({"glow"});
    presets.runeGlow = rune["glow"].FloatIn(0.0f, 20.0f);
    return presets;
}

// The factories go through Get() on each call and keep no copy of the presets themselves.
ContentKind<EffectPresets> gEffects("fighter effects", &ReadEffectPresets);

// A system tuned by `preset` that stays still until the fighter plays it.
ParticleSystem& Effect(GameObject& object, const ParticlePreset& preset, const glm::vec3& accent = glm::vec3(1.0f)) {
    auto& system = object.AddComponent<ParticleSystem>();
    // Left on, the effect would start with its node and not when the fighter asks for it.
    system.playOnEnable = false;
    // The one colour passed lines up with the one name in kFighterColourRoles; a second role would
    // need a second colour here, in the same order.
    preset.ApplyTo(system, {&accent, 1});
    return system;
}

// A flat ring of runes in the xz plane facing up: two bands and eight diamonds between.
engine::Mesh RuneRing() {
    // The finished ring has 48 + 48 + 8 = 104 quads, so 416 vertices and 624 indices, as no quad
    // shares vertices with its neighbour.
    std::vector<engine::MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    // The corners must follow the outline in order, because the two triangles share the diagonal
    // from a to c. The base index is taken before the four vertices are pushed.
    const auto quad = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
        const auto base = static_cast<std::uint32_t>(vertices.size());
        for (const glm::vec3& p : {a, b, c, d}) vertices.push_back({p, {0.0f, 1.0f, 0.0f}});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    const auto band = [&](float inner, float outer) {
        constexpr int kSteps = 48;
        for (int i = 0; i < kSteps; ++i) {
            const float a0 = glm::two_pi<float>() * static_cast<float>(i) / kSteps;
            // Each step spans 360 / 48 = 7.5 degrees and ends at the angle where the next begins;
            // the last ends at a full turn, which closes the band.
            const float a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / kSteps;
            const glm::vec3 d0{std::sin(a0), 0.0f, std::cos(a0)};
            const glm::vec3 d1{std::sin(a1), 0.0f, std::cos(a1)};
            quad(d0 * inner, d0 * outer, d1 * outer, d1 * inner);
        }
    };
    // The outer radius is 1, so the node's scale is the circle's radius in its parent's units.
    band(0.93f, 1.0f);
    band(0.66f, 0.7f);
    for (int i = 0; i < 8; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / 8.0f;
        const glm::vec3 along{std::sin(a), 0.0f, std::cos(a)};
        // A quarter turn from `along` within the xz plane, so the diamond lies flat with its long
        // axis pointing outwards.
        const glm::vec3 across{along.z, 0.0f, -along.x};
        // The diamonds run from 0.72 to 0.91, which leaves a gap of 0.02 to the band on either
        // side.
        quad(along * 0.72f, along * 0.815f + across * 0.05f, along * 0.91f, along * 0.815f - across * 0.05f);
    }
    return engine::Mesh(std::move(vertices), std::move(indices));
}

}  // namespace

GameObject& FighterEffects::HitSpark(engine::Transform& parent) {
    const EffectPresets& presets = gEffects.Get();
    GameObject& hit = *GameObject::Create("HitEffect", &parent);
    // The returned node has no particle system of its own; whoever plays the hit must reach its
    // three children.
    Effect(*GameObject::Create("Flash", &hit.transform()), presets.hitFlash);
    Effect(*GameObject::Create("Sparks", &hit.transform()), presets.hitSparks);
    Effect(*GameObject::Create("Shards", &hit.transform()), presets.hitShards);
    return hit;
}

GameObject& FighterEffects::WallDust(engine::Transform& parent) {
    const EffectPresets& presets = gEffects.Get();
    GameObject& wall = *GameObject::Create("WallHitEffect", &parent);
    // Here the returned node carries the dust itself and only the grit sits on a child, so both
    // levels have to be played.
    Effect(wall, presets.wallDust);
    Effect(*GameObject::Create("Grit", &wall.transform()), presets.wallGrit);
    return wall;
}

GameObject& FighterEffects::SmokeTrail(engine::Transform& parent) {
    GameObject& trail = *GameObject::Create("SmokeTrail", &parent);
    trail.transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});  // emit upwards
    Effect(trail, gEffects.Get().smokeTrail);
    return trail;
}

GameObject& FighterEffects::LandingSmoke(engine::Transform& parent) {
    GameObject& landing = *GameObject::Create("SmokeEffect", &parent);
    landing.transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});  // the ring lies on the ground
    Effect(landing, gEffects.Get().landingSmoke);
    return landing;
}

GameObject& FighterEffects::TeleportFlash(engine::Transform& parent, const glm::vec3& accent) {
    const EffectPresets& presets = gEffects.Get();
    GameObject& flash = *GameObject::Create("FlashEffect", &parent);
    Effect(flash, presets.teleportFlash, accent);
    Effect(*GameObject::Create("Streaks", &flash.transform()), presets.teleportStreaks, accent);
    return flash;
}

GameObject& FighterEffects::RuneCircle(engine::Transform& parent, const glm::vec3& accent) {
    GameObject& circle = *GameObject::Create("Circle", &parent);
    // Zero scale hides the circle without disabling it, until something sets a larger scale.
    circle.transform().SetLocalScale(glm::vec3(0.0f));
    // Mesh and material are made anew for each circle, so changing one fighter's colour or glow
    // leaves the others alone.
    auto material = std::make_shared<engine::Material>();
    material->baseColour = glm::vec4(accent, 1.0f);
    material->emission = accent;
    material->emissionIntensity = gEffects.Get().runeGlow;
    material->lit = false;
    // Both faces are drawn, so the flat ring shows from above and below, whichever way its quads
    // wind.
    material->doubleSided = true;
    material->blend = engine::BlendMode::Additive;
    auto& renderer = circle.AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(RuneRing()), material);
    renderer.castShadows = false;
    renderer.receiveShadows = false;
    return circle;
}

}  // namespace game
