#include "game/menu/ShowFPS.h"

#include "engine/core/Time.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <string>

namespace game {

// Real time, so a paused match still shows how fast frames come.
void ShowFPS::OnFrame() {
    deltaTime += (engine::Time::UnscaledDelta() - deltaTime) * 0.1f;
    if (!fpsText || deltaTime <= 0.0f) return;
    // The average only ever nears the frame time, so allow for its last rounding step.
    fpsText->SetText("FPS: " + std::to_string(static_cast<long long>(std::ceil(1.0f / deltaTime - 1e-3f))));
}

}  // namespace game
