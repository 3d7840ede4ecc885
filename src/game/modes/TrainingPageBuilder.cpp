#include "engine/core/GameObject.h"
#include "game/menu/MainMenu.h"
#include "game/menu/MenuBuilders.h"
#include "game/modes/TrainingPage.h"

namespace game::menu_pages {

void BuildTrainingPage(engine::GameObject& canvas, MainMenu& menu) {
    engine::GameObject& content = BuildModePage(canvas, menu, "TrainingPage", "TRAINING",
                                                "Pick an opponent, its skill and the stage", menu.trainingPage);
    menu.trainingPage->AddComponent<TrainingPage>().parent = &content;
}

}  // namespace game::menu_pages
