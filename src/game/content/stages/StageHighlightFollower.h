#pragma once

#include "engine/core/Component.h"

namespace game {

// Gives the renderers of its object the stage material's brightness every frame, so
// backdrops drawn with their own unlit material (the sky) darken with the stage during a
// special move and come back with it.
class StageHighlightFollower : public engine::Component {
public:
    void OnLateFrame() override;
};

}  // namespace game
