#pragma once

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace engine {

// How AddForce turns its argument into a change of velocity.
enum class ForceMode {
    Continuous,      // a force acting for one fixed step: dv = F / mass * step
    Impulse,         // dv = F / mass
    VelocityChange,  // dv = F
};

// Makes its object a body that the physics world moves: gravity, velocity, forces and
// contacts. Its colliders are those on its object and below it (down to another body).
// Writing the object's transform moves the body there before the next step; after each step
// a dynamic body writes its pose back to the transform.
class Rigidbody final : public Component {
public:
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float mass);

    // World units per second.
    const glm::vec3& velocity() const { return velocity_; }
    void SetVelocity(const glm::vec3& velocity);
    // Radians per second about world axes.
    const glm::vec3& angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(const glm::vec3& angularVelocity);

    // Takes effect once, at the next physics step; several add up.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Continuous);

    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity) { useGravity_ = useGravity; }

    // A kinematic body moves only when its transform is written; it ignores gravity, forces
    // and its velocity, and keeps the velocity for when it becomes dynamic again.
    bool isKinematic() const { return isKinematic_; }
    void SetKinematic(bool kinematic) { isKinematic_ = kinematic; }

    // Per world axis: frozen position coordinates and rotations do not change in a step.
    const glm::bvec3& freezePosition() const { return freezePosition_; }
    void SetFreezePosition(const glm::bvec3& freeze) { freezePosition_ = freeze; }
    const glm::bvec3& freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(const glm::bvec3& freeze) { freezeRotation_ = freeze; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    bool Accept(const glm::vec3& value, const char* what) const;

    float mass_ = 1.0f;
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
    glm::vec3 pendingVelocityChange_{0.0f};  // from AddForce, for the next step
    bool useGravity_ = true;
    bool isKinematic_ = false;
    glm::bvec3 freezePosition_{false};
    glm::bvec3 freezeRotation_{false};
};

}  // namespace engine
