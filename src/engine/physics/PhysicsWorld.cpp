/*
 * Runs the scene's colliders and rigidbodies through a Bullet world and feeds the results back.
 * Components join and leave lists of states, while the Bullet objects are built later, when a
 * fixed step or a raycast syncs the scene. A step takes poses and then velocities from the game,
 * advances Bullet once, writes both back, and last hands the sorted touches to the tracker, whose
 * reports run game code. A body's solid colliders share one compound shape; static colliders and
 * triggers get collision objects of their own. User pointers on shapes and objects lead from
 * Bullet's results back to the components.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/StateHash.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WorldSettings.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>
#include <algorithm>
#include <cassert>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vector_relational.hpp>
#include <tuple>

namespace engine {
namespace {
// Set by the constructor and cleared by the destructor, so components that outlive the world find
// null and skip it.
PhysicsWorld* current = nullptr;

// Colliders closer than this count as touching, so a body resting on another stays in touch.
constexpr float kTouchDistance = 0.01f;
// A body without solid colliders turns like a small ball of its mass.
constexpr float kBareInertiaPerMass = 0.1f;
// Every object is in every group; PairFilter decides who meets whom.
constexpr int kAllGroups = btBroadphaseProxy::AllFilter;

btVector3 ToBullet(const glm::vec3& v) { return {v.x, v.y, v.z}; }
// Bullet's constructor takes w last and glm's takes it first, so both conversions reorder the
// components.
btQuaternion ToBullet(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
// A factor per axis to multiply velocities by: frozen x and z give (0, 1, 0).
glm::vec3 FreeAxes(const glm::bvec3& frozen) {
    return {frozen.x ? 0.0f : 1.0f, frozen.y ? 0.0f : 1.0f, frozen.z ? 0.0f : 1.0f};
}

struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    // Exact comparison, without tolerance: it tells whether the game moved something since the
    // last sync, so even the smallest move counts.
    bool operator==(const Pose&) const = default;
};
btTransform ToBullet(const Pose& pose) { return btTransform(ToBullet(pose.rotation), ToBullet(pose.position)); }
Pose WorldPose(const Transform& transform) { return {transform.position(), transform.rotation()}; }

// Where a collider's shape sits: in its body's frame, or in the world when it is static; and
// the world scale of its object, which sizes the shape.
struct Placement {
    Pose pose;
    glm::vec3 scale{1.0f};
};

// Scales first, then rotates, then moves, so a node's own scale does not stretch its offset from
// its parent.
glm::mat4 LocalMatrix(const Transform& node) {
    return glm::translate(glm::mat4(1.0f), node.localPosition()) * glm::mat4_cast(node.localRotation()) *
           glm::scale(glm::mat4(1.0f), node.localScale());
}

Placement PlacementOf(const Collider& collider, const Rigidbody* body) {
    const Transform& own = collider.transform();
    glm::mat4 matrix(1.0f);
    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    if (!body) {
        matrix = own.localToWorld();
        rotation = own.rotation();
    } else {
        // Only the nodes up to the body, so the offset stays exactly the same as the body moves.
        const Transform& frame = body->transform();
        // The body sits on the collider's object or above it, so the walk up always reaches it.
        // With both on one object the loop does not run and the offset is just the scaled centre.
        for (const Transform* node = &own; node != &frame; node = node->parent()) {
            matrix = LocalMatrix(*node) * matrix;
            rotation = node->localRotation() * rotation;
        }
        // Bullet transforms hold no scale, so the body's world scale goes into the offset. A child
        // at (0, 1, 0) with centre (0, 0.5, 0), on a body scaled by 2, lands at (0, 3, 0).
        matrix = glm::scale(glm::mat4(1.0f), frame.lossyScale()) * matrix;
    }
    return {{glm::vec3(matrix * glm::vec4(collider.centre(), 1.0f)), rotation}, own.lossyScale()};
}

// Each collider's shape carries the collider; each object carries the body it moves with.
Collider* ColliderOf(const btCollisionShape* shape) { return static_cast<Collider*>(shape->getUserPointer()); }
// Null for a static collider's object, which is how callers tell static from moving.
Rigidbody* BodyOf(const btCollisionObject* object) { return static_cast<Rigidbody*>(object->getUserPointer()); }

// `child` is the compound child index Bullet reports with contacts and ray hits.
Collider* ColliderAt(const btCollisionObject* object, int child) {
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        // The index may be -1 when a ray hit carried no shape info.
        if (child < 0 || child >= compound->getNumChildShapes()) return nullptr;
        shape = compound->getChildShape(child);
    }
    // An empty shape, used for a body without solid colliders, has no user pointer and gives null
    // too.
    return ColliderOf(shape);
}

// Asked for pairs of single colliders and for each pair of children of bodies' compounds.
bool ShapesMayTouch(const btCollisionShape* a, const btCollisionShape* b) {
    const Collider* x = ColliderOf(a);
    const Collider* y = ColliderOf(b);
    // A compound carries no collider, so a pair with one passes here; its children are asked about
    // one by one later, through the callbacks the constructor installs.
    return !x || !y || !x->IsIgnoring(*y);
}

struct PairFilter : btOverlapFilterCallback {
    // Bullet asks when two bounding boxes start to overlap and keeps the pair after that, not at
    // each step. A change to the answer therefore needs new objects, which is why ignoring a
    // collider or switching its trigger flag bumps the revision.
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        const Rigidbody* bodyA = BodyOf(a);
        const Rigidbody* bodyB = BodyOf(b);
        if (bodyA && bodyA == bodyB) return false;  // a body's own triggers and solids
        if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) {
            // Neither side can be pushed: only a trigger with a body on either side reports.
            const bool trigger = !a->hasContactResponse() || !b->hasContactResponse();
            // A kinematic body entering a static trigger passes; a static trigger lying over a
            // static floor does not.
            if (!trigger || (!bodyA && !bodyB)) return false;
        }
        return ShapesMayTouch(a->getCollisionShape(), b->getCollisionShape());
    }
};

// The nearest hit on a solid object, with the compound child that was hit.
struct NearestSolid : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    int child = -1;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Triggers carry the no-contact-response flag, so the ray passes through them.
        return ClosestRayResultCallback::needsCollision(proxy) &&
               static_cast<const btCollisionObject*>(proxy->m_clientObject)->hasContactResponse();
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // Bullet's ray test against a compound puts the child index in the triangle index. Results
        // arrive only when nearer than the last one, so the value left at the end belongs to the
        // nearest hit.
        child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
};
// Bullet's pools are sized for thousands of touching pairs by default (4 MB); a fight has
// a few dozen. Beyond the pools Bullet allocates each one on its own, so none is ever lost.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo sizes;
    sizes.m_defaultMaxPersistentManifoldPoolSize = 256;
    sizes.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return sizes;
}

}  // namespace

// Order matters: the dispatcher points to the configuration and the world to the four members
// above it, so they must be constructed before it and destroyed after it.
struct PhysicsWorld::Bullet {
    btDefaultCollisionConfiguration configuration{PoolSizes()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;
};

// Has three forms: no shape (not built), shape and object (static collider or body's trigger), or
// shape without object (solid part of a body's compound). Build and Unbuild tell them apart by
// these pointers alone.
struct PhysicsWorld::ColliderState {
    explicit ColliderState(Collider& owner) : collider(&owner) {}

    Collider* collider;
    // What the simulation was built from; no shape until it is built.
    BodyState* body = nullptr;
    // The collider's revision at build time; a difference at the next sync forces a rebuild.
    unsigned revision = 0;
    Placement placement;
    std::unique_ptr<btCollisionShape> shape;
    // The own object of a static collider or of a body's trigger. A body's solid colliders
    // are children of the body's compound instead.
    std::unique_ptr<btCollisionObject> object;
};

struct PhysicsWorld::BodyState {
    explicit BodyState(Rigidbody& owner) : rigidbody(&owner) {}

    Rigidbody* rigidbody;
    std::unique_ptr<btCollisionShape> shape;  // compound of the solid colliders
    std::unique_ptr<btRigidBody> object;      // none until built
    std::vector<ColliderState*> parts;        // by compound child index
    // The mass set on the rigidbody, kept even while it is kinematic and Bullet is given 0;
    // otherwise each sync would see a difference and rebuild the body.
    float mass = 0.0f;
    bool kinematic = false;
    Pose synced;  // the pose last taken from the transform or given to it
};

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), bullet_(std::make_unique<Bullet>()) {
    assert(!current && "one physics world at a time");
    current = this;
    ApplyWorldSettings(bullet_->world);
    bullet_->broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&bullet_->filter);
    // These two callbacks are Bullet globals shared by the whole process, one more reason to allow
    // a single world.
    gCompoundChildShapePairCallback = ShapesMayTouch;
    gCompoundCompoundChildShapePairCallback = ShapesMayTouch;
    engine_.AddSystem(*this);
    // Colliders enabled before there was a world skipped Add, so the scene is searched here. Add
    // ignores those already listed.
    for (Rigidbody* rigidbody : FindAllComponents<Rigidbody>()) Add(*rigidbody);
    for (Collider* collider : FindAllComponents<Collider>()) Add(*collider);
}

PhysicsWorld::~PhysicsWorld() {
    // Nothing here keeps the engine alive, so the reference is used only after checking that it is
    // still the current engine.
    if (Engine::Exists() && &Engine::Current() == &engine_) engine_.RemoveSystem(*this);
    // Colliders go first because unbuilding a solid one reaches through its body's state.
    // Afterwards Bullet's world holds no pointer to shapes or objects owned by these states.
    for (auto& state : colliders_) Unbuild(*state);
    for (auto& body : bodies_) Unbuild(*body);
    gCompoundChildShapePairCallback = nullptr;
    gCompoundCompoundChildShapePairCallback = nullptr;
    current = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() { return current; }

void PhysicsWorld::OnFixedStep(float step) {
    SyncScene();
    SyncMotion();
    // A fixed substep equal to the step, with at most one substep, makes Bullet advance exactly
    // once and carry no remainder, so nothing is interpolated.
    bullet_->world.stepSimulation(step, 1, step);
    WriteBack();
    CollectTouches();
    // Comes last because hooks may move, add or remove components; by now poses and velocities are
    // written back. The touches' spans point into points_, which must stay unchanged until the
    // reports are out.
    tracker_.Report(touches_);
}

void PhysicsWorld::Add(Collider& collider) {
    for (const auto& state : colliders_)
        if (state->collider == &collider) return;
    // Only listed here; the shape is built at the next sync, when the object's transform and
    // rigidbody are looked up.
    colliders_.push_back(std::make_unique<ColliderState>(collider));
}

void PhysicsWorld::Remove(Collider& collider) {
    const auto it = std::find_if(colliders_.begin(), colliders_.end(),
                                 [&](const auto& state) { return state->collider == &collider; });
    if (it == colliders_.end()) return;
    // Works from the collider's destructor as well, since unbuilding calls nothing on the collider
    // itself.
    Unbuild(**it);
    colliders_.erase(it);
}

void PhysicsWorld::Add(Rigidbody& rigidbody) {
    if (!Find(&rigidbody)) bodies_.push_back(std::make_unique<BodyState>(rigidbody));
}

void PhysicsWorld::Remove(Rigidbody& rigidbody) {
    const auto it =
        std::find_if(bodies_.begin(), bodies_.end(), [&](const auto& body) { return body->rigidbody == &rigidbody; });
    if (it == bodies_.end()) return;
    // These colliders hold a pointer to the body's state, which is about to be freed. They stay
    // listed, and the next sync decides where they belong.
    for (auto& state : colliders_)
        if (state->body == it->get()) Unbuild(*state);
    Unbuild(**it);
    bodies_.erase(it);
}

// Null for a rigidbody that is not in the world, which SyncCollider takes to mean switched off.
PhysicsWorld::BodyState* PhysicsWorld::Find(const Rigidbody* rigidbody) const {
    for (const auto& body : bodies_)
        if (body->rigidbody == rigidbody) return body.get();
    return nullptr;
}

void PhysicsWorld::SyncScene() {
    // A new mass or a switch to or from kinematic needs a new Bullet body. Its colliders keep
    // their shapes and are gathered again by Build.
    for (auto& body : bodies_)
        if (body->mass != body->rigidbody->mass() || body->kinematic != body->rigidbody->isKinematic()) Unbuild(*body);
    // Runs before the bodies are built, so a body with several changed colliders is taken apart
    // here and built once below.
    for (auto& state : colliders_) SyncCollider(*state);
    for (auto& body : bodies_) {
        if (!body->object) {
            Build(*body);
            continue;
        }
        const Pose now = WorldPose(body->rigidbody->transform());
        if (now == body->synced) continue;
        // The game moved the object: the body jumps there, keeping its velocity.
        const btTransform pose = ToBullet(now);
        body->object->setWorldTransform(pose);
        // Bullet works out a kinematic body's velocity from the gap between these two transforms.
        // Setting both closes the gap, so the move counts as a jump and not as speed.
        body->object->setInterpolationWorldTransform(pose);
        body->synced = now;
    }
    // Triggers of a body are objects of their own and must be carried along. By now each body has
    // been built, so its object can be read.
    for (auto& state : colliders_)
        if (state->object && state->body)
            state->object->setWorldTransform(state->body->object->getWorldTransform() *
                                             ToBullet(state->placement.pose));
}

void PhysicsWorld::SyncCollider(ColliderState& state) {
    Collider& collider = *state.collider;
    Rigidbody* owner = collider.attachedRigidbody();
    BodyState* body = owner ? Find(owner) : nullptr;
    if (owner && !body) {
        // Its rigidbody is switched off and takes its colliders out with it.
        Unbuild(state);
        return;
    }
    const Placement placement = PlacementOf(collider, owner);
    // A change of body, revision or scale cannot be patched into the existing shape. Unbuild
    // clears the shape, so the next condition builds it anew.
    if (state.shape &&
        (state.body != body || state.revision != collider.revision_ || state.placement.scale != placement.scale))
        Unbuild(state);
    if (!state.shape) {
        state.placement = placement;
        Build(state, body);
        return;
    }
    // From here on only the offset changed. A body's trigger just stores it, as SyncScene places
    // it later; so does a solid part whose body is waiting to be built.
    if (placement.pose == state.placement.pose) return;
    state.placement = placement;
    if (!body) {
        state.object->setWorldTransform(ToBullet(placement.pose));
    } else if (!state.object && body->object) {
        // A solid collider moved on its body, as a fighter's body box slides during a jump.
        const auto index = std::find(body->parts.begin(), body->parts.end(), &state) - body->parts.begin();
        // This also refreshes the compound's bounds, so contacts follow the move. The inertia
        // stays as it was when the body was built.
        static_cast<btCompoundShape&>(*body->shape)
            .updateChildTransform(static_cast<int>(index), ToBullet(placement.pose));
    }
}

void PhysicsWorld::Build(ColliderState& state, BodyState* body) {
    Collider& collider = *state.collider;
    state.body = body;
    state.revision = collider.revision_;
    // Uses the stored scale, so the caller must set the placement first.
    state.shape = collider.CreateShape(state.placement.scale);
    state.shape->setUserPointer(&collider);
    if (body && !collider.isTrigger()) {
        // The state keeps its shape and has no object, which marks it as a part for the body's
        // next Build.
        Unbuild(*body);  // built again around its new solid collider
        return;
    }
    state.object = std::make_unique<btCollisionObject>();
    state.object->setCollisionShape(state.shape.get());
    state.object->setUserPointer(body ? body->rigidbody : nullptr);
    // A body's trigger is kinematic because its pose is set from outside at each sync and no force
    // moves it.
    int flags = body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (collider.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    state.object->setCollisionFlags(flags);
    // Bullet stops updating contacts between sleeping objects, which would end touches that still
    // exist.
    state.object->setActivationState(DISABLE_DEACTIVATION);
    // The body may not have an object yet at this point, so its pose comes from the transform.
    const btTransform frame = body ? ToBullet(WorldPose(body->rigidbody->transform())) : btTransform::getIdentity();
    state.object->setWorldTransform(frame * ToBullet(state.placement.pose));
    bullet_->world.addCollisionObject(state.object.get(), kAllGroups, kAllGroups);
}

void PhysicsWorld::Build(BodyState& body) {
    Rigidbody& rigidbody = *body.rigidbody;
    // Picks solid parts only, as triggers have an object. The order of this list becomes the
    // compound child index, which ColliderAt and updateChildTransform depend on.
    for (auto& state : colliders_)
        if (state->body == &body && state->shape && !state->object) body.parts.push_back(state.get());
    if (body.parts.empty()) {
        body.shape = std::make_unique<btEmptyShape>();
    } else {
        // Used even for a single collider, because only a compound can hold it at an offset from
        // the body. The compound does not own its children; the collider states do.
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(body.parts.size()));
        for (ColliderState* part : body.parts)
            compound->addChildShape(ToBullet(part->placement.pose), part->shape.get());
        body.shape = std::move(compound);
    }
    body.mass = rigidbody.mass();
    body.kinematic = rigidbody.isKinematic();
    const float mass = body.kinematic ? 0.0f : body.mass;
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    if (mass > 0.0f) {
        // A bare body of mass 80 gets 8 about each axis. Zero inertia would make Bullet treat it
        // as unable to turn.
        if (body.parts.empty())
            inertia = btVector3(1.0f, 1.0f, 1.0f) * (mass * kBareInertiaPerMass);
        else
            body.shape->calculateLocalInertia(mass, inertia);
    }
    // No motion state is passed: SyncScene and WriteBack carry the poses. Bullet takes the body's
    // origin as its centre of mass, wherever the shapes sit.
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, body.shape.get(), inertia);
    body.synced = WorldPose(rigidbody.transform());
    info.m_startWorldTransform = ToBullet(body.synced);
    body.object = std::make_unique<btRigidBody>(info);
    // A mass of 0 makes Bullet mark the body as static, so the flag is swapped before the body
    // enters the world.
    if (body.kinematic)
        body.object->setCollisionFlags((body.object->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                       btCollisionObject::CF_KINEMATIC_OBJECT);
    body.object->setActivationState(DISABLE_DEACTIVATION);
    body.object->setUserPointer(&rigidbody);
    bullet_->world.addRigidBody(body.object.get(), kAllGroups, kAllGroups);
}

// Leaves the state unbuilt but listed. Whatever uses the shape must leave Bullet's world before
// the shape is freed, so for a solid part the whole body goes first.
void PhysicsWorld::Unbuild(ColliderState& state) {
    if (state.object)
        bullet_->world.removeCollisionObject(state.object.get());
    else if (state.shape && state.body)
        Unbuild(*state.body);  // its compound holds the shape
    state.object.reset();
    state.shape.reset();
    state.body = nullptr;
}

// Does nothing on a body that is not built, so several parts may ask for it in turn. The parts
// keep their shape and body pointer, which lets the next Build find them.
void PhysicsWorld::Unbuild(BodyState& body) {
    if (body.object) bullet_->world.removeRigidBody(body.object.get());
    body.object.reset();
    body.shape.reset();
    body.parts.clear();
}

// Must follow SyncScene, which makes sure each body has an object.
void PhysicsWorld::SyncMotion() {
    for (auto& body : bodies_) {
        Rigidbody& rigidbody = *body->rigidbody;
        if (rigidbody.isKinematic()) {
            // Dropped and not saved up, or it would all be released once the body stops being
            // kinematic.
            rigidbody.pendingVelocityChange_ = glm::vec3(0.0f);
            continue;
        }
        btRigidBody& object = *body->object;
        const glm::vec3 linear = FreeAxes(rigidbody.freezePosition());
        const glm::vec3 angular = FreeAxes(rigidbody.freezeRotation());
        // The factors also keep contacts from pushing the body along or about frozen axes during
        // the step.
        object.setLinearFactor(ToBullet(linear));
        object.setAngularFactor(ToBullet(angular));
        // Set at each step because adding a body to the world gives it the world's gravity.
        object.setGravity(rigidbody.useGravity() ? bullet_->world.getGravity() : btVector3(0.0f, 0.0f, 0.0f));
        // The rigidbody's own velocity is what counts, so a freshly rebuilt body carries on at its
        // old speed. With z frozen, (3, 0, 0) plus a pending (0, 5, 2) gives (3, 5, 0).
        object.setLinearVelocity(ToBullet((rigidbody.velocity_ + rigidbody.pendingVelocityChange_) * linear));
        object.setAngularVelocity(ToBullet(rigidbody.angularVelocity_ * angular));
        rigidbody.pendingVelocityChange_ = glm::vec3(0.0f);
    }
}

void PhysicsWorld::AddToHash(StateHash& hash) const {
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        const BodyState& body = *bodies_[i];
        // The index keeps names apart when two objects share a path. It follows the order in which
        // bodies were added, so that order has to match for hashes to match.
        const std::string name = "body " + std::to_string(i) + " " + body.rigidbody->gameObject().path();
        // What the game sees and sets, which the next step takes up...
        hash.Add(name + ".kinematic", body.rigidbody->isKinematic());
        hash.Add(name + ".gravity", body.rigidbody->useGravity());
        hash.Add(name + ".velocity", body.rigidbody->velocity());
        hash.Add(name + ".angularVelocity", body.rigidbody->angularVelocity());
        // A body added since the last sync has nothing simulated to hash yet.
        if (!body.object) continue;
        // ...and what the simulation holds.
        const btTransform& pose = body.object->getWorldTransform();
        hash.Add(name + ".simulated.position", ToGlm(pose.getOrigin()));
        hash.Add(name + ".simulated.rotation", ToGlm(pose.getRotation()));
        hash.Add(name + ".simulated.velocity", ToGlm(body.object->getLinearVelocity()));
        hash.Add(name + ".simulated.angularVelocity", ToGlm(body.object->getAngularVelocity()));
    }
}

void PhysicsWorld::WriteBack() {
    for (auto& body : bodies_) {
        Rigidbody& rigidbody = *body->rigidbody;
        if (rigidbody.isKinematic()) continue;
        // A reference into the Bullet body, so the rotation set below corrects the simulation as
        // well.
        btTransform& pose = body->object->getWorldTransform();
        Transform& transform = rigidbody.transform();
        if (glm::all(rigidbody.freezeRotation())) {
            // Bullet's round trip through a matrix would nudge a frozen rotation; keep it exact.
            pose.setRotation(ToBullet(body->synced.rotation));
        } else {
            transform.SetRotation(ToGlm(pose.getRotation()));
        }
        transform.SetPosition(ToGlm(pose.getOrigin()));
        // Read back from the transform and not from Bullet, since the round trip through parent
        // transforms may round. Otherwise the next sync could take the difference for a move by
        // the game.
        body->synced = WorldPose(transform);
        rigidbody.velocity_ = ToGlm(body->object->getLinearVelocity());
        rigidbody.angularVelocity_ = ToGlm(body->object->getAngularVelocity());
    }
}

void PhysicsWorld::CollectTouches() {
    found_.clear();
    btCollisionDispatcher& dispatcher = bullet_->dispatcher;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        for (int j = 0; j < manifold.getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold.getContactPoint(j);
            // The distance is negative when shapes overlap: -0.002 counts as touching, 0.03 does
            // not.
            if (point.getDistance() > kTouchDistance) continue;
            const btCollisionObject* objectA = manifold.getBody0();
            const btCollisionObject* objectB = manifold.getBody1();
            Collider* a = ColliderAt(objectA, point.m_index0);
            Collider* b = ColliderAt(objectB, point.m_index1);
            if (!a || !b || a == b) continue;
            // Bullet's normal points from B towards A.
            ContactPoint contact{ToGlm((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f),
                                 ToGlm(point.m_normalWorldOnB)};
            // Serials 7 and 3 become a = 3 and b = 7 with the normal turned round, so it still
            // points from b to a. The midpoint is the same from either side.
            if (b->serial_ < a->serial_) {
                std::swap(a, b);
                std::swap(objectA, objectB);
                contact.normal = -contact.normal;
            }
            const Touch touch{{a->serial_, b->serial_}, a, b, BodyOf(objectA), BodyOf(objectB),
                              a->isTrigger() || b->isTrigger(), {}};
            // The running number breaks ties between points of one pair, because std::sort may
            // reorder equal elements.
            found_.push_back({touch, found_.size(), contact});
        }
    }
    std::sort(found_.begin(), found_.end(), [](const FoundPoint& x, const FoundPoint& y) {
        return std::tie(x.touch.key, x.order) < std::tie(y.touch.key, y.order);
    });

    touches_.clear();
    points_.clear();
    points_.reserve(found_.size());  // never moves while the touches' spans point into it
    for (const FoundPoint& found : found_) {
        // Sorting put equal keys next to each other, so one touch gathers a pair's points even
        // across manifolds. Keys (1,2), (1,2), (1,4) give two touches, with two points and one.
        if (touches_.empty() || touches_.back().key != found.touch.key) {
            touches_.push_back(found.touch);
            touches_.back().points = {points_.data() + points_.size(), 0};
        }
        Touch& touch = touches_.back();
        // A trigger's touch keeps an empty span.
        if (touch.trigger) continue;
        points_.push_back(found.point);
        // The point just stored directly follows the touch's earlier ones, so the span only grows
        // by one.
        touch.points = {touch.points.data(), touch.points.size() + 1};
    }
}

// The direction must have length 1, as Physics::Raycast ensures, or the distance below would be
// wrong.
std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance) {
    SyncScene();
    // The ray walks Bullet's bounding boxes first, and setting a transform does not move them.
    // Without this it could miss an object moved this frame.
    bullet_->world.updateAabbs();
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + direction * maxDistance);
    NearestSolid result(from, to);
    bullet_->world.rayTest(from, to, result);
    if (!result.hasHit()) return std::nullopt;
    Collider* collider = ColliderAt(result.m_collisionObject, result.child);
    if (!collider) return std::nullopt;
    // The fraction runs from 0 to 1 along the ray: 0.25 of a maximum of 1000 is a distance of 250.
    return RaycastHit{ToGlm(result.m_hitPointWorld), glm::normalize(ToGlm(result.m_hitNormalWorld)),
                      result.m_closestHitFraction * maxDistance, collider, BodyOf(result.m_collisionObject)};
}

}  // namespace engine
