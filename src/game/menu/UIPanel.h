#pragma once

#include "engine/core/Component.h"

namespace game {

// A panel with a close control. Closing it also resumes game time, because the match
// pauses by stopping the clock: at the match's time scale during a round, else at 1. A
// panel that must not touch time opts out.
class UIPanel : public engine::Component {
public:
    bool isNormalTimeScale = true;

    // The close control's handler.
    void ClosePanel();
};

}  // namespace game
