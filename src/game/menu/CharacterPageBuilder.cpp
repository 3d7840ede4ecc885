/*
 * Builds the character page: a scrolling grid of cards, each with a portrait, a try button and
 * either its two prices or its owned look. Helpers assemble one card and fill the pointers of its
 * CharacterInPage; the builder then hands the same cards to CharacterPage for selection and to
 * CardGrid for layout. The wiring takes place while the page is inactive, because the components
 * use these pointers as soon as they wake.
 */
#include "engine/core/GameObject.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/UIImage.h"
#include "game/ads/CheckButtonAd.h"
#include "game/menu/CardGrid.h"
#include "game/menu/CharacterInPage.h"
#include "game/menu/CharacterPage.h"
#include "game/menu/MainMenu.h"
#include "game/menu/MenuBuilders.h"
#include "game/menu/MenuStyle.h"

#include <string>

namespace game::menu_pages {
namespace {

using engine::GameObject;
using namespace menu_ui;

// Ids 0 to 5 are characters and 6 and 7 placeholders, eight cards in all; the id doubles as the
// index of the portrait.
constexpr int kRosterSize = 6;
constexpr int kPlaceholders = 2;  // fighters still to come
constexpr glm::vec2 kCardSize{220.0f, 296.0f};
constexpr glm::vec2 kPortraitSize{202.0f, 140.0f};
constexpr Face kTryFace{{1.0f, 1.0f, 1.0f, 1.0f}, {0.62f, 0.66f, 0.62f, 1.0f}};

// A small padlock badge on the portrait's corner.
GameObject& LockBadge(GameObject& portrait) {
    GameObject& badge = hud::Node(portrait, "Lock", {1.0f, 1.0f}, {-22.0f, -22.0f}, {38.0f, 38.0f});
    hud::PaintCircle(badge, {0.1f, 0.1f, 0.16f, 0.95f}, {0.02f, 0.02f, 0.05f, 0.95f}).raycastTarget = false;
    const glm::vec4 steel{0.78f, 0.8f, 0.88f, 1.0f};
    hud::PaintRing(hud::Node(badge, "Shackle", {0.5f, 0.5f}, {0.0f, 4.0f}, {14.0f, 16.0f}), steel, 3.0f).raycastTarget =
        false;
    // Added after the shackle and over its foot: the ring spans -4 to 12 and the body -12 to 2, so
    // the ring seems to enter the body.
    hud::Paint(hud::Node(badge, "Body", {0.5f, 0.5f}, {0.0f, -5.0f}, {20.0f, 14.0f}), steel, steel * 0.7f, 3.0f)
        .raycastTarget = false;
    return badge;
}

GameObject& Portrait(GameObject& card, MainMenu& menu, int id) {
    GameObject& frame = hud::Panel(card, "Portrait", {0.5f, 1.0f}, {0.0f, -10.0f - kPortraitSize.y * 0.5f}, kPortraitSize,
                                   kAccent * glm::vec4(0.7f, 0.7f, 0.7f, 1.0f), 16.0f, 3.0f);
    GameObject& picture = hud::Fill(frame.transform().GetChild(0)->gameObject(), "Avatar", 2.0f);
    auto& image = picture.AddComponent<engine::RawImage>();
    image.raycastTarget = false;
    // Portraits are bound here once, so the menu's list must be filled before the page is built.
    // An id past its end gets a dark tile with a question mark.
    if (id < static_cast<int>(menu.listRenderTextureAvatar.size())) {
        image.texture = menu.listRenderTextureAvatar[static_cast<std::size_t>(id)].get();
        // The square portrait cut to the card's shape, keeping the head and shoulders.
        const float shown = kPortraitSize.y / kPortraitSize.x;
        // The full width is shown with 140 / 202, about 0.69, of the height, v from 0.06 to 0.75,
        // so the picture is not stretched. Offset and share must sum to at most 1 to stay inside
        // the texture.
        image.uvMin = {0.0f, 0.06f};
        image.uvMax = {1.0f, 0.06f + shown};
    } else {
        image.color = {0.08f, 0.09f, 0.14f, 1.0f};
        Caption(picture, "Unknown", {0.5f, 0.5f}, {0.0f, 0.0f}, kPortraitSize, "?", 96.0f, {0.3f, 0.34f, 0.46f, 1.0f});
    }
    return frame;
}

// The try button: a rewarded-advert button that keeps its own state. Its face can go
// while its label stays ("OWNED"), so the label is the face's sibling.
GameObject& TryButton(GameObject& group, int id) {
    const glm::vec2 size{206.0f, 46.0f};
    GameObject& node = hud::Node(group, "TryButton", {0.5f, 1.0f}, {0.0f, -23.0f}, size);
    hud::Paint(node, glm::vec4(0.0f), glm::vec4(0.0f), 0.0f);  // takes the pointer where the face is gone
    // The ring reaches 7 beyond the node on each side and is added before the face, which covers
    // its middle and leaves a rim.
    GameObject& ring = hud::Fill(node, "FocusRing", -7.0f);
    hud::Paint(ring, kGold, kGold, size.y * 0.5f + 7.0f).raycastTarget = false;
    ring.SetActive(false);
    engine::UIImage& face = hud::Paint(hud::Fill(node, "Face"), kTryFace.top, kTryFace.bottom, size.y * 0.5f);
    face.raycastTarget = false;
    engine::Text& label = Caption(node, "Text", {0.5f, 0.5f}, {0.0f, 1.0f}, {200.0f, 44.0f}, "TRY", 26.0f, kWhite);
    const ButtonNode body{node, face};
    engine::Button& button = MakeButton(body, nullptr);
    auto& advert = body.node.AddComponent<CheckButtonAd>();
    advert.type = CheckButtonAd::Type::Character;
    advert.id = id;
    advert.button = &button;
    advert.statusRewardAd = &body.face;
    advert.statusRewardText = &label;
    return body.node;
}

CharacterInPage& Card(GameObject& parent, MainMenu& menu, int id) {
    const bool placeholder = id >= kRosterSize;
    const ButtonNode body =
        ButtonBody(parent, "Character" + std::to_string(id + 1), {0.5f, 0.5f}, {0.0f, 0.0f}, kCardSize, kDarkFace, kGold);
    MakeButton(body, nullptr);  // the page makes it choose the character
    GameObject& card = body.node;
    auto& view = card.AddComponent<CharacterInPage>();
    view.idCharacter = id;
    // Taken by position: it must be the first child that ButtonBody made, which the parts added
    // below do not disturb.
    view.backgroundChoose = card.transform().GetChild(0) ? &card.transform().GetChild(0)->gameObject() : nullptr;

    GameObject& portrait = Portrait(card, menu, id);
    if (!placeholder) view.lockBadge = &LockBadge(portrait);
    Caption(card, "Name", {0.5f, 1.0f}, {0.0f, -169.0f}, {kCardSize.x - 12.0f, 34.0f},
            placeholder ? "COMING SOON" : "CHARACTER #" + std::to_string(id + 1), 23.0f, placeholder ? kMuted : kWhite);

    // The group is 98 high: the try button takes the top 46 and the price buttons the bottom 48,
    // leaving 4 between.
    GameObject& group = hud::Node(card, "Buttons", {0.5f, 0.0f}, {0.0f, 57.0f}, {206.0f, 98.0f});
    view.buttonTry = &TryButton(group, id);
    // Five digits of gold and three of gems share the card's width.
    view.buttonBuyMoney = BuildPriceButton(group, "BuyGoldButton", {0.5f, 0.0f}, {-45.0f, 24.0f}, {118.0f, 48.0f},
                                           Currency::Gold, "", nullptr, 21.0f);
    // Measured from the group's middle, gold spans -104 to 14 and gems 15 to 101, so widening one
    // means moving the other.
    view.buttonBuyGem = BuildPriceButton(group, "BuyGemButton", {0.5f, 0.0f}, {58.0f, 24.0f}, {86.0f, 48.0f},
                                         Currency::Gems, "", nullptr, 21.0f);
    view.buyMoneyText = view.buttonBuyMoney.priceText;
    view.buyGemText = view.buttonBuyGem.priceText;

    // Shares the strip of the two price buttons, so CheckBuy shows one or the other; it starts
    // hidden until ownership has been checked.
    GameObject& owned = hud::Panel(group, "Owned", {0.5f, 0.0f}, {0.0f, 24.0f}, {206.0f, 48.0f},
                                   {0.4f, 0.9f, 0.5f, 1.0f}, 26.0f, 3.0f);
    view.ownedText = &Caption(owned, "Text", {0.5f, 0.5f}, {0.0f, 1.0f}, {196.0f, 44.0f}, "", 24.0f, kWhite);
    owned.SetActive(false);
    view.ownedLook = &owned;
    return view;
}

}  // namespace

// The summary stays at the left of this page, so the roster takes the rest. The page is
// built asleep, so the cards and the page find everything they bind when it wakes.
void BuildCharacterPage(GameObject& canvas, MainMenu& menu) {
    GameObject& content =
        Page(canvas, "CharacterPage", "FIGHTERS", "Choose who fights; buy or try the others", 640.0f);
    GameObject& page = content.transform().parent()->gameObject();
    page.SetActive(false);

    const ScrollArea area = BuildScrollArea(content, "List", 12.0f, 8.0f, 12.0f);
    GameObject& viewport = area.viewport;
    GameObject& rows = area.rows;

    auto& controller = page.AddComponent<CharacterPage>();
    controller.parent = &content;
    auto& grid = viewport.AddComponent<CardGrid>();
    grid.area = viewport.GetComponent<engine::RectTransform>();
    grid.rows = &rows;
    grid.cardSize = kCardSize;
    grid.gap = 12.0f;
    for (int id = 0; id < kRosterSize + kPlaceholders; ++id) {
        // Cards start directly under the rows object; CardGrid moves them into row objects when it
        // wakes. Both lists get them in id order, which becomes the display order.
        CharacterInPage& card = Card(rows, menu, id);
        controller.listCharacter.push_back(&card);
        grid.cards.push_back(&card.gameObject());
    }
    // Waking comes last: CharacterPage binds the cards' buttons, CharacterInPage its buy buttons,
    // and CardGrid lays out the list, all in OnCreate.
    page.SetActive(true);
    menu.characterPage = &page;
}

}  // namespace game::menu_pages
