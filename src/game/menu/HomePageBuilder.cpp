/*
 * Builds the home page with its panel of game modes and the START button. A mode button only tells
 * the menu which mode was pressed; START goes to a separate handler that confirms it. The page and
 * the mode buttons are stored in MainMenu for later use.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/menu/MainMenu.h"
#include "game/menu/MenuBuilders.h"
#include "game/menu/MenuStyle.h"

namespace game::menu_pages {

using engine::GameObject;
using namespace menu_ui;

// The home page holds the mode choice at the right; the summary and the character fill
// the rest of the screen.
void BuildHomePage(GameObject& canvas, MainMenu& menu) {
    GameObject& page = hud::Fill(canvas, "HomePage");
    constexpr glm::vec2 kPanelSize{480.0f, 780.0f};
    GameObject& modes = hud::Panel(page, "Modes", {1.0f, 0.5f},
                                   {-40.0f - kPanelSize.x * 0.5f, (kTabBarHeight - kTopBarHeight) * 0.5f}, kPanelSize,
                                   kAccent * glm::vec4(0.7f, 0.7f, 0.7f, 1.0f), 30.0f, 3.0f);
    Caption(modes, "Title", {0.5f, 1.0f}, {0.0f, -50.0f}, {440.0f, 56.0f}, "GAME MODE", 44.0f, kWhite);

    // The position in this table is the number passed to ButtonModeGame, so a new order here has
    // to be matched there. `field` names the MainMenu pointer that receives the button.
    const struct {
        const char* name;
        const char* title;
        const char* detail;
        GameObject* MainMenu::*field;
    } entries[] = {
        {"RankButton", "RANKED", "Coming soon", &MainMenu::rankButton},
        {"FightWithFriendButton", "VS FRIEND", "Coming soon", &MainMenu::fightWithFriendButton},
        {"CampaignButton", "CAMPAIGN", "Six chapters, sixty fights", &MainMenu::campaignButton},
        {"LeagueButton", "LEAGUE", "Six rounds to the title", &MainMenu::leagueButton},
        {"TrainingButton", "TRAINING", "Choose your sparring partner", &MainMenu::trainingButton},
    };
    for (int mode = 0; mode < static_cast<int>(std::size(entries)); ++mode) {
        const auto& entry = entries[mode];
        // The first two entries get the dark face and muted title, but are still pressable and
        // report their number like the rest.
        const bool soon = mode < 2;
        // Buttons 88 high at steps of 102 leave gaps of 14. The last one, centred at -548, ends
        // 188 units above the panel's bottom, and START reaches up to 138, so 50 units stay free
        // between them.
        const ButtonNode body = ButtonBody(modes, entry.name, {0.5f, 1.0f}, {0.0f, -140.0f - 102.0f * static_cast<float>(mode)},
                                           {420.0f, 88.0f}, soon ? kDarkFace : kBlueFace, kGold);
        Caption(body.node, "Text", {0.0f, 0.5f}, {28.0f, 14.0f}, {380.0f, 44.0f}, entry.title, 36.0f,
                soon ? kMuted : kWhite, engine::HorizontalAlign::Left)
            .gameObject()
            .GetComponent<engine::RectTransform>()
            ->SetPivot({0.0f, 0.5f});
        Caption(body.node, "Detail", {0.0f, 0.5f}, {28.0f, -20.0f}, {380.0f, 28.0f}, entry.detail, 20.0f, kMuted,
                engine::HorizontalAlign::Left)
            .gameObject()
            .GetComponent<engine::RectTransform>()
            ->SetPivot({0.0f, 0.5f});
        // `mode` is captured by value, so each button keeps its own number after the loop; `menu`
        // is held by reference and has to outlive the page.
        MakeButton(body, [&menu, mode] { menu.ButtonModeGame(mode); });
        menu.*(entry.field) = &body.node;
    }
    TextButton(modes, "ConfirmButton", {0.5f, 0.0f}, {0.0f, 82.0f}, {420.0f, 112.0f}, "START", kPlayFace,
               [&menu] { menu.OnClickConfirmMode(); });
    menu.homePage = &page;
}

}  // namespace game::menu_pages
