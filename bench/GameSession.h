#pragma once

// The game as the app runs it, for the benchmarks: every system in the app's order, the
// preference store on a file of its own, the game's scenes, a seeded random source and
// frames of 1/120 s. A training round's person can be driven by a fixed pattern of keys; an
// exhibition's two fighters are driven by their AIs.

#include "app/EngineServices.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Screen.h"
#include "game/exhibition/Exhibition.h"
#include "game/match/GameManager.h"
#include "game/scenes/GameScenes.h"

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace bench {

inline constexpr double kFrame = 1.0 / 120.0;

// Keys a person holds over one cycle of walks, attacks, a jump and a charge, pressed frame
// by frame as a keyboard would.
class ScriptedPerson {
public:
    void Drive(engine::Input& input) {
        if (left_ == 0) {
            for (engine::Key key : Pattern()[step_].held) input.SimulateKeyUp(key);
            step_ = (step_ + 1) % Pattern().size();
            left_ = Pattern()[step_].frames;
            for (engine::Key key : Pattern()[step_].held) input.SimulateKeyDown(key);
        }
        --left_;
    }

private:
    struct Step {
        int frames;
        std::vector<engine::Key> held;
    };
    static const std::vector<Step>& Pattern() {
        using engine::Key;
        static const std::vector<Step> pattern = {
            {70, {Key::D}}, {10, {Key::H}},     {20, {}}, {10, {Key::H}}, {20, {}}, {10, {Key::J}},
            {30, {}},       {10, {Key::Space}}, {40, {}}, {50, {Key::A}}, {10, {Key::H}}, {40, {}},
            {10, {Key::E}}, {30, {}},
        };
        return pattern;
    }

    std::size_t step_ = 0;
    int left_ = 0;
};

// A folder of this process's own, so two benchmark programs running at once never remove
// each other's profile.
inline std::string TemporaryProfile(const std::string& name) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("strikeline-bench-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return (folder / "profile.sqlite").string();
}

class GameSession {
public:
    explicit GameSession(const std::string& name, glm::ivec2 screen = {1280, 720})
        : store_(engine::PreferenceStore::Open(TemporaryProfile(name))) {
        engine::Log::SetQuiet(true);
        engine::PreferenceStore::SetCurrent(store_.get());
        engine::Screen::SetSize(screen);
        services_.input.SetWindowSize(screen.x, screen.y);
        game::RegisterScenes(engine_.scenes());
        physics_ = std::make_unique<engine::PhysicsWorld>(engine_);
        services_.store = store_.get();
        services_.physics = physics_.get();
        services_.Install(engine_);
        engine_.SetHeadless(true);
        engine::Random::Shared().Seed(11);
    }
    ~GameSession() {
        engine_.Shutdown();
        game::SetCurrentExhibition(nullptr);
        services_.physics = nullptr;
        services_.Install(engine_);
        physics_.reset();
        engine::PreferenceStore::SetCurrent(nullptr);
        engine::Log::SetQuiet(false);
    }
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    engine::Engine& engine() { return engine_; }
    engine::PreferenceStore& store() { return *store_; }
    // From the next frame on, frames are drawn too, and scenes built from then on have what
    // drawing needs; the renderer must outlive the session.
    void AttachRenderer(engine::Renderer& renderer) {
        engine_.SetHeadless(false);
        services_.renderer = &renderer;
        services_.Install(engine_);
    }

    // A training round against character 3 on the first stage, the person driven by the
    // pattern of keys.
    void StartTraining() {
        store_->SetString("TypeGame", "Training");
        store_->SetInt("IDEnemyTraining", 3);
        store_->SetInt("CurrentMap", 0);
        store_->Commit();
        engine_.LoadSceneNow("Gameplay");
        person_ = std::make_unique<ScriptedPerson>();
    }

    // An exhibition match of the same two characters on the same stage, both VeryHard
    // computer fighters; the matches follow one another for as long as frames run.
    void StartExhibition() {
        store_->SetInt("CurrentMap", game::GameManager::kStageCount - 1);  // the rotation comes to the first
        store_->Commit();
        game::SetCurrentExhibition(&exhibition_);
        engine_.LoadSceneNow("Gameplay");
    }

    void Frame() {
        if (person_) person_->Drive(services_.input);
        engine_.RunFrame(kFrame);
    }

    // Past the opening banner and `seconds` into the fight; false if the opening never ends.
    bool ReachMidFight(double seconds = 3.0) {
        for (int frame = 0; frame < 120 * 20 && opening(); ++frame) engine_.RunFrame(kFrame);
        if (opening()) return false;
        for (int frame = 0; frame < static_cast<int>(seconds * 120.0); ++frame) Frame();
        return true;
    }
    bool roundOver() const { return game::GameManager::Instance && game::GameManager::Instance->isEndGame; }

private:
    static bool opening() { return !game::GameManager::Instance || game::GameManager::Instance->isOpening; }

    // Declared first, so the store outlives the engine and the systems it calls.
    std::unique_ptr<engine::PreferenceStore> store_;
    app::EngineServices services_;
    engine::Engine engine_;
    std::unique_ptr<engine::PhysicsWorld> physics_;
    std::unique_ptr<ScriptedPerson> person_;
    game::ExhibitionSetup exhibition_{{0, game::AI::Level::VeryHard}, {3, game::AI::Level::VeryHard}};
};

}  // namespace bench
