/*
 * Steps particle systems by hand and checks how many particles they hold, whether they play and
 * where the particles are. A fixture gives each test its own engine with an empty scene, and
 * systems made through Make emit nothing until a test sets a rate or a burst. Most tests call
 * Simulate with fixed steps, which keeps the counts exact; the game clock test runs whole engine
 * frames instead. Settings go in before the first step, since that is when a burst at time zero
 * fires.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// GoogleTest builds a new fixture for each test, so the scene is loaded here before any test
// creates an object.
struct Particles : ::testing::Test {
    Engine engine;
    Particles() {
        engine.scenes().Register("Test", [](Scene&) {});
        engine.LoadSceneNow("Test");
    }

    // A system that keeps everything it emits for the length of the test.
    static ParticleSystem& Make(const char* name = "Effect", Transform* parent = nullptr) {
        // The rate is set to zero so that the counts come only from what a test asks for, and the
        // fixed lifetime of 100 seconds outlasts the runs that do not set their own.
        auto& system = GameObject::Create(name, parent)->AddComponent<ParticleSystem>();
        system.rateOverTime = 0.0f;
        system.startLifetime = {100.0f, 100.0f};
        return system;
    }

    // The small slack stops rounding in the summed time from adding a step: twenty steps of 0.05
    // may add up to just under 1. A length that is no multiple of the step runs on to the next
    // whole step.
    static void Advance(ParticleSystem& system, float seconds, float step = 0.05f) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += step) system.Simulate(step);
    }
};

}  // namespace

TEST_F(Particles, EmitsAtItsRateAndBurstsOnSchedule) {
    // Worked counts: 10 a second over a single one-second cycle gives 10 however long it runs on.
    // A half-second loop bursts at 0, 0.5, 1 and 1.5, so 4 x 3 = 12 by 1.6 seconds. A burst of 50
    // stops at the cap of 20.
    const struct {
        const char* name;
        float rate;
        std::vector<ParticleBurst> bursts;
        bool looping;
        float duration;
        int maxParticles;
        float runFor;
        int expected;
    } cases[] = {
        {"rate over one cycle", 10.0f, {}, false, 1.0f, 500, 3.0f, 10},
        {"first burst only", 0.0f, {{0.0f, 5}, {0.5f, 7}}, false, 1.0f, 500, 0.25f, 5},
        {"both bursts", 0.0f, {{0.0f, 5}, {0.5f, 7}}, false, 1.0f, 500, 0.75f, 12},
        {"bursts again each loop", 0.0f, {{0.0f, 3}}, true, 0.5f, 500, 1.6f, 12},
        {"capped", 0.0f, {{0.0f, 50}}, false, 1.0f, 20, 0.1f, 20},
    };
    for (const auto& c : cases) {
        ParticleSystem& system = Make(c.name);
        system.rateOverTime = c.rate;
        system.bursts = c.bursts;
        system.looping = c.looping;
        system.duration = c.duration;
        system.maxParticles = c.maxParticles;
        // False leaves child systems out of the call; the default reaches them too.
        system.Play(false);
        Advance(system, c.runFor);
        EXPECT_EQ(system.particleCount(), c.expected) << c.name;
    }
}

TEST_F(Particles, PlaysUntilItsLastParticleDiesOrItIsStopped) {
    ParticleSystem& system = Make();
    system.duration = 1.0f;
    system.bursts = {{0.0f, 4}};
    system.startLifetime = {0.5f, 0.5f};
    system.Play();
    EXPECT_TRUE(system.IsPlaying());
    // The burst is dead by about 0.5 seconds, but the cycle lasts 1 second, and the system counts
    // as playing until both are over.
    Advance(system, 1.2f);
    EXPECT_FALSE(system.IsPlaying()) << "cycle over and every particle gone";
    EXPECT_EQ(system.particleCount(), 0);

    system.looping = true;
    system.Play();
    Advance(system, 0.2f);
    // Stop ends emission only. The burst is about 0.2 seconds old here and lives 0.5, so the 0.6
    // seconds run afterwards see it out.
    system.Stop();
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_GT(system.particleCount(), 0) << "particles in flight live on";
    Advance(system, 0.6f);
    EXPECT_EQ(system.particleCount(), 0);
}

TEST_F(Particles, PlayAndStopReachChildSystems) {
    ParticleSystem& parent = Make("Effect");
    ParticleSystem& child = Make("Spark", &parent.transform());
    ParticleSystem& grandchild = Make("Smoke", &child.transform());
    // Systems start playing once enabled, so each is stopped on its own first. Otherwise the
    // checks after Play would pass even if it never reached the children.
    for (ParticleSystem* system : {&parent, &child, &grandchild}) system->Stop(false);

    child.gameObject().SetActive(false);  // asleep children still take the order
    parent.Play();
    EXPECT_TRUE(child.IsPlaying(false));
    EXPECT_TRUE(grandchild.IsPlaying(false));
    parent.Stop(false);
    EXPECT_FALSE(parent.IsPlaying(false));
    // Without an argument IsPlaying asks the whole subtree, so it stays true here although the
    // parent itself has stopped.
    EXPECT_TRUE(parent.IsPlaying()) << "a child still plays";
    parent.Stop();
    EXPECT_FALSE(parent.IsPlaying());
    EXPECT_FALSE(grandchild.IsPlaying(false));
}

TEST_F(Particles, ActivationRestartsAndHidingClears) {
    ParticleSystem& system = Make();
    system.bursts = {{0.0f, 6}};
    EXPECT_TRUE(system.IsPlaying()) << "plays once enabled";
    Advance(system, 0.1f);
    EXPECT_EQ(system.particleCount(), 6);
    // Unlike Stop, switching the object off drops the live particles at once.
    system.gameObject().SetActive(false);
    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_FALSE(system.IsPlaying());
    system.gameObject().SetActive(true);
    EXPECT_TRUE(system.IsPlaying());
    Advance(system, 0.1f);
    // Six and not twelve: the old particles are gone and the burst schedule has started over.
    EXPECT_EQ(system.particleCount(), 6);
}

TEST_F(Particles, RunsOnGameTime) {
    ParticleSystem& system = Make();
    system.rateOverTime = 100.0f;
    // The time scale is static and not part of this engine, so it is put back to 1 before the
    // second half.
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 10; ++i) engine.RunFrame(0.02);
    EXPECT_EQ(system.particleCount(), 0) << "a stopped clock stops the effect";
    Time::SetTimeScale(1.0f);
    for (int i = 0; i < 10; ++i) engine.RunFrame(0.02);
    // Ten frames of 0.02 seconds are 0.2 seconds, or 20 particles at 100 a second. The slack of 2
    // allows for how emission falls on frame edges.
    EXPECT_NEAR(system.particleCount(), 20, 2);
}

TEST_F(Particles, SameSeedSameEffect) {
    auto positions = [](ParticleSystem& system) {
        system.seed = 42;
        system.OnCreate();  // takes the seed
        system.shape = EmitterShape::Cone;
        system.startSpeed = {1.0f, 5.0f};
        system.bursts = {{0.0f, 20}};
        system.Play(false);
        system.Simulate(0.1f);
        std::vector<glm::vec3> result;
        for (const Particle& p : system.particles()) result.push_back(p.position);
        return result;
    };
    // The positions are compared exactly, so both systems must draw the same random numbers in the
    // same order. A new random draw in one path only would show up here.
    EXPECT_EQ(positions(Make("A")), positions(Make("B")));
}

TEST_F(Particles, LocalParticlesFollowTheirObjectAndWorldOnesStay) {
    for (SimulationSpace space : {SimulationSpace::Local, SimulationSpace::World}) {
        ParticleSystem& system = Make();
        system.space = space;
        // No speed and no radius put the particle at the emitter's origin, so its x afterwards
        // shows nothing but the move.
        system.startSpeed = {0.0f, 0.0f};
        system.radius = 0.0f;
        system.bursts = {{0.0f, 1}};
        system.Play(false);
        system.Simulate(0.01f);
        system.transform().SetLocalPosition({5.0f, 0.0f, 0.0f});
        // Stored positions are in the system's simulation space and need this matrix before they
        // can be compared in the world.
        const glm::vec3 world = glm::vec3(system.SimulationToWorld() * glm::vec4(system.particles()[0].position, 1.0f));
        EXPECT_NEAR(world.x, space == SimulationSpace::Local ? 5.0f : 0.0f, 1e-4f);
    }
}

TEST_F(Particles, GravityPullsDownWhicheverWayTheSystemFaces) {
    ParticleSystem& system = Make();
    system.startSpeed = {0.0f, 0.0f};
    system.radius = 0.0f;
    system.gravity = 1.0f;
    system.bursts = {{0.0f, 1}};
    // Tilts the system's own axes away from the world's. Gravity taken along the local y axis
    // would then show up as movement in z.
    system.transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    system.Play(false);
    // The fall after one second is half of 9.81, about 4.9. Simple Euler steps of 0.01 miss that
    // by about 0.05, inside the tolerance of 0.1, while the default step of 0.05 would miss it by
    // about 0.25.
    Advance(system, 1.0f, 0.01f);
    const glm::vec3 fall = glm::vec3(system.SimulationToWorld() * glm::vec4(system.particles()[0].position, 1.0f));
    EXPECT_NEAR(fall.y, -0.5f * 9.81f, 0.1f);
    EXPECT_NEAR(fall.x, 0.0f, 1e-3f);
    EXPECT_NEAR(fall.z, 0.0f, 1e-3f);
}

// Where nothing draws, particles keep only their lives; the game must still see the same
// playing state and counts at every step, with lifetimes drawn at random, a full system, a
// stop and a clear along the way, and a slowed clock.
TEST_F(Particles, UndrawnSystemsPlayAndCountAsDrawnOnesDo) {
    // Both systems get the same seed and settings, so their random lifetimes match and any
    // difference in count comes from the undrawn path.
    const auto setUp = [](ParticleSystem& system, std::uint64_t seed) {
        system.seed = seed;
        system.OnCreate();
        system.duration = 0.6f;
        system.rateOverTime = 40.0f;
        system.bursts = {{0.0f, 5}, {0.3f, 8}};
        system.startLifetime = {0.2f, 1.5f};
        system.shape = EmitterShape::Sphere;
        system.space = SimulationSpace::World;
        // One cycle asks for 40 x 0.6 + 13 = 37 particles, well over this cap, so the run also
        // covers emission into a full system.
        system.maxParticles = 25;
        system.Play(false);
    };
    ParticleSystem& drawn = Make("Drawn");
    ParticleSystem& undrawn = Make("Undrawn");
    setUp(drawn, 7);
    setUp(undrawn, 7);
    bool filled = false;
    for (int step = 0; step < 500; ++step) {
        if (step == 120) {
            drawn.looping = undrawn.looping = true;
            drawn.Play(false);
            undrawn.Play(false);
        }
        if (step == 200) {
            drawn.Stop(false);
            undrawn.Stop(false);
        }
        // Looping ends here, so the cycle of 0.6 seconds and the longest life of 1.5 are over
        // within 2.1 seconds. The 250 steps left come to about 2.4, enough for the last check on
        // IsPlaying.
        if (step == 250) {
            drawn.Play(false);
            undrawn.Play(false);
            drawn.looping = undrawn.looping = false;
        }
        if (step == 260) {
            drawn.Clear(false);
            undrawn.Clear(false);
        }
        const float delta = step % 3 == 0 ? 0.004f : 0.0125f;
        drawn.Simulate(delta);
        // False says that nothing draws this system; the time step is the same as for the drawn
        // one.
        undrawn.Simulate(delta, false);
        ASSERT_EQ(undrawn.particleCount(), drawn.particleCount()) << "step " << step;
        ASSERT_EQ(undrawn.IsPlaying(false), drawn.IsPlaying(false)) << "step " << step;
        filled = filled || drawn.particleCount() == 25;
    }
    EXPECT_TRUE(filled) << "the cap was reached";
    EXPECT_FALSE(drawn.IsPlaying(false)) << "the last cycle ended and its particles died";
    EXPECT_TRUE(undrawn.particles().empty()) << "nothing kept to draw";
}
