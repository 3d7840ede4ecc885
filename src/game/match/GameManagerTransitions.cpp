#include "game/match/GameManager.h"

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

// Both fades follow game time, so a pause holds them.
engine::Task GameManager::TranstationStartScene(float time) {
    if (!bgTranstation) co_return;
    float elapsed = 0.0f;
    ShowBlack(*bgTranstation, 1.0f);
    co_await engine::NextFrame{};
    while (bgTranstation->color.a > 0.0f) {
        elapsed += engine::Time::Delta();
        bgTranstation->color.a = glm::mix(1.0f, 0.0f, glm::clamp(elapsed / time, 0.0f, 1.0f));
        co_await engine::NextFrame{};
    }
    bgTranstation->gameObject().SetActive(false);
}

engine::Task GameManager::TranstationEndScene(float time, std::string nameScene) {
    if (!bgTranstation) co_return;
    float elapsed = 0.0f;
    ShowBlack(*bgTranstation, 0.0f);
    co_await engine::NextFrame{};
    while (bgTranstation->color.a != 1.0f) {
        elapsed += engine::Time::Delta();
        bgTranstation->color.a = glm::mix(0.0f, 1.0f, glm::clamp(elapsed / time, 0.0f, 1.0f));
        co_await engine::NextFrame{};
    }
    engine::Engine::Current().scenes().LoadScene(nameScene);
}

}  // namespace game
