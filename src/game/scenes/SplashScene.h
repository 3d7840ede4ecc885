#pragma once

namespace engine {
class SceneManager;
}

namespace game {

// "Splash": the first scene of a run. The Strikeline logo card fades in over a blink of
// black, then the menu loads.
void RegisterSplashScene(engine::SceneManager& scenes);

}  // namespace game
