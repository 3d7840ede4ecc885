#pragma once

#include <glm/vec3.hpp>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// The particle effects every fighter carries, each made under `parent` and left still
// until the fighter plays it; their tuning is assets/effects/fighter_effects.json. Sparks and
// dust stay where they were born (world space) so a moving fighter leaves them behind;
// `accent` tints the effects that carry the fighter's colour.
struct FighterEffects {
    // A node whose children burst as a melee hit lands: a white flash, sparks and shards.
    static engine::GameObject& HitSpark(engine::Transform& parent);
    // A dust cloud with grit, thrown off a wall struck by the fighter's back.
    static engine::GameObject& WallDust(engine::Transform& parent);
    // Dust kicked up at the feet while walking or dashing; loops until stopped.
    static engine::GameObject& SmokeTrail(engine::Transform& parent);
    // A ring of dust for a landing.
    static engine::GameObject& LandingSmoke(engine::Transform& parent);
    // The flash and streaks of a teleport.
    static engine::GameObject& TeleportFlash(engine::Transform& parent, const glm::vec3& accent);
    // A flat rune circle on the ground, drawn at scale 0 until a main skill grows it.
    static engine::GameObject& RuneCircle(engine::Transform& parent, const glm::vec3& accent);
};

}  // namespace game
