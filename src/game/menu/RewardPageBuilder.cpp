#include "engine/core/GameObject.h"
#include "game/menu/MainMenu.h"
#include "game/menu/MenuBuilders.h"
#include "game/menu/MenuStyle.h"
#include "game/menu/RewardPage.h"

namespace game::menu_pages {

void BuildRewardPage(engine::GameObject& canvas, MainMenu& menu) {
    engine::GameObject& content = menu_ui::Page(canvas, "RewardPage", "REWARDS",
                                                "Clear stages and league rounds with each fighter for gold and gems");
    engine::GameObject& page = content.transform().parent()->gameObject();
    page.AddComponent<RewardPage>().parent = &content;
    menu.rewardPage = &page;
}

}  // namespace game::menu_pages
