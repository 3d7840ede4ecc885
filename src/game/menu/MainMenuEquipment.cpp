/*
 * Runs the purchase, upgrade and evolve of the current character's gear and runes. A slot press
 * records the row and slot in the menu's fields and opens a notice, the buy popup or the upgrade
 * popup; the popup buttons later act on those recorded fields, not on arguments. Prices and limits
 * come from the shop prices, balances from the preference store and item state from the handle
 * database. Buttons read the state afresh before charging, and the popup and summary are refilled
 * only after a change is stored.
 */
#include "game/menu/MainMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/menu/CountUpText.h"
#include "game/menu/ShopPrices.h"
#include "game/profile/HandleDatabase.h"
#include "game/profile/PrefKeys.h"
#include "game/sound/SoundManager.h"

#include <string>

namespace game {
namespace {

using enum EquipmentKind;

constexpr glm::vec4 kUpgradeColour{0.45f, 0.92f, 0.5f, 1.0f};
constexpr glm::vec4 kEvolveColour{0.78f, 0.55f, 1.0f, 1.0f};

engine::PreferenceStore& Store() { return engine::PreferenceStore::Current(); }
// The instance is dereferenced unchecked, so the database must exist before a slot is pressed.
HandleDatabase& Database() { return *HandleDatabase::Instance; }
int CurrentCharacter() { return Store().GetInt(keys::CurrentCharacter); }

void PlayClick() {
    if (SoundManager::Instance) SoundManager::Instance->PlayClickRight();
}

void PlayRefusal() {
    if (SoundManager::Instance) SoundManager::Instance->PlayClickWrong();
}

// `idSlot` indexes the tables directly and must be 0 to 3. Defense comes before attack here,
// unlike in the summary's stat rows.
const char* ItemName(EquipmentKind kind, int idSlot) {
    static const char* const kInventory[] = {"HP INVENTORY", "DEFENSE INVENTORY", "ATTACK INVENTORY", "SKILL INVENTORY"};
    static const char* const kRune[] = {"HP RUNE", "DEFENSE RUNE", "ATTACK RUNE", "SKILL RUNE"};
    return (kind == Inventory ? kInventory : kRune)[idSlot];
}

std::string RangeText(ValueRange range) { return std::to_string(range.low) + " - " + std::to_string(range.high); }

bool IsSlot(int idSlot) { return idSlot >= 0 && idSlot < 4; }

// What the upgrade popup says of the item's level limit.
std::string LimitText(const ShopPrices& prices, int rank, int level) {
    // Ranks and levels are stored from 0 and shown from 1. If TopLevel(0) were 9, an item at rank
    // 0 would read "RANK 1 GOES UP TO LV.10".
    if (prices.UpgradeAllowed(rank, level))
        return "RANK " + std::to_string(rank + 1) + " GOES UP TO LV." + std::to_string(prices.TopLevel(rank) + 1);
    // Reached only when no upgrade is allowed. The next rank in shown numbers is rank + 2, so an
    // item stored at rank 0 is told of RANK 2.
    if (prices.EvolveAllowed(rank, level)) return "TOP LEVEL: EVOLVE TO REACH RANK " + std::to_string(rank + 2);
    return "FULLY UPGRADED";
}

}  // namespace

void MainMenu::ButtonSlotInventory(int idSlot) { PressSlot(Inventory, idSlot); }
void MainMenu::ButtonSlotRune(int idSlot) { PressSlot(Rune, idSlot); }

// A locked slot tells how it opens, an empty one offers its item, an owned one upgrades.
void MainMenu::PressSlot(EquipmentKind kind, int idSlot) {
    const int idCharacter = CurrentCharacter();
    // Recorded before the range check, so an invalid slot can stay in `currentSlot`; ButtonBuyItem
    // and ChangeItem therefore test it again.
    currentSlot = idSlot;
    typeEquidment = kind;
    PlayClick();
    if (!IsSlot(idSlot)) return;
    const SlotRecord slot = Database().ReturnSlot(kind, idCharacter, idSlot);
    if (!slot.unlocked) {
        ShowUnlockNotice(kind, idSlot, idCharacter);
        return;
    }
    if (!slot.owned) {
        FillBuyPopup(idCharacter, idSlot);
        popupBuy->SetActive(true);
        return;
    }
    // Cleared before the popup is filled, or the gain of an earlier upgrade would be shown beside
    // this item's value.
    isUpgrade = false;
    popupUpgrade->SetActive(true);
    if (kind == Inventory) UpdateUpgradeIventoryUI(idCharacter, idSlot);
    else UpdateUpgradeRuneUI(idCharacter, idSlot);
}

// Slots 2 and 3 open by progress with the character's own number: its chapter's stages 5
// and 10 for gear, league rounds 3 and 6 won with it for runes.
void MainMenu::ShowUnlockNotice(EquipmentKind kind, int idSlot, int idCharacter) {
    engine::GameObject* notice = nullptr;
    if (idSlot == 2) notice = kind == Inventory ? notificationInventoryUnlockSlot3 : notificationRuneUnlockSlot3;
    if (idSlot == 3) notice = kind == Inventory ? notificationInventoryUnlockSlot4 : notificationRuneUnlockSlot4;
    // Slots 0 and 1 have no notice, so a press on them while locked ends here with just the click.
    if (!notice) return;
    const std::string number = std::to_string(idCharacter + 1);
    const std::string message =
        kind == Inventory ? "Clear stage " + std::string(idSlot == 2 ? "5" : "10") + " of CHAPTER #" + number +
                                " with any fighter to open this gear slot for CHARACTER #" + number + "."
                          : "Win league round " + std::string(idSlot == 2 ? "3" : "6") + " with CHARACTER #" + number +
                                " to open this rune slot.";
    // The message is written each time because one notice serves all characters. Without a
    // "Panel/Message" child the notice still opens with the text it has; a child found there must
    // carry a Text.
    if (engine::Transform* text = notice->transform().Find("Panel/Message"))
        text->gameObject().GetComponent<engine::Text>()->SetText(message);
    notice->SetActive(true);
}

void MainMenu::FillItemInfo(ItemInfoView& view, EquipmentKind kind, int idSlot, int rank, int level) {
    view.nameText->SetText(ItemName(kind, idSlot));
    view.rankText->SetText("RANK: " + std::to_string(rank + 1));
    view.gainRangeText->SetText(RangeText(Database().ReturnUpgradeGainRange(kind, idSlot)));
    // The slot is passed as open and owned whatever its real state, so an item still for sale is
    // drawn with its picture and rank frame too.
    ShowSlot(view.item, {.open = true, .owned = true, .level = level, .rank = rank}, kind, idSlot, *shopArt, listRankSlot);
    // Set after ShowSlot so that this wording is the one that stays; level 0 reads "LV.1".
    view.item.levelText->SetText("LV." + std::to_string(level + 1));
}

// Reads the row from `typeEquidment`, so PressSlot must have set it first.
void MainMenu::FillBuyPopup(int idCharacter, int idSlot) {
    const SlotRecord slot = Database().ReturnSlot(typeEquidment, idCharacter, idSlot);
    FillItemInfo(buyPopupView.info, typeEquidment, idSlot, slot.rank, slot.level);
    // A purchase always rolls at the first rank.
    buyPopupView.baseRangeText->SetText(RangeText(*Database().ReturnValueRange(typeEquidment, idSlot, 0)));
    const Price& price = GetShopPrices().Item(typeEquidment);
    const int money = Store().GetInt(keys::Money);
    const int gems = Store().GetInt(keys::Gem);
    // A balance equal to the price is enough: 50 gems can pay a price of 50. Each button is judged
    // by its own currency.
    ShowPrice(buyPopupView.goldButton, price.gold, money, money >= price.gold, moneyBuyColor, unavailableColor);
    ShowPrice(buyPopupView.gemButton, price.gems, gems, gems >= price.gems, gemBuyColor, unavailableColor);
}

// Nothing is charged unless the type, slot, balance and slot state all pass. Whatever the outcome,
// the menu is refreshed and the popup closes, which is how any other `type` serves as a cancel.
void MainMenu::ButtonBuyItem(int type) {
    if ((type == 0 || type == 1) && IsSlot(currentSlot)) {
        const int idCharacter = CurrentCharacter();
        const std::string_view currency = type == 0 ? keys::Money : keys::Gem;
        const Price& prices = GetShopPrices().Item(typeEquidment);
        const int price = type == 0 ? prices.gold : prices.gems;
        const int balance = Store().GetInt(currency);
        // Only an open, empty slot is sold: selling an owned one again would roll it anew
        // and take its upgrades.
        const SlotRecord slot = Database().ReturnSlot(typeEquidment, idCharacter, currentSlot);
        if (balance >= price && slot.unlocked && !slot.owned) {
            // The balance was read above in the chosen currency. Payment and item are written
            // together here, with no suspension between them, to keep the sale whole.
            Store().SetInt(currency, balance - price);
            Database().SetOwnedItem(typeEquidment, idCharacter, currentSlot, values::OK, 0);
        }
    }
    UpdateMainMenuUI();
    popupBuy->SetActive(false);
    PlayClick();
}

void MainMenu::UpdateUpgradeIventoryUI(int idCharacter, int idSlot) { FillUpgradePopup(Inventory, idCharacter, idSlot); }
void MainMenu::UpdateUpgradeRuneUI(int idCharacter, int idSlot) { FillUpgradePopup(Rune, idCharacter, idSlot); }

void MainMenu::FillUpgradePopup(EquipmentKind kind, int idCharacter, int idSlot) {
    const SlotRecord slot = Database().ReturnSlot(kind, idCharacter, idSlot);
    UpgradePopupView& view = upgradePopupView;
    FillItemInfo(view.info, kind, idSlot, slot.rank, slot.level);
    // Right after an upgrade the value counts up to its new total, the gain beside it.
    view.valueText->Show(slot.value, isUpgrade ? " (+" + std::to_string(valueExtra) + ")" : "", isUpgrade);
    // The accumulated gains count up under the same flag as the value, so both animate only after
    // an upgrade.
    view.extraText->Show(slot.extraValue, "", isUpgrade);
    const ShopPrices& prices = GetShopPrices();
    view.limitText->SetText(LimitText(prices, slot.rank, slot.level));
    const int money = Store().GetInt(keys::Money);
    // An empty optional means the rules forbid the step at this rank and level. It is kept apart
    // from the plain cost so that the button can still show a figure while being unavailable.
    const std::optional<int> upgrade = prices.UpgradePrice(slot.rank, slot.level);
    const std::optional<int> evolve = prices.EvolvePrice(slot.rank, slot.level);
    // Available only if the step is allowed and affordable; the test of `upgrade` must come first,
    // since it guards the dereference.
    ShowPrice(view.upgradeButton, prices.UpgradeCost(slot.level), money, upgrade && money >= *upgrade, kUpgradeColour,
              unavailableColor);
    ShowPrice(view.evolveButton, prices.EvolveCost(slot.rank), money, evolve && money >= *evolve, kEvolveColour,
              unavailableColor);
}

void MainMenu::ButtonUpgrade() {
    // The callback runs after the price is taken and before ChangeItem refills the popup, so the
    // flag and gain set here are what that refill shows.
    ChangeItem(&ShopPrices::UpgradePrice, [this](int idCharacter) {
        isUpgrade = true;
        valueExtra = Database().UpgradeItem(typeEquidment, idCharacter, currentSlot);
    });
}

void MainMenu::ButtonEvolve() {
    ChangeItem(&ShopPrices::EvolvePrice, [this](int idCharacter) {
        // An evolve has no gain to show, so the refill presents the new value without counting up.
        isUpgrade = false;
        Database().EvolveItem(typeEquidment, idCharacter, currentSlot);
    });
}

// The popup offers only what the rules allow; they are checked again here because the
// popup can outlive what it showed (a trial ending changes the current character).
void MainMenu::ChangeItem(ItemPrice priceOf, const std::function<void(int idCharacter)>& change) {
    const int idCharacter = CurrentCharacter();
    if (!IsSlot(currentSlot)) return;
    const SlotRecord slot = Database().ReturnSlot(typeEquidment, idCharacter, currentSlot);
    // Calls the chosen ShopPrices member through its pointer; the result is empty when the step is
    // not allowed.
    const std::optional<int> cost = (GetShopPrices().*priceOf)(slot.rank, slot.level);
    const int money = Store().GetInt(keys::Money);
    // With a cost of 300, a balance of 250 is refused and 300 is accepted, leaving 0. A refusal
    // stores nothing and refills the popup, so it shows the state that caused it.
    if (!slot.owned || !cost || money < *cost) {
        FillUpgradePopup(typeEquidment, idCharacter, currentSlot);
        PlayRefusal();
        return;
    }
    Store().SetInt(keys::Money, money - *cost);
    change(idCharacter);
    // Has to follow both the payment and the change, because it reads balance, rank and level back
    // from storage and prices the next step from them.
    FillUpgradePopup(typeEquidment, idCharacter, currentSlot);
    UpdateMainMenuUI();
    PlayClick();
}

}  // namespace game
