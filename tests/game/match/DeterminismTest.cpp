/*
 * Plays one scripted training round several times in a single process and compares the hash logs
 * the rounds leave behind. PlayRound builds an engine, runs it for kFrames frames and returns the
 * log as text; Compare turns two such texts into the first difference, or nothing. One test
 * expects equal runs to match, the other expects a small change to be found and named. The current
 * preference store, the screen size and the shared random generator belong to the whole process,
 * so a round sets them again before its scene loads, and rounds must run one after another.
 */
#include "engine/anim/Animation.h"
#include "engine/automation/StateHashLog.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Screen.h"
#include "engine/ui/UISystem.h"
#include "game/fighter/Player.h"
#include "game/match/GameManager.h"
#include "game/match/MatchStateHash.h"
#include "game/scenes/GameScenes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>

namespace {

// The first test searches the log for the text "frame 700 ", so the two have to change together.
constexpr int kFrames = 700;
// Has to stay below kFrames, because a nudge after frame 400 first shows in the hashes of frame
// 401.
constexpr int kNudgeAfter = 400;  // well after the opening, while the person walks

// One training round on an engine of its own, keys pressed at set frames, a fingerprint
// written at every frame. `nudge` runs once between frames kNudgeAfter and kNudgeAfter + 1.
std::string PlayRound(std::uint64_t seed, const std::function<void(game::GameManager&)>& nudge = {}) {
    // A new in-memory store for each round keeps preferences written by one round out of the next.
    std::unique_ptr<engine::PreferenceStore> store = engine::PreferenceStore::InMemory();
    engine::PreferenceStore::SetCurrent(store.get());
    store->SetString("TypeGame", "Training");
    store->SetInt("IDEnemyTraining", 2);
    engine::Screen::SetSize({1920, 1080});
    engine::Input input;
    input.SetWindowSize(1920, 1080);
    engine::UISystem ui;
    engine::Animation animation;
    std::ostringstream log;
    {
        // The inner scope destroys the engine while the store, input, UI and animation it was
        // given by reference still exist.
        engine::Engine engine;
        engine::PhysicsWorld physics(engine);
        // The casts give the braced list one element type; pointers to four different classes
        // would not deduce.
        for (engine::EngineSystem* system : {static_cast<engine::EngineSystem*>(&input), static_cast<engine::EngineSystem*>(&ui),
                                             static_cast<engine::EngineSystem*>(&animation),
                                             static_cast<engine::EngineSystem*>(store.get())})
            engine.AddSystem(*system);
        engine::StateHashLog hashes(log, {engine::AddTimeAndRandom, [&physics](engine::StateHash& hash) { physics.AddToHash(hash); },
                                          game::AddMatchState});
        engine.AddSystem(hashes);
        // Seeded before the scene loads, so draws made while loading follow the seed too.
        engine::Random::Shared().Seed(seed);
        game::RegisterScenes(engine.scenes());
        engine.LoadSceneNow("Gameplay");
        for (int frame = 1; frame <= kFrames; ++frame) {
            // Keys change before RunFrame, so D is held for frames 300 to 499, W for 380 to 389
            // within that, and A for 520 to 599.
            if (frame == 300) input.SimulateKeyDown(engine::Key::D);
            if (frame == 380) input.SimulateKeyDown(engine::Key::W);
            if (frame == 390) input.SimulateKeyUp(engine::Key::W);
            if (frame == 500) input.SimulateKeyUp(engine::Key::D);
            if (frame == 520) input.SimulateKeyDown(engine::Key::A);
            if (frame == 600) input.SimulateKeyUp(engine::Key::A);
            // A fixed step, not the wall clock, keeps frame lengths equal between runs; 700 of
            // them make about 5.8 s.
            engine.RunFrame(1.0 / 120.0);
            // Runs after the frame's hashes are written. The default nudge is an empty function,
            // which tests false and is skipped.
            if (frame == kNudgeAfter && nudge) nudge(*game::GameManager::Instance);
        }
        // Called while the physics world and hash log are alive, since both are destroyed before
        // the engine.
        engine.Shutdown();
    }
    // The store dies on return, so the global pointer to it is cleared first.
    engine::PreferenceStore::SetCurrent(nullptr);
    return log.str();
}

std::optional<engine::HashDifference> Compare(const std::string& first, const std::string& second) {
    std::istringstream a(first);
    std::istringstream b(second);
    return engine::FirstDifference(a, b);
}

}  // namespace

TEST(Determinism, TheSameSeedAndInputsGiveTheSameHashesEveryRun) {
    const std::string first = PlayRound(11);
    const std::string second = PlayRound(11);
    const std::optional<engine::HashDifference> difference = Compare(first, second);
    // The message is evaluated only on failure, so the empty optional is not dereferenced when the
    // runs match.
    EXPECT_FALSE(difference) << difference->Describe();
    // Two rounds that stopped early or stood idle would match as well, so the log must reach the
    // last frame and show a walk.
    EXPECT_NE(first.find("frame 700 "), std::string::npos);
    EXPECT_NE(first.find("+ player.animator.state\tMoveForward"), std::string::npos) << "the person walked";
}

// Each change to one part of the simulation is caught in the frame after it, and named.
TEST(Determinism, ADifferenceIsNamedByItsFirstFrameAndField) {
    const std::string untouched = PlayRound(11);
    struct Case {
        const char* name;
        std::function<void(game::GameManager&)> nudge;
        std::string field;  // the field named, or the start of its name
    };
    const Case cases[] = {
        {"the opponent's hp", [](game::GameManager& match) { match.enemy->hp -= 1; }, "enemy.hp"},
        {"one more random draw", [](game::GameManager&) { engine::Random::Shared().NextU32(); }, "random.state"},
        {"the opponent's gauge", [](game::GameManager& match) { match.enemy->energyFlyFast += 0.5f; }, "enemy.energyFlyFast"},
        {"the person's body pushed", [](game::GameManager& match) {
             match.player->rig->SetVelocity(match.player->rig->velocity() + glm::vec3(0.0f, 0.0f, 0.001f));
         }, "body "},
        {"the round's own state", [](game::GameManager& match) { match.timeEndGame += 1.0f; }, "match.timeEndGame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<engine::HashDifference> difference = Compare(untouched, PlayRound(11, c.nudge));
        ASSERT_TRUE(difference);
        EXPECT_EQ(difference->frame, kNudgeAfter + 1u) << difference->Describe();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: 0 on a match, npos otherwise.
        EXPECT_EQ(difference->field.rfind(c.field, 0), 0u) << difference->Describe();
        EXPECT_NE(difference->first, difference->second);
    }
    const std::optional<engine::HashDifference> otherSeed = Compare(untouched, PlayRound(12));
    ASSERT_TRUE(otherSeed);
    // The generator's state is itself hashed, so another seed shows at once, without waiting for a
    // draw to change the match.
    EXPECT_EQ(otherSeed->frame, 1u);
    EXPECT_EQ(otherSeed->field, "random.state");
}
