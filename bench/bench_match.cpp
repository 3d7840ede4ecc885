// One frame of a headless match mid-fight, with every system the game runs (input, UI,
// animation, audio, the preference store on a file, physics), beside a bare Bullet world
// stepping the same bodies with the same solver settings at the same frame rate. The match
// also reports its throughput: game seconds simulated per wall second.
//
// The match is a training round whose person is driven through the keyboard by a fixed
// pattern of walks, jumps and attacks (GameSession.h), so fighters, physics, animation,
// tasks and the HUD all have work; beside it, an exhibition of two VeryHard computer
// fighters of the same characters on the same stage, which the same bare world floors.
#include "GameSession.h"

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WorldSettings.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace {

using bench::kFrame;
constexpr double kFixedStep = 0.02;

void BM_MatchFrame(benchmark::State& state) {
    bench::GameSession match("match");
    match.StartTraining();
    if (!match.ReachMidFight()) {
        state.SkipWithError("the opening never ended");
        return;
    }
    int roundsOver = 0;
    for (auto _ : state) {
        match.Frame();
        if (match.roundOver()) ++roundsOver;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["game_s_per_s"] = benchmark::Counter(frames * kFrame, benchmark::Counter::kIsRate);
    state.counters["frames_after_ko"] = roundsOver;
}
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One frame of an exhibition between two VeryHard computer fighters, mid-fight: the AIs and
// their combo scripts, the fighters, physics, animation, tasks, the HUD and the store. Frames
// run on through knock-outs, fades and the next rounds and matches, as an exhibition plays.
// `game_s_per_s` counts the game's own seconds (the match's time scale and its slow motions
// included), the exhibition's throughput.
void BM_ExhibitionFrame(benchmark::State& state) {
    bench::GameSession match("exhibition");
    match.StartExhibition();
    if (!match.ReachMidFight()) {
        state.SkipWithError("the opening never ended");
        return;
    }
    const double start = engine::Time::GameTime();
    for (auto _ : state) match.Frame();
    state.counters["game_s_per_s"] = benchmark::Counter(engine::Time::GameTime() - start, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ExhibitionFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The bodies of the match as Bullet sees them, in a world of our solver settings, stepped
// with nothing of the engine around it: no syncing with objects, no reports.
class BareWorld {
public:
    BareWorld() {
        engine::ApplyWorldSettings(world_);
        bench::GameSession match("bare");
        match.StartTraining();
        match.ReachMidFight();
        for (engine::Rigidbody* body : engine::FindAllComponents<engine::Rigidbody>()) AddBody(*body);
        for (engine::Collider* collider : engine::FindAllComponents<engine::Collider>())
            if (!collider->attachedRigidbody()) AddStatic(*collider);
    }
    ~BareWorld() {
        for (auto& object : objects_) world_.removeCollisionObject(object.get());
    }

    int objectCount() const { return world_.getNumCollisionObjects(); }
    void Step() { world_.stepSimulation(static_cast<btScalar>(kFixedStep), 1, static_cast<btScalar>(kFixedStep)); }

private:
    static btVector3 ToBullet(const glm::vec3& v) { return {v.x, v.y, v.z}; }
    static btTransform PoseOf(const engine::Transform& transform) {
        const glm::quat q = transform.rotation();
        return btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBullet(transform.position()));
    }

    btCollisionShape* ShapeOf(const engine::Collider& collider) {
        const glm::vec3 scale = glm::abs(collider.transform().lossyScale());
        std::unique_ptr<btCollisionShape> shape;
        if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&collider))
            shape = std::make_unique<btBoxShape>(ToBullet(box->size() * scale * 0.5f));
        else if (const auto* ball = dynamic_cast<const engine::SphereCollider*>(&collider))
            shape = std::make_unique<btSphereShape>(ball->radius() * glm::max(scale.x, glm::max(scale.y, scale.z)));
        else
            return nullptr;
        shapes_.push_back(std::move(shape));
        return shapes_.back().get();
    }

    // A body's solid colliders become one compound, placed relative to the body.
    void AddBody(engine::Rigidbody& body) {
        auto compound = std::make_unique<btCompoundShape>();
        const btTransform bodyPose = PoseOf(body.transform());
        for (engine::Collider* collider : body.gameObject().GetComponentsInChildren<engine::Collider>()) {
            if (!collider->isActiveAndEnabled() || collider->attachedRigidbody() != &body) continue;
            btCollisionShape* shape = ShapeOf(*collider);
            if (!shape) continue;
            btTransform pose = PoseOf(collider->transform());
            pose.setOrigin(pose(ToBullet(collider->centre())));
            if (collider->isTrigger()) AddObject(shape, pose, true, true);
            else compound->addChildShape(bodyPose.inverse() * pose, shape);
        }
        const float mass = body.isKinematic() ? 0.0f : body.mass();
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        if (mass > 0.0f) compound->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), inertia);
        info.m_startWorldTransform = bodyPose;
        auto rigid = std::make_unique<btRigidBody>(info);
        rigid->setActivationState(DISABLE_DEACTIVATION);
        const auto axes = [](const glm::bvec3& frozen) {
            return btVector3(frozen.x ? 0.0f : 1.0f, frozen.y ? 0.0f : 1.0f, frozen.z ? 0.0f : 1.0f);
        };
        rigid->setLinearFactor(axes(body.freezePosition()));
        rigid->setAngularFactor(axes(body.freezeRotation()));
        rigid->setLinearVelocity(ToBullet(body.velocity()));
        world_.addRigidBody(rigid.get());
        if (!body.useGravity()) rigid->setGravity(btVector3(0.0f, 0.0f, 0.0f));
        shapes_.push_back(std::move(compound));
        objects_.push_back(std::move(rigid));
    }

    void AddStatic(engine::Collider& collider) {
        if (btCollisionShape* shape = ShapeOf(collider)) {
            btTransform pose = PoseOf(collider.transform());
            pose.setOrigin(pose(ToBullet(collider.centre())));
            AddObject(shape, pose, collider.isTrigger(), false);
        }
    }

    void AddObject(btCollisionShape* shape, const btTransform& pose, bool trigger, bool kinematic) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape);
        object->setWorldTransform(pose);
        int flags = kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        object->setCollisionFlags(flags);
        world_.addCollisionObject(object.get());
        objects_.push_back(std::move(object));
    }

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
};

// Frames of 1/120 s take a 0.02 s step whenever the time they add up to covers one, as the
// engine's frame does, so the figure compares with one match frame.
void BM_BareBulletFrame(benchmark::State& state) {
    BareWorld world;
    double accumulated = 0.0;
    for (auto _ : state) {
        accumulated += kFrame;
        while (accumulated + 1e-9 >= kFixedStep) {
            accumulated -= kFixedStep;
            world.Step();
        }
    }
    state.counters["objects"] = world.objectCount();
}
BENCHMARK(BM_BareBulletFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
