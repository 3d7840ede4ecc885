#pragma once

#include "engine/core/EngineSystem.h"

#include <vector>

namespace engine {

// Advances every enabled Animator on an active object once per frame by the game delta,
// after the frame tasks and before the late-frame step.
class Animator;

class Animation : public EngineSystem {
public:
    void OnAnimate(float delta) override;

private:
    std::vector<Animator*> advancing_;  // kept between frames so a frame allocates nothing
};

}  // namespace engine
