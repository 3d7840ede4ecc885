#pragma once

#include "engine/core/EngineSystem.h"

namespace engine {

// Advances every enabled Animator on an active object once per frame by the game delta,
// after the frame tasks and before the late-frame step.
class Animation : public EngineSystem {
public:
    void OnAnimate(float delta) override;
};

}  // namespace engine
