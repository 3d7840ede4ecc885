/*
 * Checks and stores the motion settings of a body, and signs it in and out of the current physics
 * world as it is enabled, disabled or destroyed. Setters change only this object's fields; forces
 * gather in pendingVelocityChange_ until a step takes them.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Finite.h"
#include "engine/physics/PhysicsWorld.h"

#include <cmath>

namespace engine {

Rigidbody::~Rigidbody() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Remove(*this);
}

void Rigidbody::SetMass(float mass) {
    // NaN needs the isfinite test, as it compares false with <= 0. A mass above zero lets AddForce
    // divide by it.
    if (!std::isfinite(mass) || mass <= 0.0f) {
        Log::Error("Rigidbody on \"" + gameObject().path() + "\": the mass must be a positive number, got " +
                   std::to_string(mass) + "; it stays " + std::to_string(mass_));
        return;
    }
    mass_ = mass;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    if (Accept(velocity, "velocity")) velocity_ = velocity;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& angularVelocity) {
    if (Accept(angularVelocity, "angular velocity")) angularVelocity_ = angularVelocity;
}

// The mass counts at the time of the call: an Impulse of 10 on mass 2 adds 5, and a later SetMass
// does not rescale it.
void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (!Accept(force, "force")) return;
    switch (mode) {
        case ForceMode::Continuous: pendingVelocityChange_ += force / mass_ * Time::kFixedStep; break;
        case ForceMode::Impulse: pendingVelocityChange_ += force / mass_; break;
        case ForceMode::VelocityChange: pendingVelocityChange_ += force; break;
    }
}

bool Rigidbody::Accept(const glm::vec3& value, const char* what) const {
    if (IsFinite(value)) return true;
    Log::Error("Rigidbody on \"" + gameObject().path() + "\": the " + what + " must be finite; it was ignored");
    return false;
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Add(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Remove(*this);
}

}  // namespace engine
