#pragma once

namespace engine {
class SceneManager;
}

namespace game {

// "MainMenu": the hub between matches. The current character stands posed before the
// stage of "CurrentMap", which loads on top of it, with the summary, the currencies, the
// tabs and the mode choice over them.
void RegisterMainMenuScene(engine::SceneManager& scenes);

}  // namespace game
