/*
 * Builds the shop's popups under the menu canvas: buying an item, upgrading it, the notices for
 * locked slots and the panel showing what was received. Each builder lays out its widgets and
 * leaves pointers to them in MainMenu or in a component on the popup, with many texts blank until
 * they are filled later. The buy, upgrade and evolve buttons call back into MainMenu through a
 * captured reference, so the menu has to outlive them. Its shopArt must be set before
 * BuildShopPopups runs.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/menu/CountUpText.h"
#include "game/menu/MainMenu.h"
#include "game/menu/MenuBuilders.h"
#include "game/menu/MenuStyle.h"
#include "game/menu/ResultPurchase.h"
#include "game/menu/UIPanel.h"

#include <string>

namespace game::menu_pages {
namespace {

using engine::GameObject;
using namespace menu_ui;

constexpr float kItemSide = 236.0f;
constexpr float kColumnX = 110.0f;  // the left edge of the item's figures, from the panel's middle
constexpr glm::vec4 kLocked{0.55f, 0.6f, 0.75f, 1.0f};

// Popup returns the inner panel, whose direct parent is the popup as a whole. That parent is what
// the menu keeps and what carries components such as UIPanel.
GameObject& PopupOf(GameObject& panel) { return panel.transform().parent()->gameObject(); }

engine::Text& LeftCaption(GameObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                          const std::string& text, float fontSize, glm::vec4 colour) {
    engine::Text& label = Caption(parent, name, {0.5f, 0.5f}, position, size, text, fontSize, colour,
                                  engine::HorizontalAlign::Left);
    // Moves the pivot to the left edge, so `position.x` is where the text begins; without it,
    // captions of different widths would start at different places.
    label.gameObject().GetComponent<engine::RectTransform>()->SetPivot({0.0f, 0.5f});
    return label;
}

// A figure of the item: a small caption above its number.
engine::Text& Figure(GameObject& panel, const std::string& name, const std::string& caption, float y, float fontSize,
                     glm::vec4 colour) {
    // Offsets grow with the font so that the caption clears the number. For y = 110 and size 52
    // the caption is centred at 149 and the number at 102.
    LeftCaption(panel, name + "Caption", {kColumnX, y + fontSize * 0.75f}, {360.0f, 30.0f}, caption, 22.0f, kMuted).bold =
        false;
    return LeftCaption(panel, name, {kColumnX, y - 8.0f}, {400.0f, fontSize * 1.25f}, "", fontSize, colour);
}

// The picture, name and rank both popups show, and the gain of one upgrade.
void ItemInfo(GameObject& panel, ItemInfoView& view, float gainY) {
    // Reuses the heading that Popup has already made, so it relies on a child named "Title" with a
    // Text on it. The item's name can then replace the "ITEM" given at creation.
    view.nameText = panel.transform().Find("Title")->gameObject().GetComponent<engine::Text>();
    view.item = BuildSlotView(panel, "Item", {0.5f, 0.5f}, {-230.0f, 40.0f}, kItemSide, 0, nullptr);
    GameObject& rank = hud::Panel(panel, "Rank", {0.5f, 0.5f}, {-230.0f, -116.0f}, {170.0f, 46.0f}, kGold, 23.0f, 3.0f);
    view.rankText = &Caption(rank, "Text", {0.5f, 0.5f}, {0.0f, 1.0f}, {160.0f, 40.0f}, "RANK: 1", 26.0f, kGold);
    view.gainRangeText = &Figure(panel, "GainRange", "EACH UPGRADE ADDS", gainY, 34.0f, {0.55f, 1.0f, 0.6f, 1.0f});
}

// A round close control at the panel's top right; the back key presses it too.
void CornerClose(GameObject& panel, std::function<void()> close) {
    // The close action is passed in because the popups differ: the buy popup reports to MainMenu,
    // while the upgrade popup closes through its own UIPanel.
    IconButton(panel, "CloseButton", {1.0f, 1.0f}, {-58.0f, -58.0f}, {76.0f, 72.0f}, "\u2715", "", kRedFace, std::move(close))
        .answersBack = true;
}

void BuyPopup(GameObject& canvas, MainMenu& menu) {
    GameObject& panel = Popup(canvas, "PopupBuy", {1000.0f, 660.0f}, kGold, "ITEM");
    BuyPopupView& view = menu.buyPopupView;
    ItemInfo(panel, view.info, -10.0f);
    view.baseRangeText = &Figure(panel, "BaseRange", "A NEW ONE IS WORTH", 110.0f, 52.0f, kGold);
    engine::Text& hint = LeftCaption(panel, "Hint", {kColumnX, -100.0f}, {370.0f, 60.0f},
                                     "Upgrade it with gold, evolve it to rank up.", 22.0f, kLocked);
    hint.bold = false;
    hint.wrap = true;  // two lines inside the panel
    // One handler takes every answer of this popup: 0 buys with gold, 1 with gems, and the corner
    // control sends -1. The two buttons, 280 wide at -160 and 160, leave a gap of 40 between them.
    view.goldButton = BuildPriceButton(panel, "BuyGoldButton", {0.5f, 0.0f}, {-160.0f, 92.0f}, {280.0f, 108.0f},
                                       Currency::Gold, "BUY", [&menu] { menu.ButtonBuyItem(0); });
    view.gemButton = BuildPriceButton(panel, "BuyGemButton", {0.5f, 0.0f}, {160.0f, 92.0f}, {280.0f, 108.0f},
                                      Currency::Gems, "BUY", [&menu] { menu.ButtonBuyItem(1); });
    CornerClose(panel, [&menu] { menu.ButtonBuyItem(-1); });
    menu.popupBuy = &PopupOf(panel);
}

void UpgradePopup(GameObject& canvas, MainMenu& menu) {
    GameObject& panel = Popup(canvas, "PopupUpgrade", {1000.0f, 700.0f}, {0.55f, 0.95f, 0.6f, 1.0f}, "ITEM");
    UpgradePopupView& view = menu.upgradePopupView;
    ItemInfo(panel, view.info, -40.0f);
    engine::Text& value = Figure(panel, "Value", "VALUE", 150.0f, 56.0f, kGold);
    // The counter sits on the same object as the text it drives, but still has to be given the
    // pointer to it.
    view.valueText = &value.gameObject().AddComponent<CountUpText>();
    view.valueText->text = &value;
    engine::Text& extra = Figure(panel, "Extra", "FROM UPGRADES", 54.0f, 34.0f, kWhite);
    view.extraText = &extra.gameObject().AddComponent<CountUpText>();
    view.extraText->text = &extra;
    // Sets the prefix to exactly one plus sign, marking this figure as an addition to the item's
    // value.
    view.extraText->prefix.assign(1, '+');
    // Left blank here. Starting at 110 and 370 wide, it ends at 480, inside the panel's half width
    // of 500, and longer text wraps.
    view.limitText = &LeftCaption(panel, "Limit", {kColumnX, -122.0f}, {370.0f, 60.0f}, "", 22.0f, kLocked);
    view.limitText->wrap = true;
    view.upgradeButton = BuildPriceButton(panel, "UpgradeButton", {0.5f, 0.0f}, {-160.0f, 92.0f}, {280.0f, 108.0f},
                                          Currency::Gold, "UPGRADE", [&menu] { menu.ButtonUpgrade(); });
    view.evolveButton = BuildPriceButton(panel, "EvolveButton", {0.5f, 0.0f}, {160.0f, 92.0f}, {280.0f, 108.0f},
                                         Currency::Gold, "EVOLVE", [&menu] { menu.ButtonEvolve(); });
    GameObject& popup = PopupOf(panel);
    // The callback keeps a reference to this component, which works because it lives on the popup
    // that also holds the button.
    auto& closable = popup.AddComponent<UIPanel>();
    CornerClose(panel, [&closable] { closable.ClosePanel(); });
    menu.popupUpgrade = &popup;
}

void UnlockNotices(GameObject& canvas, MainMenu& menu) {
    const glm::vec4 accent = kLocked;
    // Each says it for the current character as it opens.
    menu.notificationInventoryUnlockSlot3 =
        &Notice(canvas, "NotificationInventoryUnlockSlot3", "GEAR SLOT 3 LOCKED", "", accent);
    menu.notificationInventoryUnlockSlot4 =
        &Notice(canvas, "NotificationInventoryUnlockSlot4", "GEAR SLOT 4 LOCKED", "", accent);
    // Gear and runes have notices of their own, since each row has its own slots 3 and 4.
    menu.notificationRuneUnlockSlot3 = &Notice(canvas, "NotificationRuneUnlockSlot3", "RUNE SLOT 3 LOCKED", "", accent);
    menu.notificationRuneUnlockSlot4 = &Notice(canvas, "NotificationRuneUnlockSlot4", "RUNE SLOT 4 LOCKED", "", accent);
}

// What a purchase or a reward gave, with its picture.
void ResultPanel(GameObject& canvas, MainMenu& menu) {
    GameObject& panel = Popup(canvas, "ResultPurchase", {760.0f, 560.0f}, kGold, "YOU RECEIVED");
    GameObject& popup = PopupOf(panel);
    auto& result = popup.AddComponent<ResultPurchase>();
    GameObject& gold = hud::Node(panel, "GoldPicture", {0.5f, 0.5f}, {0.0f, 60.0f}, {200.0f, 200.0f});
    engine::UIImage& goldImage = gold.AddComponent<engine::UIImage>();
    // 3 is the largest pile, the heap. The sprite points at a texture owned by shopArt, which has
    // to live as long as this image.
    goldImage.sprite = menu.shopArt->GoldPile(3);
    goldImage.raycastTarget = false;
    // Placed on the very same spot as the gold picture, so the two would overlap if both were
    // active. ResultPurchase gets a pointer to each and can switch between them.
    GameObject& gems = hud::Node(panel, "GemPicture", {0.5f, 0.5f}, {0.0f, 60.0f}, {200.0f, 200.0f});
    engine::UIImage& gemImage = gems.AddComponent<engine::UIImage>();
    gemImage.sprite = menu.shopArt->Gems();
    gemImage.raycastTarget = false;
    result.goldPicture = &gold;
    result.gemPicture = &gems;
    result.nameText = &Caption(panel, "Name", {0.5f, 0.5f}, {0.0f, -80.0f}, {700.0f, 70.0f}, "", 50.0f, kGold);
    CloseButton(popup, panel, "GREAT!", {0.0f, 76.0f});
    menu.resultPurchase = &popup;
}

}  // namespace

// Meant to be called once per menu: a second call would build another set and overwrite the
// pointers to the first.
void BuildShopPopups(GameObject& canvas, MainMenu& menu) {
    BuyPopup(canvas, menu);
    UpgradePopup(canvas, menu);
    UnlockNotices(canvas, menu);
    ResultPanel(canvas, menu);
}

}  // namespace game::menu_pages
