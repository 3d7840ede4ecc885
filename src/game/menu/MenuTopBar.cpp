/*
 * Builds the bar across the top of the screen: the player's name, rating and leaderboard button on
 * the left, the two balances and the exit button on the right. The texts start as placeholders,
 * and their pointers go into MainMenu for later updates. Presses call straight back into the menu,
 * which must therefore outlive the bar.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "game/menu/MainMenu.h"
#include "game/menu/MenuBuilders.h"
#include "game/menu/MenuStyle.h"

namespace game::menu_pages {
namespace {

using engine::GameObject;
using namespace menu_ui;

// A currency: its token and the balance in a dark pill.
engine::Text& Purse(GameObject& bar, const std::string& name, float x, glm::vec4 colour, const char* symbol) {
    const glm::vec4 rim = colour * glm::vec4(0.8f, 0.8f, 0.8f, 1.0f);
    GameObject& pill = hud::Panel(bar, name, {1.0f, 0.5f}, {x, 0.0f}, {280.0f, 70.0f}, rim, 35.0f, 3.0f);
    GameObject& token = hud::Node(pill, "Token", {0.0f, 0.5f}, {34.0f, 0.0f}, {58.0f, 58.0f});
    // The token is decoration, so it takes no pointer input.
    hud::PaintCircle(token, colour, colour * glm::vec4(0.55f, 0.5f, 0.45f, 1.0f)).raycastTarget = false;
    Caption(token, "Symbol", {0.5f, 0.5f}, {0.0f, 1.0f}, {58.0f, 58.0f}, symbol, 34.0f, kWhite);
    // Right aligned in a box from 65 to 255 units of the pill's 280, so the digits grow leftwards
    // and the box starts just past the token, which ends at 63.
    return Caption(pill, "Amount", {1.0f, 0.5f}, {-120.0f, 0.0f}, {190.0f, 60.0f}, "0", 38.0f, kWhite,
                   engine::HorizontalAlign::Right);
}

}  // namespace

void BuildTopBar(GameObject& canvas, MainMenu& menu) {
    GameObject& bar = Band(canvas, "TopBar", 1.0f, kTopBarHeight);

    // The player: the name opens the name panel, the rating sits under it beside the
    // leaderboard.
    GameObject& player = hud::Panel(bar, "Player", {0.0f, 0.5f}, {250.0f, 0.0f}, {440.0f, 96.0f}, kAccent, 24.0f, 3.0f);
    const ButtonNode name = ButtonBody(player, "NameButton", {0.0f, 0.5f}, {160.0f, 18.0f}, {290.0f, 52.0f}, kDarkFace);
    menu.namePlayerText = &Caption(name.node, "Text", {0.5f, 0.5f}, {0.0f, 1.0f}, {270.0f, 48.0f}, "", 32.0f, kWhite);
    MakeButton(name, [&menu] { menu.PanelNamePlayer(); });
    menu.eloText = &Caption(player, "EloText", {0.0f, 0.5f}, {160.0f, -28.0f}, {290.0f, 36.0f}, "ELO: 0", 26.0f, kGold);
    IconButton(player, "RankingButton", {1.0f, 0.5f}, {-58.0f, 0.0f}, {84.0f, 80.0f}, "\u265B", "", kBlueFace,
               [&menu] { menu.Ranking(); });

    // Offsets are from the bar's right edge to each centre: gems cover -720 to -440, gold -420 to
    // -140 and the exit button -114 to -30. A wider pill needs its neighbours moved too.
    menu.gemText = &Purse(bar, "Gems", -580.0f, kGem, "\u25C6");
    menu.moneyText = &Purse(bar, "Gold", -280.0f, kGold, "$");
    IconButton(bar, "ExitButton", {1.0f, 0.5f}, {-72.0f, 0.0f}, {84.0f, 80.0f}, "\u2715", "", kRedFace,
               [&menu] { menu.ExitGame(); });
}

}  // namespace game::menu_pages
