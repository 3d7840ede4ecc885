#pragma once

#include "engine/core/EngineSystem.h"

namespace engine {
class Engine;
}

namespace game {

// F5 in a windowed run: reads every content file again and, when they all read cleanly,
// rebuilds the open scene from them. A faulty edit is reported on the log and the game
// plays on with the content it had. It comes after the input system (app::EngineServices),
// so it sees this frame's keys.
class ContentHotReload : public engine::EngineSystem {
public:
    explicit ContentHotReload(engine::Engine& engine) : engine_(engine) {}
    void OnFrameBegin() override;

private:
    engine::Engine& engine_;
};

}  // namespace game
