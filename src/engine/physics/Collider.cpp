/*
 * Keeps the settings the physics world reads and joins or leaves that world as the component is
 * switched on, switched off or destroyed. Setters never touch the simulation: the world notices
 * changes at its next sync.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Finite.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace engine {
namespace {
std::uint64_t nextSerial = 0;
}  // namespace

Collider::Collider() : serial_(++nextSerial) {}

Collider::~Collider() {
    // Does nothing if OnDisable already took the collider out, or if the world is gone.
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Remove(*this);
}

void Collider::SetCentre(const glm::vec3& centre) {
    if (!IsFinite(centre)) {
        Log::Error("Collider on \"" + gameObject().path() + "\": the centre must be a finite point; it stays");
        return;
    }
    // No revision bump: the world compares placements at each sync and can move the existing shape
    // without a rebuild.
    centre_ = centre;
}

void Collider::SetTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ++revision_;
}

Rigidbody* Collider::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody>(); }

bool Collider::IsIgnoring(const Collider& other) const {
    return std::any_of(ignored_.begin(), ignored_.end(),
                       [&](const WeakRef<Collider>& entry) { return entry.get() == &other; });
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Add(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Remove(*this);
}

}  // namespace engine
