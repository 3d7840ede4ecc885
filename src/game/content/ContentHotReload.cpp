/*
 * Checks for F5 at the start of a frame and, once the library has taken in the new content, loads
 * the open scene again by its own name.
 */
#include "game/content/ContentHotReload.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "game/content/ContentLibrary.h"

namespace game {

void ContentHotReload::OnFrameBegin() {
    if (!engine::Input::Exists() || !engine::Input::Current().KeyPressed(engine::Key::F5)) return;
    // A returned message means no kind was replaced, so the running scene can stay.
    if (const std::optional<std::string> fault = ReloadAllContent()) {
        engine::Log::Error("content not reloaded, the game keeps what it had: " + *fault);
        return;
    }
    const engine::Scene* open = engine_.scenes().activeScene();
    if (!open) return;
    engine::Log::Info("content reloaded; rebuilding \"" + open->name() + "\"");
    engine_.scenes().LoadScene(open->name());
}

}  // namespace game
