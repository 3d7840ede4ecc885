#pragma once

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/render/Gradient.h"

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace engine {

// A value drawn at random between two bounds (both included) for each particle.
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;
};

struct ColourRange {
    glm::vec4 a{1.0f};
    glm::vec4 b{1.0f};
};

// `count` particles at once, `time` seconds into each cycle.
struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
};

// Where particles start and which way they fly, in the system's own space (+z forward).
enum class EmitterShape {
    Cone,        // from a disc of `radius`, within `angle` degrees of +z
    Sphere,      // from inside a ball of `radius`, outward
    Hemisphere,  // the +z half of Sphere
    Circle,      // from a ring of `radius` in the xy plane, outward along the ring
    Box,         // from inside `boxSize`, along +z
};

// Local: particles move with the system's object. World: once born they stay in the world.
enum class SimulationSpace { Local, World };
enum class ParticleBlend { Additive, Alpha };
// Billboards face the camera; stretched ones are drawn long along their velocity (sparks).
enum class ParticleRenderMode { Billboard, Stretched };

struct Particle {
    glm::vec3 position{0.0f};  // in simulation space
    glm::vec3 velocity{0.0f};
    glm::vec4 startColour{1.0f};
    float startSize = 1.0f;
    float rotation = 0.0f;         // radians
    float angularVelocity = 0.0f;  // radians a second
    float age = 0.0f;
    float lifetime = 1.0f;
    double diesAt = 0.0;  // on its system's clock

    float lifeFraction() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
};

// Emits, moves and ages particles on game time (so a hit pause slows them too). It runs
// in headless runs as well, so the game sees the same playing state, particle counts and
// durations with or without a window: a particle dies once the system's clock (the game time
// it has simulated) reaches its birth plus its lifetime. In a headless run, which draws
// nothing, particles keep only that moment: they are born from the same random draws and die
// at the same moments, but nothing moves them. Child objects' systems are systems in their own right; Play,
// Stop and Clear reach them unless asked not to.
class ParticleSystem : public Component {
public:
    // Timing.
    float duration = 1.0f;     // one emission cycle, seconds
    bool looping = false;
    bool playOnEnable = true;  // starts afresh whenever its object becomes active
    float startDelay = 0.0f;

    // Each particle at birth.
    FloatRange startLifetime{1.0f, 1.0f};
    FloatRange startSpeed{3.0f, 3.0f};
    FloatRange startSize{0.3f, 0.3f};
    FloatRange startRotation{0.0f, 0.0f};    // degrees
    FloatRange angularVelocity{0.0f, 0.0f};  // degrees a second
    ColourRange startColour;                 // display colour, mixed at random between a and b

    // Motion.
    float gravity = 0.0f;  // multiple of the world's gravity (9.81 down)
    float drag = 0.0f;     // share of speed lost a second
    SimulationSpace space = SimulationSpace::Local;

    // Emission.
    float rateOverTime = 10.0f;  // particles a second while emitting
    std::vector<ParticleBurst> bursts;
    int maxParticles = 500;
    EmitterShape shape = EmitterShape::Cone;
    float radius = 0.1f;
    float angle = 25.0f;
    glm::vec3 boxSize{1.0f};

    // Over each particle's life (0 at birth, 1 at death); empty keeps the start value.
    Gradient<float> sizeOverLife;
    Gradient<glm::vec4> colourOverLife;  // multiplies the start colour

    // Drawing.
    ParticleBlend blend = ParticleBlend::Additive;
    ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
    float lengthScale = 0.08f;  // stretched: seconds of velocity the streak is long
    float brightness = 1.0f;    // above 1 makes the colour glow through bloom

    std::uint64_t seed = 0;  // 0 takes the next of a shared sequence, so runs repeat

    void Play(bool withChildren = true);
    // Stops emitting; particles in flight live out their lives.
    void Stop(bool withChildren = true);
    // Removes every particle in flight.
    void Clear(bool withChildren = true);
    // From Play until Stop, or until a non-looping system has emitted its cycle and its
    // last particle has died.
    bool IsPlaying(bool withChildren = true) const;
    bool isEmitting() const { return emitting_; }
    float time() const { return time_; }
    int particleCount() const { return static_cast<int>(particles_.size() + undrawnDeaths_.size()); }
    // The particles to draw: none of those born while nothing was drawn.
    const std::vector<Particle>& particles() const { return particles_; }

    // Advances by `delta` seconds; the frame step calls it with the game delta, drawn unless
    // the run is headless.
    void Simulate(float delta, bool drawn = true);
    // From simulation space to the world: the object's transform for local systems.
    glm::mat4 SimulationToWorld() const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    template <class Action>
    void ForSelfAndChildren(bool withChildren, Action action);
    void Move(float delta);
    void EmitBetween(float from, float to, bool drawn);
    void Emit(int count, bool drawn);
    void EmitOne(bool drawn);
    glm::vec3 StartDirection(const glm::vec3& position);

    Random random_;
    std::vector<Particle> particles_;  // born while drawn
    // When each particle born while nothing was drawn dies, soonest first (a heap).
    std::vector<double> undrawnDeaths_;
    double clock_ = 0.0;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0.0f;
    float emitDebt_ = 0.0f;
};

}  // namespace engine
