#pragma once

#include "app/CommandLine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/exhibition/Exhibition.h"

#include <memory>

namespace game {
class GameManager;
}

namespace app {

// The exhibition on screen: match after match between computer-driven fighters, on a copy of
// the player's store in memory, so the player's progress is never touched. Any key, button
// or click hands the player's own store back and goes to the main menu.
class AttractMode : public engine::EngineSystem {
public:
    AttractMode(engine::PreferenceStore& playerStore, const AppOptions& options, std::uint64_t seed);
    ~AttractMode() override;

    void OnAnimate(float delta) override;  // after every component's step: the press is seen
    void OnFrameEnd() override;

private:
    void DrawSides();

    engine::PreferenceStore& playerStore_;
    std::unique_ptr<engine::PreferenceStore> store_;
    const AppOptions& options_;
    engine::Random draw_;
    game::ExhibitionSetup setup_;
    // The round whose decided match drew the next sides (weak: a later round's controller may
    // be made where this one was).
    engine::WeakRef<game::GameManager> drawnFor_;
    bool left_ = false;
};

}  // namespace app
