#pragma once

#include "engine/core/Component.h"

namespace game {

// Removes its object `timeDelay` game seconds after the object's first frame: effects and
// sounds that end themselves.
class AutoDestroyObject : public engine::Component {
public:
    float timeDelay = 0.5f;

    void OnFirstFrame() override;
};

}  // namespace game
