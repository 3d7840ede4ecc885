/*
 * Turns the price data into one checked ShopPrices table and answers from it what an upgrade or
 * evolution costs. ReadShopPrices tests the keys and range of what it copies, so the sums made
 * later from those fields stay within an int. Content() owns the shared table, filled through
 * ReadFile, and GetShopPrices hands it out by reference. The rules for ranks and levels all rest
 * on TopLevel.
 */
#include "game/menu/ShopPrices.h"

#include "engine/data/DataNode.h"
#include "game/content/ContentLibrary.h"


namespace game {
namespace {

// The store page shows the packs side by side, with the free-gold card beside them.
constexpr std::size_t kMostPacks = 4;
constexpr int kMostAmount = 100000000;  // far from overflowing a balance

int Amount(const engine::DataNode& node) { return node.IntIn(1, kMostAmount); }

Price ReadPrice(const engine::DataNode& node) {
    node.AllowOnly({"gold", "gems"});
    return {Amount(node["gold"]), Amount(node["gems"])};
}

// The list must rise strictly: 10, 20, 30 is accepted, while 10, 20, 20 is refused at the third
// entry. The empty test comes first because back() on an empty vector is undefined.
std::vector<int> TopLevels(const engine::DataNode& node) {
    std::vector<int> levels;
    for (const engine::DataNode& entry : node.Items()) {
        const int level = entry.IntIn(0, 1000);
        if (!levels.empty() && level <= levels.back())
            entry.Fail("is " + std::to_string(level) + "; each rank must reach higher than the one before (" +
                       std::to_string(levels.back()) + ")");
        levels.push_back(level);
    }
    if (levels.empty()) node.Fail("must name the top level of at least one rank");
    return levels;
}

std::vector<GoldPack> Packs(const engine::DataNode& node) {
    std::vector<GoldPack> packs;
    for (const engine::DataNode& entry : node.Items()) {
        entry.AllowOnly({"gems", "gold"});
        packs.push_back({Amount(entry["gems"]), Amount(entry["gold"])});
    }
    // Counted after the whole list is read, so the message can give the real number of packs.
    if (packs.empty() || packs.size() > kMostPacks)
        node.Fail("has " + std::to_string(packs.size()) + " packs; the store shows 1 to " + std::to_string(kMostPacks));
    return packs;
}

ShopPrices ReadFile() { return ReadShopPrices(engine::DataNode::ReadFile(AssetPath("menu/prices.json"))); }

ContentKind<ShopPrices>& Content() {
    // Built on the first call, so it exists whichever of kRegistered and GetShopPrices asks first.
    static ContentKind<ShopPrices> kind("shop prices", &ReadFile);
    return kind;
}

// Read with every other kind at start, so a broken file stops the game before it opens.
[[maybe_unused]] const ContentKindBase& kRegistered = Content();

}  // namespace

ShopPrices ReadShopPrices(const engine::DataNode& root) {
    root.AllowOnly({"character", "inventoryItem", "runeItem", "upgrade", "evolve", "topLevelByRank", "goldPacks",
                    "rewards", "advertGold"});
    ShopPrices prices;
    prices.character = ReadPrice(root["character"]);
    prices.inventoryItem = ReadPrice(root["inventoryItem"]);
    prices.runeItem = ReadPrice(root["runeItem"]);
    const engine::DataNode upgrade = root["upgrade"];
    upgrade.AllowOnly({"gold", "goldPerLevel"});
    prices.upgradeGold = Amount(upgrade["gold"]);
    // The smaller limit bounds the sum in UpgradeCost: at level 999 it is at most 100,000 * 999 +
    // 100,000,000 = 199,900,000, well inside an int. Zero is allowed here and gives a flat price.
    prices.upgradeGoldPerLevel = upgrade["goldPerLevel"].IntIn(0, kMostAmount / 1000);
    const engine::DataNode evolve = root["evolve"];
    evolve.AllowOnly({"gold", "goldPerRank"});
    prices.evolveGold = Amount(evolve["gold"]);
    prices.evolveGoldPerRank = evolve["goldPerRank"].IntIn(0, kMostAmount / 1000);
    prices.topLevelByRank = TopLevels(root["topLevelByRank"]);
    prices.goldPacks = Packs(root["goldPacks"]);
    prices.reward = ReadPrice(root["rewards"]);
    prices.advertGold = Amount(root["advertGold"]);
    return prices;
}

const ShopPrices& GetShopPrices() { return Content().Get(); }

int ShopPrices::TopLevel(int rank) const {
    // Tested before the cast below, which would turn a negative rank into a huge index.
    if (rank < 0 || rank >= static_cast<int>(topLevelByRank.size())) return -1;
    return topLevelByRank[static_cast<std::size_t>(rank)];
}

// With top levels 10 and 20, a rank 0 item upgrades from levels 0 to 9, and at 10 it can only
// evolve.
bool ShopPrices::UpgradeAllowed(int rank, int level) const { return level >= 0 && level < TopLevel(rank); }

bool ShopPrices::EvolveAllowed(int rank, int level) const {
    return rank + 1 < static_cast<int>(topLevelByRank.size()) && level == TopLevel(rank);
}

std::optional<int> ShopPrices::UpgradePrice(int rank, int level) const {
    if (!UpgradeAllowed(rank, level)) return std::nullopt;
    return UpgradeCost(level);
}

std::optional<int> ShopPrices::EvolvePrice(int rank, int level) const {
    if (!EvolveAllowed(rank, level)) return std::nullopt;
    return EvolveCost(rank);
}

std::string GroupedAmount(int amount) {
    // Widened before negating, because the lowest int has no positive counterpart.
    std::string digits = std::to_string(amount < 0 ? -static_cast<long long>(amount) : amount);
    // Works from the right so that earlier commas do not shift the next position: 1234567 gets one
    // at 4, then at 1, giving 1,234,567. Stopping at 0 keeps 123 from becoming ",123".
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
    return amount < 0 ? "-" + digits : digits;
}

std::string GoldName(int gold) { return GroupedAmount(gold) + " GOLDS"; }
std::string GemName(int gems) { return GroupedAmount(gems) + " GEMS"; }

}  // namespace game
