#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/render/ParticleSystem.h"

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {
class Rigidbody;
struct ContactPoint;
}  // namespace engine

namespace game {

class Player;

// A skill projectile: it flies straight ahead, bursts on the first body it meets and
// removes itself, 5 game seconds after it was fired at the latest. The match pauses it
// (isStop) during a main skill and disarms it during a teleport through its list of live
// skill objects. Shots of one fighter pass through each other and never burst on it; the
// fighter that is struck reacts to the same contact on its own side.
//
// What the template provides: a Rigidbody (gravity off, x frozen as the fighters' are), a
// SphereCollider on the same object, the tag "SubSkill" or "MainSkill", `speed`,
// `typeHit` and the effects below.
class ProjectileMover : public engine::Component {
public:
    enum class TypeHit : std::int32_t { Normal = 0, SubSkill = 1, MainSkill = 2 };

    static constexpr float kLifetime = 5.0f;  // game seconds

    float speed = 0.0f;  // template, along the forward; 0 means stopped for good
    float hitOffset = 0.0f;  // template: the impact stands this far out along the contact normal
    bool UseFirePointRotation = false;  // template: the impact turned as the shot was, about face
    glm::vec3 rotationOffset{0.0f};     // template: else a fixed turn (Euler degrees), when not zero
    engine::Prefab hit;    // template: a Normal shot's impact effect; none, no impact
    engine::Prefab flash;  // template: muzzle flash of a Normal shot; none, no flash
    // Template: the colours the match's shared impact effect takes for this shot, so every
    // character's shots burst in their own colour.
    engine::ColourRange hitColour;
    engine::Rigidbody* rb = nullptr;
    // Template: children left in the scene when the shot goes (its trail, to fade out); they
    // stop emitting and go once their last particle has died.
    std::vector<engine::WeakRef<engine::GameObject>> Detached;
    bool isSkillSubForCombo = false;  // set by the firing fighter: the victim's pause is longer
    bool isStop = false;              // set by the match while skill objects are paused
    Player* owner = nullptr;
    int damage = 0;
    TypeHit typeHit = TypeHit::Normal;  // template: which impact effect to use

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFixedStep() override;
    void OnContactBegin(const engine::Contact& contact) override;

private:
    bool IsOwnSide(const engine::Contact& contact) const;
    void IgnoreOwnSide();
    void ShowFlash();
    void Burst(const engine::ContactPoint& point);
    engine::GameObject* PlayImpact(const glm::vec3& position, const glm::quat& rotation);
    void LetDetachedGo();

    bool hasBurst = false;
};

}  // namespace game
