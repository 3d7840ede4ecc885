/*
 * Sells one character for gold or gems and keeps the card's prices, lock and owned look in step
 * with the stored balances. CanBuy is the one test behind both the buttons' look and the purchase
 * itself. A purchase writes the preference store first, then refreshes the menu, the page's
 * selection and the cards, which read their state back from there.
 */
#include "game/menu/CharacterInPage.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/menu/CharacterPage.h"
#include "game/menu/MainMenu.h"
#include "game/menu/Roster.h"
#include "game/menu/ShopPrices.h"
#include "game/profile/HandleDatabase.h"
#include "game/profile/PrefKeys.h"
#include "game/sound/SoundManager.h"

namespace game {
namespace {

engine::PreferenceStore& Store() { return engine::PreferenceStore::Current(); }

}  // namespace

void CharacterInPage::OnCreate() {
    buttonBuyMoney.button->onClick.AddListener([this] { ButtonBuyCharacter(0); });
    buttonBuyGem.button->onClick.AddListener([this] { ButtonBuyCharacter(1); });
}

void CharacterInPage::OnFirstFrame() { CheckBuy(); }

// Refuses ids outside the roster and characters already owned; one on trial can still be bought. A
// balance equal to the price is enough, and a type other than 0 or 1 gives false.
bool CharacterInPage::CanBuy(int type) const {
    if (!roster::IsCharacter(idCharacter) || roster::IsOwned(idCharacter)) return false;
    const Price& price = GetShopPrices().character;
    if (type == 1) return Store().GetInt(keys::Gem) >= price.gems;
    // Some fighters are sold for gems only.
    return type == 0 && Store().GetInt(keys::Money) >= price.gold && !roster::IsGemsOnly(idCharacter);
}

void CharacterInPage::CheckBuy() {
    // The colours come from the menu, so without it the card keeps its present look.
    const MainMenu* menu = MainMenu::Instance;
    if (!menu) return;
    const Price& price = GetShopPrices().character;
    const bool owned = roster::IsOwned(idCharacter);
    ShowPrice(buttonBuyMoney, price.gold, Store().GetInt(keys::Money), CanBuy(0), menu->moneyBuyColor,
              menu->unavailableColor);
    ShowPrice(buttonBuyGem, price.gems, Store().GetInt(keys::Gem), CanBuy(1), menu->gemBuyColor, menu->unavailableColor);
    // An owned character shows its level and strength where its prices were.
    buttonBuyMoney.button->gameObject().SetActive(!owned);
    buttonBuyGem.button->gameObject().SetActive(!owned);
    if (ownedLook) ownedLook->SetActive(owned);
    if (lockBadge) lockBadge->SetActive(roster::IsCharacter(idCharacter) && !owned && !roster::IsOnTrial(idCharacter));
    if (owned && ownedText && HandleDatabase::Instance)
        ownedText->SetText("LV." + std::to_string(HandleDatabase::Instance->ReturnLevel(idCharacter) + 1) + "   " +
                           std::to_string(HandleDatabase::Instance->ReturnCP(idCharacter)) + " CP");
}

// Tests again on the press, since the balance may have changed after the buttons were drawn. A
// refused purchase changes no balance but still runs the selection and refresh below.
void CharacterInPage::ButtonBuyCharacter(int type) {
    if (CanBuy(type)) {
        const Price& price = GetShopPrices().character;
        const std::string_view currency = type == 0 ? keys::Money : keys::Gem;
        Store().SetInt(currency, Store().GetInt(currency) - (type == 0 ? price.gold : price.gems));
        // Ownership has to be stored before SetIDCharacter below, which makes a character current
        // only if it is owned or on trial.
        Store().SetString(keys::CharacterIsOwned(idCharacter), values::OK);
    }
    if (MainMenu::Instance) MainMenu::Instance->UpdateMainMenuUI();
    if (CharacterPage::Instance) {
        CharacterPage::Instance->SetIDCharacter(idCharacter);
        // The balances changed, so every card's buttons are settled again, not only this one's.
        for (CharacterInPage* card : CharacterPage::Instance->listCharacter) card->CheckBuy();
    } else {
        CheckBuy();
    }
    if (SoundManager::Instance) SoundManager::Instance->PlayClickRight();
}

}  // namespace game
