/*
 * Checks the price table read from JSON: its loaded values, the rank limits on upgrading and
 * evolving, the refusal of broken input and the way amounts are written. The first two tests read
 * the game's own table through GetShopPrices. The refusal test instead edits a small text in
 * memory with PricesWith and hands it to Refusal, which turns the parser's exception into a string
 * that can be compared whole.
 */
#include "engine/data/DataNode.h"
#include "game/menu/ShopPrices.h"

#include <gtest/gtest.h>

namespace {

// Gives the message of the DataError that reading the text throws, or an empty string when the
// text is accepted. The name passed to Parse is the prefix the expected messages begin with. An
// exception of another type is not caught and fails the test.
std::string Refusal(const std::string& text) {
    try {
        game::ReadShopPrices(engine::DataNode::Parse(text, "prices.json"));
    } catch (const engine::DataError& fault) {
        return fault.what();
    }
    return "";
}

// The shipped file with one part replaced.
std::string PricesWith(const std::string& part, const std::string& replacement) {
    std::string text = R"({"character": {"gold": 20000, "gems": 200}, "inventoryItem": {"gold": 5000, "gems": 50},
        "runeItem": {"gold": 7500, "gems": 75}, "upgrade": {"gold": 200, "goldPerLevel": 150},
        "evolve": {"gold": 1000, "goldPerRank": 1000}, "topLevelByRank": [4, 9, 14],
        "goldPacks": [{"gems": 10, "gold": 1000}], "rewards": {"gold": 2000, "gems": 20}, "advertGold": 800})";
    const std::size_t at = text.find(part);
    // This sentence is not JSON, so a case whose part no longer matches the text above cannot pass
    // as accepted or give the refusal it expects.
    if (at == std::string::npos) return "the part to replace is not in the text: " + part;
    // Only the first occurrence is replaced, so a part must be long enough to be unique: "gems":
    // 75 alone would do, "gold" would hit the character entry.
    return text.replace(at, part.size(), replacement);
}

TEST(ShopPrices, TheShippedPricesAreTheGames) {
    const game::ShopPrices& prices = game::GetShopPrices();
    EXPECT_EQ(prices.character.gold, 20000);
    EXPECT_EQ(prices.character.gems, 200);
    EXPECT_EQ(prices.Item(game::EquipmentKind::Rune).gold, 7500);
    EXPECT_EQ(prices.Item(game::EquipmentKind::Inventory).gems, 50);
    // A base plus a step for each level or rank: 200 + 3 * 150 = 650, and below 1000 + 1 * 1000 =
    // 2000.
    EXPECT_EQ(prices.UpgradeCost(3), 650);
    EXPECT_EQ(prices.EvolveCost(1), 2000);
    // Stops the test here on a wrong count, since the next lines index the third pack.
    ASSERT_EQ(prices.goldPacks.size(), 4u);
    EXPECT_EQ(prices.goldPacks[2].gems, 500);
    EXPECT_EQ(prices.goldPacks[2].gold, 50000);
    EXPECT_EQ(prices.reward.gold, 2000);
    EXPECT_EQ(prices.reward.gems, 20);
}

// A rank upgrades below its top level, evolves at it, and the last rank never evolves; a
// rank past the table (a damaged profile) does neither.
TEST(ShopPrices, RankLimits) {
    const game::ShopPrices& prices = game::GetShopPrices();
    struct Case {
        int rank;
        int level;
        bool upgrade;
        bool evolve;
    };
    // With top levels 4, 9 and 14, each rank is tried just below its top and at it; ranks 3 and -1
    // lie on either side of the table.
    for (const Case& c : {Case{0, 3, true, false}, Case{0, 4, false, true}, Case{1, 8, true, false},
                          Case{1, 9, false, true}, Case{2, 13, true, false}, Case{2, 14, false, false},
                          Case{3, 0, false, false}, Case{-1, 0, false, false}}) {
        SCOPED_TRACE("rank " + std::to_string(c.rank) + " level " + std::to_string(c.level));
        EXPECT_EQ(prices.UpgradeAllowed(c.rank, c.level), c.upgrade);
        EXPECT_EQ(prices.EvolveAllowed(c.rank, c.level), c.evolve);
    }
}

TEST(ShopPrices, ABrokenFileIsRefusedNamingTheEntry) {
    struct Case {
        std::string text;
        std::string refusal;
    };
    for (const Case& c : {
             Case{PricesWith(R"("runeItem": {"gold": 7500, "gems": 75})", R"("runeItem": {"gold": 7500, "gems": 0})"),
                  "prices.json: runeItem gems: must be between 1 and 100000000, found 0"},
             Case{PricesWith(R"("topLevelByRank": [4, 9, 14])", R"("topLevelByRank": [4, 4, 14])"),
                  "prices.json: topLevelByRank[1]: is 4; each rank must reach higher than the one before (4)"},
             Case{PricesWith(R"("topLevelByRank": [4, 9, 14])", R"("topLevelByRank": [])"),
                  "prices.json: topLevelByRank: must name the top level of at least one rank"},
             Case{PricesWith(R"([{"gems": 10, "gold": 1000}])", R"([{"gems": 1, "gold": 1}, {"gems": 1, "gold": 1},
                  {"gems": 1, "gold": 1}, {"gems": 1, "gold": 1}, {"gems": 1, "gold": 1}])"),
                  "prices.json: goldPacks: has 5 packs; the store shows 1 to 4"},
             Case{PricesWith(R"("advertGold": 800)", R"("advertGold": 800, "bonus": 5)"),
                  "prices.json: unknown field \"bonus\""},
         }) {
        SCOPED_TRACE(c.refusal);
        EXPECT_EQ(Refusal(c.text), c.refusal);
    }
    // Replacing the first brace with itself leaves the text as it was, which proves it is accepted
    // unedited and that each refusal above comes from its edit.
    EXPECT_EQ(Refusal(PricesWith("{", "{")), "");
}

TEST(ShopPrices, AmountsAreWrittenInThousands) {
    EXPECT_EQ(game::GroupedAmount(800), "800");
    EXPECT_EQ(game::GroupedAmount(1000), "1,000");
    EXPECT_EQ(game::GroupedAmount(100000), "100,000");
    EXPECT_EQ(game::GroupedAmount(1234567), "1,234,567");
    EXPECT_EQ(game::GoldName(2000), "2,000 GOLDS");
    EXPECT_EQ(game::GemName(20), "20 GEMS");
}

}  // namespace
