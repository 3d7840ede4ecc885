#include "game/content/characters/FighterEffects.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <memory>
#include <vector>

namespace game {
namespace {

using engine::GameObject;
using engine::ParticleSystem;

// A system that does nothing until played, and then one burst.
ParticleSystem& Burst(GameObject& object, int count, float duration) {
    auto& system = object.AddComponent<ParticleSystem>();
    system.playOnEnable = false;
    system.looping = false;
    system.duration = duration;
    system.rateOverTime = 0.0f;
    system.bursts = {{0.0f, count}};
    system.space = engine::SimulationSpace::World;
    return system;
}

engine::Gradient<glm::vec4> FadeOut(glm::vec4 start = glm::vec4(1.0f), float holdUntil = 0.0f) {
    engine::Gradient<glm::vec4> fade;
    fade.keys = {{0.0f, start}, {holdUntil, start}, {1.0f, glm::vec4(glm::vec3(start), 0.0f)}};
    return fade;
}

engine::Gradient<float> Grow(float from, float to) {
    engine::Gradient<float> grow;
    grow.keys = {{0.0f, from}, {1.0f, to}};
    return grow;
}

void Dust(ParticleSystem& dust, glm::vec4 colour) {
    dust.blend = engine::ParticleBlend::Alpha;
    dust.startColour = {colour, colour * glm::vec4(0.8f, 0.8f, 0.8f, 1.0f)};
    dust.colourOverLife.keys = {{0.0f, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)},
                                {0.12f, glm::vec4(1.0f)},
                                {1.0f, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)}};
    dust.angularVelocity = {-60.0f, 60.0f};
    dust.startRotation = {0.0f, 360.0f};
}

// A flat ring of runes in the xz plane facing up: two bands and eight diamonds between.
engine::Mesh RuneRing() {
    std::vector<engine::MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    const auto quad = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
        const auto base = static_cast<std::uint32_t>(vertices.size());
        for (const glm::vec3& p : {a, b, c, d}) vertices.push_back({p, {0.0f, 1.0f, 0.0f}});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    const auto band = [&](float inner, float outer) {
        constexpr int kSteps = 48;
        for (int i = 0; i < kSteps; ++i) {
            const float a0 = glm::two_pi<float>() * static_cast<float>(i) / kSteps;
            const float a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / kSteps;
            const glm::vec3 d0{std::sin(a0), 0.0f, std::cos(a0)};
            const glm::vec3 d1{std::sin(a1), 0.0f, std::cos(a1)};
            quad(d0 * inner, d0 * outer, d1 * outer, d1 * inner);
        }
    };
    band(0.93f, 1.0f);
    band(0.66f, 0.7f);
    for (int i = 0; i < 8; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / 8.0f;
        const glm::vec3 along{std::sin(a), 0.0f, std::cos(a)};
        const glm::vec3 across{along.z, 0.0f, -along.x};
        quad(along * 0.72f, along * 0.815f + across * 0.05f, along * 0.91f, along * 0.815f - across * 0.05f);
    }
    return engine::Mesh(std::move(vertices), std::move(indices));
}

}  // namespace

GameObject& FighterEffects::HitSpark(engine::Transform& parent) {
    GameObject& hit = *GameObject::Create("HitEffect", &parent);

    auto& flash = Burst(*GameObject::Create("Flash", &hit.transform()), 1, 0.15f);
    flash.space = engine::SimulationSpace::Local;
    flash.startSpeed = {0.0f, 0.0f};
    flash.startLifetime = {0.12f, 0.12f};
    flash.startSize = {1.1f, 1.1f};
    flash.sizeOverLife = Grow(0.5f, 1.3f);
    flash.startColour = {{1.0f, 0.97f, 0.85f, 1.0f}, {1.0f, 0.97f, 0.85f, 1.0f}};
    flash.colourOverLife = FadeOut();
    flash.brightness = 5.0f;

    auto& sparks = Burst(*GameObject::Create("Sparks", &hit.transform()), 26, 0.4f);
    sparks.shape = engine::EmitterShape::Sphere;
    sparks.radius = 0.05f;
    sparks.startSpeed = {4.0f, 10.0f};
    sparks.startLifetime = {0.12f, 0.32f};
    sparks.startSize = {0.03f, 0.06f};
    sparks.drag = 3.0f;
    sparks.gravity = 0.6f;
    sparks.renderMode = engine::ParticleRenderMode::Stretched;
    sparks.lengthScale = 0.035f;
    sparks.startColour = {{1.0f, 0.9f, 0.5f, 1.0f}, {1.0f, 0.55f, 0.15f, 1.0f}};
    sparks.colourOverLife = FadeOut(glm::vec4(1.0f), 0.5f);
    sparks.brightness = 6.0f;

    auto& shards = Burst(*GameObject::Create("Shards", &hit.transform()), 8, 0.4f);
    shards.shape = engine::EmitterShape::Sphere;
    shards.radius = 0.1f;
    shards.startSpeed = {1.5f, 3.5f};
    shards.startLifetime = {0.18f, 0.3f};
    shards.startSize = {0.12f, 0.2f};
    shards.sizeOverLife = Grow(1.0f, 0.2f);
    shards.drag = 4.0f;
    shards.startColour = {{1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 0.85f, 0.6f, 1.0f}};
    shards.colourOverLife = FadeOut();
    shards.brightness = 3.0f;
    return hit;
}

GameObject& FighterEffects::WallDust(engine::Transform& parent) {
    GameObject& wall = *GameObject::Create("WallHitEffect", &parent);
    auto& dust = Burst(wall, 22, 1.0f);
    dust.shape = engine::EmitterShape::Hemisphere;
    dust.radius = 0.3f;
    dust.startSpeed = {1.0f, 3.5f};
    dust.startLifetime = {0.5f, 0.9f};
    dust.startSize = {0.3f, 0.55f};
    dust.sizeOverLife = Grow(0.6f, 1.8f);
    dust.drag = 2.5f;
    Dust(dust, {0.62f, 0.57f, 0.5f, 0.75f});

    auto& grit = Burst(*GameObject::Create("Grit", &wall.transform()), 12, 1.0f);
    grit.shape = engine::EmitterShape::Hemisphere;
    grit.radius = 0.2f;
    grit.startSpeed = {2.5f, 5.5f};
    grit.startLifetime = {0.4f, 0.7f};
    grit.startSize = {0.04f, 0.08f};
    grit.gravity = 1.0f;
    grit.blend = engine::ParticleBlend::Alpha;
    grit.startColour = {{0.3f, 0.27f, 0.24f, 1.0f}, {0.45f, 0.4f, 0.34f, 1.0f}};
    grit.colourOverLife = FadeOut(glm::vec4(1.0f), 0.7f);
    return wall;
}

GameObject& FighterEffects::SmokeTrail(engine::Transform& parent) {
    GameObject& trail = *GameObject::Create("SmokeTrail", &parent);
    trail.transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});  // emit upwards
    auto& smoke = trail.AddComponent<ParticleSystem>();
    smoke.playOnEnable = false;
    smoke.looping = true;
    smoke.duration = 1.0f;
    smoke.rateOverTime = 26.0f;
    smoke.shape = engine::EmitterShape::Cone;
    smoke.radius = 0.18f;
    smoke.angle = 35.0f;
    smoke.startSpeed = {0.3f, 0.9f};
    smoke.startLifetime = {0.35f, 0.6f};
    smoke.startSize = {0.14f, 0.26f};
    smoke.sizeOverLife = Grow(0.6f, 1.7f);
    smoke.drag = 1.5f;
    smoke.space = engine::SimulationSpace::World;
    Dust(smoke, {0.7f, 0.66f, 0.6f, 0.5f});
    return trail;
}

GameObject& FighterEffects::LandingSmoke(engine::Transform& parent) {
    GameObject& landing = *GameObject::Create("SmokeEffect", &parent);
    landing.transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});  // the ring lies on the ground
    auto& ring = Burst(landing, 24, 0.8f);
    ring.shape = engine::EmitterShape::Circle;
    ring.radius = 0.25f;
    ring.startSpeed = {2.0f, 3.5f};
    ring.startLifetime = {0.4f, 0.7f};
    ring.startSize = {0.3f, 0.5f};
    ring.sizeOverLife = Grow(0.5f, 1.6f);
    ring.drag = 4.0f;
    Dust(ring, {0.72f, 0.68f, 0.62f, 0.65f});
    return landing;
}

GameObject& FighterEffects::TeleportFlash(engine::Transform& parent, const glm::vec3& accent) {
    GameObject& flashObject = *GameObject::Create("FlashEffect", &parent);
    auto& flash = Burst(flashObject, 1, 0.4f);
    flash.space = engine::SimulationSpace::Local;
    flash.startSpeed = {0.0f, 0.0f};
    flash.startLifetime = {0.22f, 0.22f};
    flash.startSize = {2.6f, 2.6f};
    flash.sizeOverLife = Grow(0.3f, 1.2f);
    flash.startColour = {glm::vec4(glm::mix(accent, glm::vec3(1.0f), 0.6f), 1.0f),
                         glm::vec4(glm::mix(accent, glm::vec3(1.0f), 0.6f), 1.0f)};
    flash.colourOverLife = FadeOut();
    flash.brightness = 4.0f;

    auto& streaks = Burst(*GameObject::Create("Streaks", &flashObject.transform()), 36, 0.4f);
    streaks.shape = engine::EmitterShape::Sphere;
    streaks.radius = 0.3f;
    streaks.startSpeed = {5.0f, 11.0f};
    streaks.startLifetime = {0.12f, 0.3f};
    streaks.startSize = {0.04f, 0.07f};
    streaks.drag = 3.0f;
    streaks.renderMode = engine::ParticleRenderMode::Stretched;
    streaks.lengthScale = 0.05f;
    streaks.startColour = {glm::vec4(accent, 1.0f), {1.0f, 1.0f, 1.0f, 1.0f}};
    streaks.colourOverLife = FadeOut(glm::vec4(1.0f), 0.4f);
    streaks.brightness = 5.0f;
    return flashObject;
}

GameObject& FighterEffects::RuneCircle(engine::Transform& parent, const glm::vec3& accent) {
    GameObject& circle = *GameObject::Create("Circle", &parent);
    circle.transform().SetLocalScale(glm::vec3(0.0f));
    auto material = std::make_shared<engine::Material>();
    material->baseColour = glm::vec4(accent, 1.0f);
    material->emission = accent;
    material->emissionIntensity = 2.5f;
    material->lit = false;
    material->doubleSided = true;
    material->blend = engine::BlendMode::Additive;
    auto& renderer = circle.AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(RuneRing()), material);
    renderer.castShadows = false;
    renderer.receiveShadows = false;
    return circle;
}

}  // namespace game
