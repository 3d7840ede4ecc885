/*
 * Runs each fade as a coroutine that sets the layer's alpha once a frame from the time elapsed.
 * The layer is held by reference, so it has to outlive the fade.
 */
#include "game/menu/SceneFade.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UIImage.h"

#include <glm/common.hpp>

namespace game {
namespace {

void ShowBlack(engine::UIImage& layer, float alpha) {
    layer.gameObject().SetActive(true);
    layer.color = {0.0f, 0.0f, 0.0f, alpha};
}

}  // namespace

engine::Task FadeFromBlack(engine::UIImage& layer, float time) {
    float elapsed = 0.0f;
    ShowBlack(layer, 1.0f);
    co_await engine::NextFrame{};
    while (layer.color.a > 0.0f) {
        elapsed += engine::Time::Delta();
        // Half way through, alpha is 0.5. The clamp ends on exactly 0, which stops the loop.
        layer.color.a = 1.0f - glm::clamp(elapsed / time, 0.0f, 1.0f);
        co_await engine::NextFrame{};
    }
    layer.gameObject().SetActive(false);
}

// The scene name is taken by value, so the coroutine still has it after its waits.
engine::Task FadeToBlackAndLoad(engine::UIImage& layer, float time, std::string nameScene) {
    float elapsed = 0.0f;
    ShowBlack(layer, 0.0f);
    co_await engine::NextFrame{};
    // The exact comparison works because the clamp returns 1.0 itself once the time is up.
    while (layer.color.a != 1.0f) {
        elapsed += engine::Time::Delta();
        layer.color.a = glm::clamp(elapsed / time, 0.0f, 1.0f);
        co_await engine::NextFrame{};
    }
    engine::Engine::Current().scenes().LoadScene(nameScene);
}

}  // namespace game
