/*
 * Gathers the scene registrations behind one call, handing the same scene manager to each group's
 * own register function in turn; a new group of scenes joins the game by adding its call here.
 */
#include "game/scenes/GameScenes.h"

#include "engine/core/SceneManager.h"
#include "game/scenes/FighterShowcase.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/RenderShowcase.h"
#include "game/scenes/SplashScene.h"
#include "game/scenes/StageScenes.h"
#include "game/scenes/StageShowcase.h"

namespace game {

void RegisterScenes(engine::SceneManager& scenes) {
    RegisterSplashScene(scenes);
    RegisterMainMenuScene(scenes);
    RegisterGameplayScene(scenes);
    RegisterRenderShowcase(scenes);
    RegisterFighterShowcase(scenes);
    RegisterStageScenes(scenes);
    RegisterStageShowcase(scenes);
}

}  // namespace game
