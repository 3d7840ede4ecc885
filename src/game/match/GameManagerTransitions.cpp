/*
 * Fades the scene in from black and out into the next one; without `bgTranstation` neither
 * coroutine does anything, so no scene gets loaded.
 */
#include "game/match/GameManager.h"

#include "game/menu/SceneFade.h"

namespace game {

engine::Task GameManager::TranstationStartScene(float time) {
    if (bgTranstation) co_await FadeFromBlack(*bgTranstation, time);
}

engine::Task GameManager::TranstationEndScene(float time, std::string nameScene) {
    if (bgTranstation) co_await FadeToBlackAndLoad(*bgTranstation, time, std::move(nameScene));
}

}  // namespace game
