#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Physics.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Collider;
class Engine;
class Rigidbody;
class StateHash;

// The simulation of every active rigidbody and collider, stepped once per fixed step with
// gravity (0, -9.81, 0). Each step: bodies and shapes follow their objects (transforms
// written by the game move bodies), one step of exactly the fixed step, dynamic bodies write
// their poses back, then contact and trigger reports go out. The same scene built the same
// way gives the same poses bit for bit.
//
// One world at a time. It joins the engine's systems when made; colliders and rigidbodies
// made before or after it are both picked up.
class PhysicsWorld final : public EngineSystem {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld* Current();  // null while none exists

    void OnFixedStep(float step) override;

    // Adds every body to a frame's fingerprint in the order the bodies joined: the velocities
    // and flags the game set, and the pose and velocities the simulation holds.
    void AddToHash(StateHash& hash) const;

private:
    friend class Collider;
    friend class Physics;
    friend class Rigidbody;

    struct Bullet;
    struct ColliderState;
    struct BodyState;

    // Components join while they are active and enabled.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& rigidbody);
    void Remove(Rigidbody& rigidbody);

    std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance);

    void SyncScene();
    void SyncMotion();
    void WriteBack();
    void CollectTouches();  // into touches_

    void SyncCollider(ColliderState& state);
    void Build(ColliderState& state, BodyState* body);
    void Build(BodyState& body);
    void Unbuild(ColliderState& state);
    void Unbuild(BodyState& body);
    BodyState* Find(const Rigidbody* rigidbody) const;

    Engine& engine_;
    std::unique_ptr<Bullet> bullet_;
    // In the order they joined, which fixes the order Bullet sees them in.
    std::vector<std::unique_ptr<ColliderState>> colliders_;
    std::vector<std::unique_ptr<BodyState>> bodies_;
    ContactTracker tracker_;
    // A step's touching points, then its touches in key order over their points; kept from
    // step to step, so once they have grown a step allocates nothing for them.
    struct FoundPoint {
        Touch touch;
        std::size_t order;  // as Bullet listed it, the order of the pair's points
        ContactPoint point;
    };
    std::vector<FoundPoint> found_;
    std::vector<ContactPoint> points_;
    std::vector<Touch> touches_;
};

}  // namespace engine
