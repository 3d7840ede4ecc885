/*
 * Schedules the owner's destruction once, reading the delay on the first frame.
 */
#include "game/menu/AutoDestroyObject.h"

#include "engine/core/Engine.h"

namespace game {

void AutoDestroyObject::OnFirstFrame() { engine::Destroy(&gameObject(), timeDelay); }

}  // namespace game
