#pragma once

#include "game/profile/ProfileTypes.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class DataNode;
}

namespace game {

// What something costs in each currency.
struct Price {
    int gold = 0;
    int gems = 0;
};

// A store pack: gems paid for gold received.
struct GoldPack {
    int gems = 0;
    int gold = 0;
};

// Everything the menus sell and pay, from assets/menu/prices.json: characters, items,
// upgrades and evolutions, the gold packs and the progress rewards.
struct ShopPrices {
    Price character;
    Price inventoryItem;
    Price runeItem;
    int upgradeGold = 0;          // the first upgrade of a rank
    int upgradeGoldPerLevel = 0;  // added for every level the item already has
    int evolveGold = 0;           // evolving from rank 0
    int evolveGoldPerRank = 0;    // added for every rank the item already has
    // The highest level of each rank. An item upgrades while below it and evolves at it,
    // except at the last rank, which is as far as an item goes.
    std::vector<int> topLevelByRank;
    std::vector<GoldPack> goldPacks;
    Price reward;     // an even reward pays the gold, an odd one the gems
    int advertGold = 0;  // what watching a rewarded advert pays

    const Price& Item(EquipmentKind kind) const { return kind == EquipmentKind::Inventory ? inventoryItem : runeItem; }
    int UpgradeCost(int level) const { return upgradeGoldPerLevel * level + upgradeGold; }
    int EvolveCost(int rank) const { return evolveGoldPerRank * rank + evolveGold; }
    // The rank's limits; a rank past the table (a damaged profile) can do neither.
    bool UpgradeAllowed(int rank, int level) const;
    bool EvolveAllowed(int rank, int level) const;
    // The cost of an upgrade or an evolve that the limits allow; none when they do not.
    std::optional<int> UpgradePrice(int rank, int level) const;
    std::optional<int> EvolvePrice(int rank, int level) const;
    int TopLevel(int rank) const;  // -1 for a rank past the table
};

// The game's prices, read on first use, at start and on F5.
const ShopPrices& GetShopPrices();
// Reads the prices from the root of a data file; a missing or non-positive price, a rank
// table that does not rise, or a pack list the store page cannot hold is refused naming
// the file and the entry (engine::DataError).
ShopPrices ReadShopPrices(const engine::DataNode& root);

// "1,000" for 1000: amounts as the store writes them.
std::string GroupedAmount(int amount);
// What a payment is called on the result panel: "1,000 GOLDS", "20 GEMS".
std::string GoldName(int gold);
std::string GemName(int gems);

}  // namespace game
