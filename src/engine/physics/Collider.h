#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

class btCollisionShape;

namespace engine {

class Rigidbody;

// A solid or trigger volume on an object. It moves with the nearest rigidbody on its object
// or above it; without one it stays where its object is (static). A disabled collider, or
// one on an inactive object, takes no part in the simulation.
class Collider : public Component {
public:
    ~Collider() override;

    // In the object's local space, so the object's scale applies to it.
    const glm::vec3& centre() const { return centre_; }
    void SetCentre(const glm::vec3& centre);

    // A trigger reports overlaps and pushes nothing.
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);

    // The nearest rigidbody on this object or above it, switched on or not. While it is
    // switched off, this collider takes no part either.
    Rigidbody* attachedRigidbody() const;
    // Set with Physics::IgnoreCollision.
    bool IsIgnoring(const Collider& other) const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider();
    // Call when the shape's dimensions change, so the world builds it again.
    void ShapeChanged() { ++revision_; }

private:
    friend class Physics;
    friend class PhysicsWorld;

    // A new shape at the given world scale of the object.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const = 0;

    glm::vec3 centre_{0.0f};
    bool isTrigger_ = false;
    std::uint64_t serial_;   // creation order; orders pairs of colliders the same way every run
    unsigned revision_ = 0;  // bumped by every change that needs a new shape or new pairings
    std::vector<WeakRef<Collider>> ignored_;
};

}  // namespace engine
