#pragma once

namespace engine {
class SceneManager;
}

namespace game {

// "RenderShowcase": a small lit stage that shows what the renderer can do: primitives
// and a mesh built in code, a skinned arm, shadows, glowing particles, a portrait render
// texture and every screen effect.
void RegisterRenderShowcase(engine::SceneManager& scenes);

}  // namespace game
