#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "game/ads/PopupAds.h"
#include "game/menu/MainMenu.h"
#include "game/menu/MenuBuilders.h"
#include "game/menu/MenuLinks.h"
#include "game/menu/MenuStyle.h"

namespace game::menu_pages {

using engine::GameObject;
using namespace menu_ui;

// A small card in the home page's middle column, right of the summary and above the
// character, so it fits between the summary and the modes on a 4:3 screen too.
void BuildPromotionPopup(GameObject& canvas, MainMenu& menu) {
    constexpr glm::vec2 kSize{264.0f, 128.0f};
    constexpr float kLeft = 648.0f;  // clear of the summary's right edge (640)
    constexpr float kTop = kTopBarHeight + 16.0f;
    GameObject& popup = hud::Panel(canvas, "PopupAds", {0.0f, 1.0f}, {kLeft + kSize.x * 0.5f, -kTop - kSize.y * 0.5f}, kSize,
                                   kGold * glm::vec4(0.8f, 0.8f, 0.8f, 1.0f), 22.0f, 3.0f);
    auto& promotion = popup.AddComponent<PopupAds>();

    GameObject& cover = hud::Node(popup, "Cover", {0.0f, 0.5f}, {62.0f, 0.0f}, {100.0f, 100.0f});
    promotion.coverImage = &cover.AddComponent<engine::UIImage>();
    promotion.coverImage->raycastTarget = false;
    promotion.coverInitials = &Caption(cover, "Initials", {0.5f, 0.5f}, {0.0f, 0.0f}, {100.0f, 70.0f}, "", 44.0f, kWhite);
    Caption(popup, "Title", {0.0f, 1.0f}, {186.0f, -22.0f}, {140.0f, 26.0f}, "MORE GAMES", 18.0f, kGold);
    // A long name takes a second line rather than run over the card's edge.
    promotion.nameGameText =
        &Caption(popup, "Name", {0.0f, 1.0f}, {186.0f, -53.0f}, {144.0f, 40.0f}, "", 17.0f, kWhite);
    promotion.nameGameText->wrap = true;
    promotion.buttonLinkToGooglePlay =
        &TextButton(popup, "GetButton", {0.0f, 0.0f}, {186.0f, 32.0f}, {128.0f, 46.0f}, "GET", kGreenFace, nullptr);

    for (const MoreGame& game : GetMenuLinks().moreGames) {
        engine::Sprite tile;
        tile.shape = engine::SpriteShape::RoundedRectangle;
        tile.cornerRadius = 18.0f;
        tile.gradient = engine::ShapeGradient{game.colour, game.colour * glm::vec4(0.45f, 0.45f, 0.45f, 1.0f), true};
        promotion.listCover.push_back({tile, GameInitials(game.name)});
        promotion.listNameGame.push_back(game.name);
    }
    menu.popupAdGameobject = &popup;
}

}  // namespace game::menu_pages
