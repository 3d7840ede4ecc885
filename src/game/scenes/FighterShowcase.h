#pragma once

namespace engine {
class SceneManager;
}

namespace game {

// "FighterShowcase": the six fighters side by side on a lit stage, seen as in a match,
// each running through its moves.
void RegisterFighterShowcase(engine::SceneManager& scenes);

}  // namespace game
