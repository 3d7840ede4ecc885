#include "engine/core/GameObject.h"
#include "game/menu/MainMenu.h"
#include "game/menu/MenuBuilders.h"
#include "game/menu/MenuStyle.h"
#include "game/modes/LeaguePage.h"

namespace game::menu_pages {

void BuildLeaguePage(engine::GameObject& canvas, MainMenu& menu) {
    engine::GameObject& content = BuildModePage(canvas, menu, "LeaguePage", "LEAGUE",
                                                "Win six rounds in a row to take the title", menu.leaguePage);
    menu.leaguePage->AddComponent<LeaguePage>().parent = &content;
    menu_ui::TextButton(*menu.leaguePage, "PrizesButton", {1.0f, 0.0f}, {-520.0f, 58.0f}, {260.0f, 100.0f}, "PRIZES",
                        menu_ui::kBlueFace, [&menu] { menu.PanelRewardsLeague(); });
}

}  // namespace game::menu_pages
