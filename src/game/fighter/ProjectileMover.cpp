/*
 * Carries a fired shot from launch to impact. The first frame pairs it off against its own side,
 * shows its muzzle flash and sets a time limit on its life; after that each physics step renews
 * its velocity from its forward axis and signed speed. The first contact that isn't with its own
 * side ends the flight: the shot is pinned, its impact is placed on the struck surface, its trails
 * are cut loose, and the object is destroyed. CreateSkillShot fills in the owner and direction
 * after instantiating the shot.
 */
#include "game/fighter/ProjectileMover.h"

#include "engine/core/Contact.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/fighter/Player.h"
#include "game/match/GameManager.h"
#include "game/sound/SoundGameplayManager.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace game {
namespace {

const glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// The turn that takes direction `from` onto direction `to`.
glm::quat FromTo(const glm::vec3& from, const glm::vec3& to) {
    // Both directions must be unit length, so that the dot product is the cosine. The quaternion
    // (1 + cosine, cross product), once normalized, turns by exactly the angle between them: from
    // +Y to +X the cosine is 0 and the cross product (0, 0, -1), which gives a -90 degree turn
    // about Z.
    const float cosine = glm::dot(from, to);
    // Opposite directions have a zero cross product and no axis to normalize. A half turn about X
    // serves instead, which is right only while `from` is perpendicular to X, as +Z and +Y are in
    // the calls here.
    if (cosine < -0.9999f) return glm::angleAxis(glm::pi<float>(), glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::vec3 axis = glm::cross(from, to);
    return glm::normalize(glm::quat(1.0f + cosine, axis.x, axis.y, axis.z));
}

// How long an effect lasts: its own particle system's cycle, or its first child's.
float EffectDuration(const engine::GameObject& effect) {
    if (const auto* system = effect.GetComponent<engine::ParticleSystem>()) return system->duration;
    if (effect.transform().childCount() > 0)
        if (const auto* system = effect.transform().GetChild(0)->gameObject().GetComponent<engine::ParticleSystem>())
            return system->duration;
    return 0.0f;
}

std::vector<engine::Collider*> CollidersOf(const engine::GameObject& object) {
    return object.GetComponentsInChildren<engine::Collider>(true);
}

}  // namespace

void ProjectileMover::OnCreate() { rb = gameObject().GetComponent<engine::Rigidbody>(); }

void ProjectileMover::OnFirstFrame() {
    IgnoreOwnSide();
    if (typeHit == TypeHit::Normal && flash) ShowFlash();
    engine::Destroy(&gameObject(), kLifetime);
}

void ProjectileMover::OnFixedStep() {
    // Speed is 0 after a burst, so the step leaves the pinned body alone. A stopped shot keeps its
    // speed and merely has its velocity held at zero, so it flies on once isStop clears. A
    // negative speed flies against the forward axis.
    if (!rb || speed == 0.0f) return;
    rb->SetVelocity(isStop ? glm::vec3(0.0f) : transform().forward() * speed);
}

// The shots a fighter has in flight never meet each other, the three of an air shot
// included, nor the fighter itself: a shot passes through its own fighter.
void ProjectileMover::IgnoreOwnSide() {
    const std::vector<engine::Collider*> own = CollidersOf(gameObject());
    if (owner)
        for (engine::Collider* mine : own)
            for (engine::Collider* body : CollidersOf(owner->gameObject())) engine::Physics::IgnoreCollision(*mine, *body);
    for (const char* tag : {"SubSkill", "MainSkill"})
        for (engine::GameObject* other : engine::GameObject::FindAllWithTag(tag)) {
            const auto* shot = other->GetComponent<ProjectileMover>();
            // Two shots without an owner also compare equal here and so ignore each other.
            if (other == &gameObject() || !shot || shot->owner != owner) continue;
            for (engine::Collider* mine : own)
                for (engine::Collider* theirs : CollidersOf(*other)) engine::Physics::IgnoreCollision(*mine, *theirs);
        }
}

void ProjectileMover::ShowFlash() {
    engine::GameObject* effect = flash.Instantiate(transform().position());
    effect->transform().SetRotation(FromTo(glm::vec3(0.0f, 0.0f, 1.0f), transform().forward()));
    engine::Destroy(effect, EffectDuration(*effect));
}

// The parent search makes a hit on a collider below the fighter's root count as the fighter
// itself. Such a contact leaves hasBurst unset, so the shot can still burst on something else.
bool ProjectileMover::IsOwnSide(const engine::Contact& contact) const {
    if (contact.gameObject->CompareTag("SubSkill"))
        if (const auto* shot = contact.gameObject->GetComponent<ProjectileMover>(); shot && shot->owner == owner)
            return true;
    return owner && contact.gameObject->GetComponentInParent<Player>() == owner;
}

void ProjectileMover::OnContactBegin(const engine::Contact& contact) {
    // One shot may touch several colliders before it is gone; hasBurst lets the first alone count.
    // Burst needs a contact point, so a contact without one is passed over and doesn't use up the
    // shot.
    if (hasBurst || IsOwnSide(contact) || contact.points.empty()) return;
    hasBurst = true;
    if (rb) {
        rb->SetFreezePosition(glm::bvec3(true));
        rb->SetFreezeRotation(glm::bvec3(true));
        rb->SetVelocity(glm::vec3(0.0f));
    }
    speed = 0.0f;
    Burst(contact.points.front());
    // Must come before the shot is destroyed, or the trails would go with it as its children.
    LetDetachedGo();
    engine::Destroy(&gameObject());
}

// The impact stands at the contact, turned out of the surface that was struck. A plain shot
// without an impact template bursts unseen.
void ProjectileMover::Burst(const engine::ContactPoint& point) {
    if (typeHit == TypeHit::Normal && !hit) return;
    const glm::vec3 position = point.point + point.normal * hitOffset;
    engine::GameObject* effect = PlayImpact(position, FromTo(kUp, point.normal));
    if (!effect) return;
    engine::Transform& node = effect->transform();
    if (UseFirePointRotation) {
        // Faces back along the shot's own forward axis: a half turn about the shot's local up,
        // whatever the surface's slope.
        node.SetRotation(transform().rotation() * glm::angleAxis(glm::pi<float>(), kUp));
    } else if (rotationOffset != glm::vec3(0.0f)) {
        node.SetEulerAngles(rotationOffset);
    } else {
        // On a floor or ceiling the normal is parallel to kUp, which would leave the roll
        // undefined, so Z stands in as the up hint.
        const bool isVertical = std::abs(point.normal.y) > 0.99f;
        node.LookAt(point.point + point.normal, isVertical ? glm::vec3(0.0f, 0.0f, 1.0f) : kUp);
    }
    // A skill's impact belongs to the match and is replayed by later shots, so it must not be
    // destroyed here.
    if (typeHit == TypeHit::Normal) engine::Destroy(effect, EffectDuration(*effect));
}

// Skill shots replay the match's one impact object of their kind, in their own colours;
// other shots make their own.
engine::GameObject* ProjectileMover::PlayImpact(const glm::vec3& position, const glm::quat& rotation) {
    if (typeHit == TypeHit::Normal) return hit.Instantiate(position, rotation);
    GameManager* match = GameManager::Instance;
    const bool isSubSkill = typeHit == TypeHit::SubSkill;
    if (SoundGameplayManager* sound = SoundGameplayManager::Instance) sound->PlayExplosionSound(isSubSkill ? 0 : 1);
    if (!match) return nullptr;
    const std::vector<engine::GameObject*>& impacts = isSubSkill ? match->listHitSubSkillGO : match->listHitMainSkillGO;
    if (impacts.empty() || !impacts.front()) return nullptr;
    engine::GameObject& impact = *impacts.front();
    impact.SetActive(false);  // a burst still in the air starts over here
    impact.SetActive(true);
    impact.transform().SetPosition(position);
    impact.transform().SetRotation(rotation);
    // The impact still wears the colours of the last shot that used it, so they are set again for
    // each burst.
    for (engine::ParticleSystem* system : impact.GetComponentsInChildren<engine::ParticleSystem>(true))
        system->startColour = hitColour;
    if (auto* system = impact.GetComponent<engine::ParticleSystem>()) system->Play(false);
    for (int i = 0; i < impact.transform().childCount(); ++i) {
        engine::GameObject& part = impact.transform().GetChild(i)->gameObject();
        part.SetActive(true);
        if (auto* system = part.GetComponent<engine::ParticleSystem>()) system->Play();
    }
    return &impact;
}

// A trail left behind stops where the shot burst and fades out there.
void ProjectileMover::LetDetachedGo() {
    for (const engine::WeakRef<engine::GameObject>& entry : Detached) {
        engine::GameObject* child = entry.get();
        if (!child) continue;
        child->transform().Detach();
        float longest = 0.0f;
        for (engine::ParticleSystem* system : child->GetComponentsInChildren<engine::ParticleSystem>(true)) {
            system->Stop(false);
            longest = std::max(longest, system->startLifetime.max);
        }
        // Nothing new is emitted after the stop, so the longest particle lifetime is enough for
        // the last one to fade: with systems of 0.4 and 1.2 seconds the trail goes after 1.2.
        engine::Destroy(child, longest);
    }
}

}  // namespace game
