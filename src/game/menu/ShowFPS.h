#pragma once

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game {

// A frame-rate readout: the real frame time smoothed over about ten frames, shown as
// "FPS: " and the whole frames per second, rounded up.
class ShowFPS : public engine::Component {
public:
    engine::Text* fpsText = nullptr;
    float deltaTime = 0.0f;  // smoothed seconds per frame

    void OnFrame() override;
};

}  // namespace game
