#include "engine/core/GameObject.h"
#include "game/menu/MainMenu.h"
#include "game/menu/MenuBuilders.h"
#include "game/modes/CampaignPage.h"

namespace game::menu_pages {

void BuildCampaignPage(engine::GameObject& canvas, MainMenu& menu) {
    engine::GameObject& content = BuildModePage(canvas, menu, "CampaignPage", "CAMPAIGN",
                                                "Sixty fights in six chapters, each win opening the next", menu.campaignPage);
    menu.campaignPage->AddComponent<CampaignPage>().parent = &content;
}

}  // namespace game::menu_pages
