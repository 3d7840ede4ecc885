/*
 * Fills a page with a scrolling grid of cards, one for each entry of the menu links' game list.
 * The page builder makes the scroll area, adds row objects to it and puts up to two cards in each.
 * A card knows its game by its index in that list, and a press hands the index to MainMenu, so the
 * grid and the menu must use the same order.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/UIImage.h"
#include "game/menu/MainMenu.h"
#include "game/menu/MenuBuilders.h"
#include "game/menu/MenuLinks.h"
#include "game/menu/MenuStyle.h"

#include <string>

namespace game::menu_pages {
namespace {

using engine::GameObject;
using namespace menu_ui;

constexpr int kColumns = 2;
// A card is 148 high, which leaves 10 units free above and below it in its row.
constexpr float kRowHeight = 168.0f;

void Card(GameObject& row, MainMenu& menu, const MoreGame& game, int index, int column) {
    // The middle of the card's column as a fraction of the row's width: 0.25 for column 0 and 0.75
    // for column 1.
    const float x = (static_cast<float>(column) + 0.5f) / kColumns;
    const ButtonNode body =
        ButtonBody(row, "Game" + std::to_string(index), {x, 0.5f}, {0.0f, 0.0f}, {620.0f, 148.0f}, kDarkFace);
    GameObject& cover = hud::Node(body.node, "Cover", {0.0f, 0.5f}, {74.0f, 0.0f}, {120.0f, 120.0f});
    hud::Paint(cover, game.colour, game.colour * glm::vec4(0.45f, 0.45f, 0.45f, 1.0f), 20.0f).raycastTarget = false;
    Caption(cover, "Initials", {0.5f, 0.5f}, {0.0f, 0.0f}, {120.0f, 80.0f}, GameInitials(game.name), 52.0f, kWhite);
    // Moves the pivot to the left edge, so the x given to a caption is where its text starts, not
    // its centre. At 150 both lines begin 16 units right of the cover, which ends at 134.
    auto pinLeft = [](engine::Text& text) -> engine::Text& {
        text.gameObject().GetComponent<engine::RectTransform>()->SetPivot({0.0f, 0.5f});
        return text;
    };
    pinLeft(Caption(body.node, "Name", {0.0f, 0.5f}, {150.0f, 24.0f}, {440.0f, 46.0f}, game.name, 30.0f, kWhite,
                    engine::HorizontalAlign::Left));
    pinLeft(Caption(body.node, "Tagline", {0.0f, 0.5f}, {150.0f, -24.0f}, {440.0f, 34.0f}, game.tagline, 24.0f, kMuted,
                    engine::HorizontalAlign::Left))
        .bold = false;
    // The index is copied, so the handler does not depend on the loop or on the game entry.
    MakeButton(body, [&menu, index] { menu.LinkToGooglePlay(index); });
}

}  // namespace

void BuildMoreGamesPage(GameObject& canvas, MainMenu& menu) {
    GameObject& content = Page(canvas, "MoreGamePage", "MORE GAMES", "Free games worth your time");
    GameObject& rows = BuildScrollArea(content, "List", 12.0f, 10.0f, 8.0f).rows;

    const std::vector<MoreGame>& games = GetMenuLinks().moreGames;
    // Steps a row at a time; with five games the rows start at 0, 2 and 4, and the bounds check in
    // the inner loop leaves the last row with one card on the left.
    for (int index = 0; index < static_cast<int>(games.size()); index += kColumns) {
        GameObject& row = *GameObject::Create("Row" + std::to_string(index / kColumns), &rows.transform());
        row.AddComponent<engine::RectTransform>().SetSizeDelta({0.0f, kRowHeight});
        for (int column = 0; column < kColumns && index + column < static_cast<int>(games.size()); ++column)
            Card(row, menu, games[static_cast<std::size_t>(index + column)], index + column, column);
    }
    // The menu gets the content panel's parent, the whole page with its title.
    menu.moreGamePage = &content.transform().parent()->gameObject();
}

}  // namespace game::menu_pages
