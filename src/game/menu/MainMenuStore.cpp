#include "game/menu/MainMenu.h"

#include "engine/prefs/PreferenceStore.h"
#include "game/menu/ResultPurchase.h"
#include "game/menu/ShopPrices.h"
#include "game/menu/Toast.h"
#include "game/profile/PrefKeys.h"
#include "game/profile/StoredNumbers.h"
#include "game/sound/SoundManager.h"

namespace game {

// Gems buy gold; too few gems are refused with the wrong click and a word on the page.
void MainMenu::ButtonBuyGold(int type) {
    const std::vector<GoldPack>& packs = GetShopPrices().goldPacks;
    if (type < 0 || type >= static_cast<int>(packs.size())) return;
    const GoldPack& pack = packs[static_cast<std::size_t>(type)];
    engine::PreferenceStore& store = engine::PreferenceStore::Current();
    const int gems = store.GetInt(keys::Gem);
    if (gems < pack.gems) {
        if (SoundManager::Instance) SoundManager::Instance->PlayClickWrong();
        if (storeRefusal)
            storeRefusal->Show("NOT ENOUGH GEMS: this pack costs " + std::to_string(pack.gems) + ", you have " +
                               std::to_string(gems));
        return;
    }
    store.SetInt(keys::Gem, gems - pack.gems);
    store.SetInt(keys::Money, SaturatingAdd(store.GetInt(keys::Money), pack.gold));
    // The balances show the change at once rather than at the next second's refresh.
    FillLabels();
    if (ResultPurchase::Instance) {
        ResultPurchase::Instance->SetName(GoldName(pack.gold));
        ResultPurchase::Instance->Show(Currency::Gold);
    }
    if (SoundManager::Instance) SoundManager::Instance->PlayClickRight();
}

}  // namespace game
