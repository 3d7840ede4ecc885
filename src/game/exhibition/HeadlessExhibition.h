#pragma once

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/UISystem.h"
#include "game/exhibition/ExhibitionReferee.h"

#include <cstdint>
#include <memory>

namespace game {

// An exhibition without a window, sound or the player's profile: an engine of its own with
// every system a match uses, an in-memory store, the random source seeded, and the gameplay
// scene loaded. Frames are 1/120 s, as a windowed run at full speed; nothing sleeps. One at a
// time (the engine and the store are the process's current ones while it lives).
class HeadlessExhibition {
public:
    static constexpr double kFrame = 1.0 / 120.0;

    HeadlessExhibition(const ExhibitionSetup& setup, std::uint64_t seed);
    ~HeadlessExhibition();
    HeadlessExhibition(const HeadlessExhibition&) = delete;
    HeadlessExhibition& operator=(const HeadlessExhibition&) = delete;

    void Frame() { engine_.RunFrame(kFrame); }
    // Frames until the referee has seen the match decided (or given up).
    ExhibitionMatchRecord PlayMatch();

    ExhibitionReferee& referee() { return referee_; }
    engine::Engine& engine() { return engine_; }
    engine::PhysicsWorld& physics() { return physics_; }

private:
    ExhibitionSetup setup_;
    // Declared first, so the store and the systems outlive the engine that calls them.
    std::unique_ptr<engine::PreferenceStore> store_;
    engine::Input input_;
    engine::UISystem ui_;
    engine::Animation animation_;
    ExhibitionReferee referee_;
    engine::Engine engine_;
    engine::PhysicsWorld physics_{engine_};
};

// One whole match of `setup` from the seed, on a fresh engine.
ExhibitionMatchRecord PlayExhibitionMatch(const ExhibitionSetup& setup, std::uint64_t seed);

}  // namespace game
