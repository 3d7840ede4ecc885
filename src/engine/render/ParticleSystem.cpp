/*
 * Emits, moves and retires the particles of one effect. Play starts the emission cycle; each frame
 * Simulate advances the clock, moves and removes old particles, then emits those owed for the
 * elapsed span through EmitBetween, Emit and EmitOne. When nothing is drawn, a particle is kept
 * only as its moment of death in a heap, so the effect lasts as long without the cost of moving
 * particles. Random draws happen in the same sequence either way, which keeps lifetimes equal in
 * both modes.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace engine {
namespace {

// Multiplied by a system's gravity factor: 0.5 pulls at 4.905, 0 not at all and a negative factor
// upwards.
constexpr float kWorldGravity = 9.81f;

// Systems without their own seed take consecutive ones, so a run builds the same effects.
std::uint64_t NextSharedSeed() {
    // The seed a system gets depends on how many systems without their own seed were created
    // before it, so the order of creation matters.
    static std::uint64_t next = 0x9A27u;
    return next++;
}

float Draw(Random& random, const FloatRange& range) { return random.Range(range.min, range.max); }

// Evenly spread over the sphere: equal steps in z cut bands of equal area, so z and the turn
// around the axis can be drawn independently. For z = 0.6 the ring's radius is 0.8.
glm::vec3 RandomUnitVector(Random& random) {
    const float z = random.Range(-1.0f, 1.0f);
    const float phi = random.Range(0.0f, glm::two_pi<float>());
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

// The soonest death first: a min-heap of moments.
constexpr std::greater<double> kSoonestFirst;

}  // namespace

// A seed of 0 means none was chosen. Seeding happens here and not in Play, so a replay continues
// the random sequence and does not repeat the first run.
void ParticleSystem::OnCreate() { random_.Seed(seed != 0 ? seed : NextSharedSeed()); }

void ParticleSystem::OnEnable() {
    if (playOnEnable) Play(false);
}

// An effect whose object is hidden vanishes with it.
void ParticleSystem::OnDisable() {
    playing_ = false;
    emitting_ = false;
    particles_.clear();
    undrawnDeaths_.clear();
}

// A headless engine draws nothing, so it takes the cheaper path that tracks only deaths.
void ParticleSystem::OnFrame() { Simulate(Time::Delta(), !Engine::Current().headless()); }

template <class Action>
void ParticleSystem::ForSelfAndChildren(bool withChildren, Action action) {
    if (!withChildren) {
        action(*this);
        return;
    }
    for (ParticleSystem* system : gameObject().GetComponentsInChildren<ParticleSystem>(true)) action(*system);
}

// Restarts the cycle without removing particles still in flight. A start delay is held as negative
// time: a delay of 0.5 starts time_ at -0.5, and nothing is emitted until it passes 0. The
// emission debt is dropped so no fraction carries over from the last run.
void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& system) {
        system.playing_ = true;
        system.emitting_ = true;
        system.time_ = -system.startDelay;
        system.emitDebt_ = 0.0f;
    });
}

// Ends emission only; particles already in flight live out their time, and Clear is what removes
// them. IsPlaying turns false at once.
void ParticleSystem::Stop(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& system) {
        system.playing_ = false;
        system.emitting_ = false;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& system) {
        system.particles_.clear();
        system.undrawnDeaths_.clear();
    });
}

bool ParticleSystem::IsPlaying(bool withChildren) const {
    if (!withChildren) return playing_;
    for (const ParticleSystem* system : gameObject().GetComponentsInChildren<ParticleSystem>(true))
        if (system->playing_) return true;
    return false;
}

// World-space particles were already placed in the world by EmitOne, so they need no further
// transform. Local ones are stored relative to the object and follow it as it moves.
glm::mat4 ParticleSystem::SimulationToWorld() const {
    return space == SimulationSpace::Local ? transform().localToWorld() : glm::mat4(1.0f);
}

void ParticleSystem::Simulate(float delta, bool drawn) {
    if (delta <= 0.0f) return;
    // Most systems wait for their next Play with nothing in flight.
    if (!emitting_ && particleCount() == 0) {
        // Covers a system emptied by Clear after its emission had ended, where playing_ would
        // still be set.
        playing_ = false;
        return;
    }

    clock_ += delta;
    // Moving comes before emitting, so a new particle is first seen where it was born, with age 0.
    Move(delta);
    while (!undrawnDeaths_.empty() && undrawnDeaths_.front() <= clock_) {
        std::pop_heap(undrawnDeaths_.begin(), undrawnDeaths_.end(), kSoonestFirst);
        undrawnDeaths_.pop_back();
    }
    if (emitting_) {
        const float before = time_;
        time_ += delta;
        // Clipped to the cycle at both ends. Going from -0.1 to 0.2 emits for 0 to 0.2, leaving
        // out the rest of the delay.
        EmitBetween(std::max(before, 0.0f), std::min(time_, duration), drawn);
        if (time_ >= duration) {
            if (looping && duration > 0.0f) {
                // The time past the end belongs to the next cycle: with duration 2 and time_ at
                // 2.3, the call above emits up to 2 and this one from 0 to 0.3. The duration check
                // keeps fmod from dividing by zero.
                time_ = std::fmod(time_, duration);
                EmitBetween(0.0f, time_, drawn);
            } else {
                emitting_ = false;
            }
        }
    }
    // An effect that ends by itself counts as playing until its last particle is gone.
    if (playing_ && !emitting_ && particleCount() == 0) playing_ = false;
}

void ParticleSystem::Move(float delta) {
    if (particles_.empty()) return;
    // Gravity pulls down in the world, whichever way a local system is turned.
    glm::vec3 pull{0.0f, -kWorldGravity * gravity, 0.0f};
    // Local velocities are turned by the object's matrix when drawn, so the world pull is put
    // through the inverse first and comes out pointing straight down.
    if (space == SimulationSpace::Local && gravity != 0.0f)
        pull = glm::inverse(glm::mat3(transform().localToWorld())) * pull;
    // Drag 2 over 0.1 seconds keeps 0.8 of the speed. The floor of 0 stops a long frame from
    // reversing the motion.
    const float keep = std::max(0.0f, 1.0f - drag * delta);
    // One that dies takes the last one's place.
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& particle = particles_[i];
        if (particle.diesAt <= clock_) {
            particle = particles_.back();
            particles_.pop_back();
            // The index stays put, because the particle just moved into this slot has not been
            // checked yet.
            continue;
        }
        particle.age += delta;
        particle.velocity = (particle.velocity + pull * delta) * keep;
        particle.position += particle.velocity * delta;
        particle.rotation += particle.angularVelocity * delta;
        ++i;
    }
}

// Emission owed for the span [from, to) of the cycle: the steady rate and the bursts due.
void ParticleSystem::EmitBetween(float from, float to, bool drawn) {
    if (to <= from) return;
    // Whole particles are emitted and the fraction is carried over. At a rate of 10 and frames of
    // 0.016 seconds the debt grows by 0.16, so the seventh frame reaches 1.12, emits one and keeps
    // 0.12.
    emitDebt_ += rateOverTime * (to - from);
    const int due = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(due);
    Emit(due, drawn);
    // The span includes its start and excludes its end, so a burst on the border of two frames
    // fires once. A burst timed at or after duration never falls due.
    for (const ParticleBurst& burst : bursts)
        if (burst.time >= from && burst.time < to) Emit(burst.count, drawn);
}

// Particles beyond maxParticles are dropped, not postponed: the debt for them has already been
// paid off.
void ParticleSystem::Emit(int count, bool drawn) {
    const int room = std::max(0, maxParticles - particleCount());
    count = std::min(count, room);
    for (int i = 0; i < count; ++i) EmitOne(drawn);
}

// Gives a unit direction in the emitter's own space, whose axis is +z.
glm::vec3 ParticleSystem::StartDirection(const glm::vec3& position) {
    switch (shape) {
    case EmitterShape::Cone: {
        // Drawing z evenly between the cosine and 1 spreads directions evenly over the cap. An
        // angle of 60 gives z from 0.5 to 1; an angle of 0 gives straight ahead.
        const float cosine = std::cos(glm::radians(std::clamp(angle, 0.0f, 180.0f)));
        const float z = random_.Range(cosine, 1.0f);
        const float phi = random_.Range(0.0f, glm::two_pi<float>());
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        return {r * std::cos(phi), r * std::sin(phi), z};
    }
    case EmitterShape::Sphere:
    case EmitterShape::Circle: {
        const float length = glm::length(position);
        // Outwards from the centre. A position almost at the centre, as with radius 0, has no
        // usable direction, so a random one is drawn.
        return length > 1e-5f ? position / length : RandomUnitVector(random_);
    }
    case EmitterShape::Hemisphere: {
        const float length = glm::length(position);
        glm::vec3 direction = length > 1e-5f ? position / length : RandomUnitVector(random_);
        direction.z = std::abs(direction.z);
        return direction;
    }
    case EmitterShape::Box: return {0.0f, 0.0f, 1.0f};
    }
    return {0.0f, 0.0f, 1.0f};
}

// Every draw is made whether or not the particle will be drawn, so its lifetime, and every
// later particle's, is the same in both.
void ParticleSystem::EmitOne(bool drawn) {
    glm::vec3 position{0.0f};
    switch (shape) {
    case EmitterShape::Cone: {
        // The square root spreads points evenly over the disc, since area grows with the square of
        // the radius: a draw of 0.25 lands at half the radius. The cube root below does the same
        // for volume, where 0.125 lands at half.
        const float r = radius * std::sqrt(random_.Value());
        const float phi = random_.Range(0.0f, glm::two_pi<float>());
        position = {r * std::cos(phi), r * std::sin(phi), 0.0f};
        break;
    }
    case EmitterShape::Sphere:
    case EmitterShape::Hemisphere:
        position = RandomUnitVector(random_) * radius * std::cbrt(random_.Value());
        if (shape == EmitterShape::Hemisphere) position.z = std::abs(position.z);
        break;
    case EmitterShape::Circle: {
        const float phi = random_.Range(0.0f, glm::two_pi<float>());
        position = {radius * std::cos(phi), radius * std::sin(phi), 0.0f};
        break;
    }
    case EmitterShape::Box:
        position = glm::vec3(random_.Range(-0.5f, 0.5f), random_.Range(-0.5f, 0.5f), random_.Range(-0.5f, 0.5f)) *
                   boxSize;
        break;
    }
    Particle particle;
    glm::vec3 velocity = StartDirection(position) * Draw(random_, startSpeed);
    // Converted only after the direction is chosen, because StartDirection reads the position
    // relative to the emitter. Without drawing, only the lifetime matters and the transform is
    // skipped.
    if (drawn && space == SimulationSpace::World) {
        const glm::mat4 toWorld = transform().localToWorld();
        position = glm::vec3(toWorld * glm::vec4(position, 1.0f));
        velocity = glm::mat3(toWorld) * velocity;
    }
    particle.position = position;
    particle.velocity = velocity;
    // One draw mixes all four channels together, so the result lies on the line between the two
    // colours.
    particle.startColour = glm::mix(startColour.a, startColour.b, random_.Value());
    particle.startSize = Draw(random_, startSize);
    particle.rotation = glm::radians(Draw(random_, startRotation));
    particle.angularVelocity = glm::radians(Draw(random_, angularVelocity));
    // The floor keeps the lifetime above zero even when the range allows 0 or less.
    particle.lifetime = std::max(Draw(random_, startLifetime), 1e-3f);
    particle.diesAt = clock_ + particle.lifetime;
    if (drawn) {
        particles_.push_back(particle);
    } else {
        undrawnDeaths_.push_back(particle.diesAt);
        // Uses the same comparison as the pop in Simulate, which relies on the soonest death being
        // at the front.
        std::push_heap(undrawnDeaths_.begin(), undrawnDeaths_.end(), kSoonestFirst);
    }
}

}  // namespace engine
