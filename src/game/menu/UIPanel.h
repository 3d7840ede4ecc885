#pragma once

#include "engine/core/Component.h"

namespace game {

// A panel with a close control. Closing it also resumes game time, because the match
// pauses by stopping the clock; a panel that must not touch time opts out.
class UIPanel : public engine::Component {
public:
    bool isNormalTimeScale = true;

    // The close control's handler.
    void ClosePanel();
};

}  // namespace game
