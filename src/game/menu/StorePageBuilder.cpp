/*
 * Builds the store page: a scrolling row with one card for each gold pack in the price table, then
 * the free-gold card, and above them a hidden panel for refusals. A pack's index ties everything
 * together, choosing its price, its picture and the argument its button passes to the menu. The
 * finished cards go to a CardGrid to be laid out, and the page and its toast are left on the menu
 * for later use. The buttons hold the menu by reference, so it must outlive them.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/UIImage.h"
#include "game/ads/CheckButtonAd.h"
#include "game/menu/CardGrid.h"
#include "game/menu/MainMenu.h"
#include "game/menu/MenuBuilders.h"
#include "game/menu/MenuStyle.h"
#include "game/menu/ShopPrices.h"
#include "game/menu/Toast.h"

#include <string>

namespace game::menu_pages {
namespace {

using engine::GameObject;
using namespace menu_ui;

constexpr glm::vec2 kCardSize{240.0f, 440.0f};

// A pack's card: what it gives in large figures over its picture, and what it costs.
GameObject& Card(GameObject& parent, const std::string& name, const std::string& amount, const std::string& unit,
                 const engine::Sprite& picture, glm::vec4 accent) {
    // Every card starts at the same centre point, and BuildStorePage passes them to the grid to be
    // spread out.
    GameObject& card = hud::Panel(parent, name, {0.5f, 0.5f}, {0.0f, 0.0f}, kCardSize, accent, 26.0f, 3.0f);
    Caption(card, "Amount", {0.5f, 1.0f}, {0.0f, -52.0f}, {kCardSize.x - 16.0f, 60.0f}, amount, 46.0f, kGold);
    Caption(card, "Unit", {0.5f, 1.0f}, {0.0f, -98.0f}, {kCardSize.x - 16.0f, 30.0f}, unit, 24.0f, kMuted);
    GameObject& art = hud::Node(card, "Picture", {0.5f, 0.5f}, {0.0f, 10.0f}, {190.0f, 190.0f});
    auto& image = art.AddComponent<engine::UIImage>();
    image.sprite = picture;
    image.raycastTarget = false;
    return card;
}

void GoldPackCard(GameObject& parent, MainMenu& menu, int type, const GoldPack& pack) {
    GameObject& card = Card(parent, "Pack" + std::to_string(type), GroupedAmount(pack.gold), "GOLD",
                            menu.shopArt->GoldPile(type), kGold * glm::vec4(0.8f, 0.8f, 0.8f, 1.0f));
    // The index is copied into the handler, since this parameter is gone by the time the button is
    // pressed.
    const PriceButton buy = BuildPriceButton(card, "BuyButton", {0.5f, 0.0f}, {0.0f, 66.0f}, {210.0f, 96.0f},
                                             Currency::Gems, "BUY", [&menu, type] { menu.ButtonBuyGold(type); });
    // Packs stay pressable: too few gems are refused with a word, not a greyed button.
    buy.priceText->SetText(std::to_string(pack.gems));
    buy.face->color = menu.gemBuyColor;
    auto& tint = card.AddComponent<PriceTint>();
    tint.priceText = buy.priceText;
    tint.currency = Currency::Gems;
    // The tint compares by this number while the player reads the text set above, so both must
    // come from the same pack.
    tint.price = pack.gems;
}

// Gold for watching a rewarded advert, usable while one is loaded (the lamp says which).
void AdvertCard(GameObject& parent, MainMenu& menu) {
    GameObject& card = Card(parent, "FreeGold", GroupedAmount(GetShopPrices().advertGold), "FREE GOLD",
                            menu.shopArt->GoldPile(0), kAccent);
    GameObject& play = hud::Node(card, "Play", {0.5f, 0.5f}, {62.0f, -40.0f}, {72.0f, 72.0f});
    hud::PaintCircle(play, {0.95f, 0.3f, 0.3f, 1.0f}, {0.6f, 0.08f, 0.1f, 1.0f}).raycastTarget = false;
    Caption(play, "Symbol", {0.5f, 0.5f}, {4.0f, 1.0f}, {72.0f, 72.0f}, "\u25B6", 36.0f, kWhite);
    engine::Button& watch = TextButton(card, "WatchButton", {0.5f, 0.0f}, {0.0f, 66.0f}, {210.0f, 96.0f}, "WATCH",
                                       kGreenFace, [&menu] { menu.OnClickWatchAdToReciveMoney(); });
    GameObject& lamp = hud::Node(watch.gameObject(), "Lamp", {1.0f, 1.0f}, {-16.0f, -16.0f}, {22.0f, 22.0f});
    auto& advert = watch.gameObject().AddComponent<CheckButtonAd>();
    advert.type = CheckButtonAd::Type::Normal;
    advert.button = &watch;
    // Painted white so that the color field alone decides what the lamp shows. It starts red, in
    // step with the button being off below.
    advert.statusRewardAd = &hud::PaintCircle(lamp, kWhite, kWhite);
    advert.statusRewardAd->raycastTarget = false;
    advert.statusRewardAd->color = advert.redColor;
    // Off from the start, so it cannot be pressed before CheckButtonAd, which holds both the
    // button and the lamp, has had its say.
    watch.SetInteractable(false);
}

}  // namespace

// Four gold packs paid in gems and the free gold of an advert, side by side.
void BuildStorePage(GameObject& canvas, MainMenu& menu) {
    GameObject& content = Page(canvas, "StorePage", "STORE", "Trade gems for gold");
    // Page returns the area under the title, while the menu needs the root above it to show or
    // hide the page as a whole.
    GameObject& page = content.transform().parent()->gameObject();
    // Padded at the top to leave the refusal its room above the cards.
    const ScrollArea area = BuildScrollArea(content, "Packs", 16.0f, 70.0f, 16.0f);
    GameObject& viewport = area.viewport;
    GameObject& rows = area.rows;
    std::vector<GameObject*> cards;
    const std::vector<GoldPack>& packs = GetShopPrices().goldPacks;
    for (int type = 0; type < static_cast<int>(packs.size()); ++type) {
        GoldPackCard(rows, menu, type, packs[static_cast<std::size_t>(type)]);
        // GoldPackCard returns nothing, so the card is fetched by position. This works only while
        // the cards are the sole children of rows and are added in order: pack 2 must be child 2.
        cards.push_back(&rows.transform().GetChild(type)->gameObject());
    }
    AdvertCard(rows, menu);
    // The advert card was added last, so its position equals the number of packs: with four packs
    // at 0 to 3, it is child 4.
    cards.push_back(&rows.transform().GetChild(static_cast<int>(packs.size()))->gameObject());
    auto& grid = viewport.AddComponent<CardGrid>();
    grid.area = viewport.GetComponent<engine::RectTransform>();
    grid.rows = &rows;
    grid.cardSize = kCardSize;
    grid.gap = 22.0f;
    grid.cards = std::move(cards);
    // Comes after all the grid's fields are set, because the layout is worked out from them.
    grid.Arrange();

    // A child of content and not of rows, so it stays in place while the cards scroll.
    GameObject& refusal = hud::Panel(content, "Refusal", {0.5f, 1.0f}, {0.0f, -46.0f}, {1000.0f, 60.0f},
                                     {0.95f, 0.36f, 0.3f, 1.0f}, 35.0f, 3.0f);
    refusal.GetComponent<engine::UIImage>()->raycastTarget = false;
    auto& toast = refusal.AddComponent<Toast>();
    toast.text = &Caption(refusal, "Text", {0.5f, 0.5f}, {0.0f, 1.0f}, {980.0f, 56.0f}, "", 26.0f, kWhite);
    // Hidden only once its text is attached. Toast::Show wakes it again.
    refusal.SetActive(false);
    menu.storeRefusal = &toast;
    menu.storePage = &page;
}

}  // namespace game::menu_pages
