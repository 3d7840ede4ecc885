#include "game/menu/ShopFixture.h"

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "game/menu/ShopArt.h"

namespace {

const std::string kBuy = "Canvas/PopupBuy/Panel/";
const std::string kUpgrade = "Canvas/PopupUpgrade/Panel/";
const char* const kOpenings[] = {"NotificationInventoryUnlockSlot3", "NotificationInventoryUnlockSlot4",
                                 "NotificationRuneUnlockSlot3", "NotificationRuneUnlockSlot4", "PopupBuy", "PopupUpgrade"};

class EquipmentScreensTest : public ShopFixture {
protected:
    static std::string Slot(const std::string& row, int slot) {
        return "Canvas/GroupInformation/" + row + std::to_string(slot);
    }
    static std::string Key(const std::string& row, int slot, const std::string& field) {
        return "Character0" + row + std::to_string(slot) + field;
    }
    // An item of character 0 as if bought and upgraded.
    void Own(const std::string& row, int slot, int value, int extra, int level, int rank) {
        prefs().SetString(Key(row, slot, "Unlock"), "OK");
        prefs().SetString(Key(row, slot, "Owned"), "OK");
        prefs().SetInt(Key(row, slot, "Value"), value);
        prefs().SetInt(Key(row, slot, "ExtraValue"), extra);
        prefs().SetInt(Key(row, slot, "Level"), level);
        prefs().SetInt(Key(row, slot, "Rank"), rank);
    }
    int Record(const std::string& row, int slot, const std::string& field) { return prefs().GetInt(Key(row, slot, field)); }
    // The value label once its count has settled.
    std::string SettledValue() {
        Seconds(1.0);
        return TextOf(kUpgrade + "Value");
    }
};

// A locked slot tells how it opens, by the current character's own number; an empty one
// offers its item; an owned one opens its upgrades.
TEST_F(EquipmentScreensTest, PressingASlotOpensWhatItOffers) {
    struct Case {
        const char* row;
        int slot;
        const char* opens;
        const char* says;  // in the notice, for character 3
    };
    prefs().SetString("CharacterIsOwned2", "OK");
    prefs().SetInt("CurrentCharacter", 2);
    prefs().SetString("Character2Rune1Owned", "OK");
    menu().UpdateMainMenuUI();
    for (const Case& c : {Case{"Inventory", 2, "NotificationInventoryUnlockSlot3", "stage 5 of CHAPTER #3"},
                          Case{"Inventory", 3, "NotificationInventoryUnlockSlot4", "stage 10 of CHAPTER #3"},
                          Case{"Rune", 2, "NotificationRuneUnlockSlot3", "round 3 with CHARACTER #3"},
                          Case{"Rune", 3, "NotificationRuneUnlockSlot4", "round 6 with CHARACTER #3"},
                          Case{"Inventory", 0, "PopupBuy", nullptr},
                          Case{"Rune", 1, "PopupUpgrade", nullptr}}) {
        SCOPED_TRACE(std::string(c.row) + std::to_string(c.slot));
        Tap(Slot(c.row, c.slot));
        for (const char* opening : kOpenings)
            EXPECT_EQ(Shown(std::string("Canvas/") + opening), opening == std::string(c.opens)) << opening;
        if (c.says) {
            EXPECT_NE(TextOf(std::string("Canvas/") + c.opens + "/Panel/Message").find(c.says), std::string::npos);
        }
        Back();
        EXPECT_FALSE(Shown(std::string("Canvas/") + c.opens));
    }
}

// The popup shows what a purchase can roll (both ends included) and what an upgrade adds,
// and each price button is usable exactly when its balance covers it.
TEST_F(EquipmentScreensTest, TheBuyPopupShowsTheRollAndThePrices) {
    struct Case {
        const char* row;
        int slot;
        int gold;
        int gems;
        const char* name;
        const char* roll;
        const char* gain;
        bool goldUsable;
        bool gemUsable;
    };
    for (const Case& c : {Case{"Inventory", 0, 5000, 49, "HP INVENTORY", "120 - 124", "10 - 20", true, false},
                          Case{"Rune", 0, 5000, 49, "HP RUNE", "125 - 129", "15 - 25", false, false},
                          Case{"Inventory", 1, 4999, 50, "DEFENSE INVENTORY", "10 - 29", "2 - 4", false, true},
                          Case{"Rune", 1, 7500, 75, "DEFENSE RUNE", "30 - 49", "3 - 5", true, true},
                          Case{"Rune", 1, 7499, 74, "DEFENSE RUNE", "30 - 49", "3 - 5", false, false}}) {
        SCOPED_TRACE(std::string(c.name) + " with " + std::to_string(c.gold) + " gold");
        Balances(c.gold, c.gems);
        Tap(Slot(c.row, c.slot));
        ASSERT_TRUE(Shown("Canvas/PopupBuy"));
        EXPECT_EQ(TextOf(kBuy + "Title"), c.name);
        EXPECT_EQ(TextOf(kBuy + "Rank/Text"), "RANK: 1");
        EXPECT_EQ(TextOf(kBuy + "Item/Badge/Level"), "LV.1");
        EXPECT_EQ(TextOf(kBuy + "BaseRange"), c.roll);
        EXPECT_EQ(TextOf(kBuy + "GainRange"), c.gain);
        EXPECT_EQ(Enabled(kBuy + "BuyGoldButton"), c.goldUsable);
        EXPECT_EQ(Enabled(kBuy + "BuyGemButton"), c.gemUsable);
        EXPECT_EQ(TextOf(kBuy + "BuyGoldButton/Price/Amount"), std::string(c.row) == "Rune" ? "7500" : "5000");
        EXPECT_EQ(TextOf(kBuy + "BuyGemButton/Price/Amount"), std::string(c.row) == "Rune" ? "75" : "50");
        Tap(kBuy + "CloseButton");
        EXPECT_FALSE(Shown("Canvas/PopupBuy"));
    }
    EXPECT_TRUE(prefs().GetString(Key("Inventory", 0, "Owned")).empty());
    EXPECT_EQ(prefs().GetInt("Money"), 7499);
}

// A purchase takes its price and rolls the item's value at the first rank; the summary
// shows the item and, from its next refresh, the stat it adds.
TEST_F(EquipmentScreensTest, BuyingPaysAndRollsTheItem) {
    struct Case {
        const char* row;
        int slot;
        const char* button;
        int goldLeft;
        int gemsLeft;
        int lowest;
        int highest;
    };
    for (const Case& c : {Case{"Inventory", 0, "BuyGoldButton", 1000, 100, 120, 124},
                          Case{"Rune", 1, "BuyGemButton", 6000, 25, 30, 49}}) {
        SCOPED_TRACE(c.row);
        Balances(6000, 100);
        Tap(Slot(c.row, c.slot));
        Tap(kBuy + c.button);
        EXPECT_FALSE(Shown("Canvas/PopupBuy"));
        EXPECT_EQ(prefs().GetInt("Money"), c.goldLeft);
        EXPECT_EQ(prefs().GetInt("Gem"), c.gemsLeft);
        EXPECT_EQ(prefs().GetString(Key(c.row, c.slot, "Owned")), "OK");
        const int value = Record(c.row, c.slot, "Value");
        EXPECT_GE(value, c.lowest);
        EXPECT_LE(value, c.highest);
        EXPECT_EQ(Record(c.row, c.slot, "Level"), 0);
        EXPECT_TRUE(Shown(Slot(c.row, c.slot) + "/Badge"));
        Seconds(1.1);
        const std::string stat = c.slot == 0 ? "HP" : "DEFENSE";
        EXPECT_EQ(TextOf("Canvas/GroupInformation/Stat" + stat + "/Extra"), "EXTRA: +" + std::to_string(value));
    }
    EXPECT_EQ(prefs().GetInt("CurrentCharacter"), 0);
}

// Only an open, empty slot is sold, so a stale popup cannot roll an owned item anew.
TEST_F(EquipmentScreensTest, AnOwnedItemIsNotSoldAgain) {
    Own("Inventory", 1, 40, 12, 4, 0);
    Balances(90000, 900);
    menu().typeEquidment = game::EquipmentKind::Inventory;
    menu().currentSlot = 1;
    menu().ButtonBuyItem(0);
    EXPECT_EQ(prefs().GetInt("Money"), 90000);
    EXPECT_EQ(Record("Inventory", 1, "Value"), 40);
}

// Upgrades cost 150 gold more at every level; each rank stops at its top level, where only
// the evolve (1000 gold more at every rank) goes on, until the last rank's top.
TEST_F(EquipmentScreensTest, UpgradesAndEvolvesFollowTheRankLimits) {
    Own("Inventory", 2, 70, 0, 0, 0);
    Balances(1000000, 0);
    Tap(Slot("Inventory", 2));
    ASSERT_TRUE(Shown("Canvas/PopupUpgrade"));
    struct Rank {
        std::vector<int> upgradeCosts;
        int evolveCost;  // 0: no evolve
    };
    const Rank ranks[] = {{{200, 350, 500, 650}, 1000},
                          {{200, 350, 500, 650, 800, 950, 1100, 1250, 1400}, 2000},
                          {{200, 350, 500, 650, 800, 950, 1100, 1250, 1400, 1550, 1700, 1850, 2000, 2150}, 0}};
    int spent = 0;
    for (int rank = 0; rank < 3; ++rank) {
        SCOPED_TRACE("rank " + std::to_string(rank));
        for (const int cost : ranks[rank].upgradeCosts) {
            EXPECT_EQ(TextOf(kUpgrade + "UpgradeButton/Price/Amount"), std::to_string(cost));
            ASSERT_TRUE(Enabled(kUpgrade + "UpgradeButton"));
            EXPECT_FALSE(Enabled(kUpgrade + "EvolveButton"));
            Tap(kUpgrade + "UpgradeButton");
            spent += cost;
            EXPECT_EQ(prefs().GetInt("Money"), 1000000 - spent);
        }
        const int top = static_cast<int>(ranks[rank].upgradeCosts.size());
        EXPECT_EQ(Record("Inventory", 2, "Level"), top);
        EXPECT_EQ(TextOf(kUpgrade + "Item/Badge/Level"), "LV." + std::to_string(top + 1));
        EXPECT_FALSE(Enabled(kUpgrade + "UpgradeButton"));
        EXPECT_EQ(Enabled(kUpgrade + "EvolveButton"), ranks[rank].evolveCost > 0);
        if (ranks[rank].evolveCost == 0) break;
        EXPECT_EQ(TextOf(kUpgrade + "EvolveButton/Price/Amount"), std::to_string(ranks[rank].evolveCost));
        Tap(kUpgrade + "EvolveButton");
        spent += ranks[rank].evolveCost;
        EXPECT_EQ(prefs().GetInt("Money"), 1000000 - spent);
        EXPECT_EQ(Record("Inventory", 2, "Rank"), rank + 1);
        EXPECT_EQ(TextOf(kUpgrade + "Rank/Text"), "RANK: " + std::to_string(rank + 2));
    }
    EXPECT_EQ(Record("Inventory", 2, "Rank"), 2);
    EXPECT_EQ(TextOf(kUpgrade + "Limit"), "FULLY UPGRADED");
}

// The popup offers what the money covers; the actions check it again, for a popup left
// open while the money or the current character changed.
TEST_F(EquipmentScreensTest, UpgradingWithoutTheGoldOrTheItemChangesNothing) {
    Own("Rune", 0, 150, 0, 0, 0);
    Balances(199, 0);
    Tap(Slot("Rune", 0));
    EXPECT_FALSE(Enabled(kUpgrade + "UpgradeButton"));
    EXPECT_EQ(Find(kUpgrade + "UpgradeButton/Price/Amount").GetComponent<engine::Text>()->color, game::kUnaffordable);
    menu().ButtonUpgrade();
    EXPECT_TRUE(LastClickRefused());
    EXPECT_EQ(prefs().GetInt("Money"), 199);
    EXPECT_EQ(Record("Rune", 0, "Level"), 0);

    Back();
    Balances(5000, 0);
    Tap(Slot("Rune", 0));
    EXPECT_TRUE(Enabled(kUpgrade + "UpgradeButton"));
    prefs().SetString("Character0Rune0Owned", "");  // as if another character were current now
    menu().ButtonUpgrade();
    menu().ButtonEvolve();
    EXPECT_EQ(prefs().GetInt("Money"), 5000);
    EXPECT_EQ(Record("Rune", 0, "Level"), 0);
}

// Right after an upgrade the value counts up to its new total with the gain beside it;
// opened again, the popup shows the value alone.
TEST_F(EquipmentScreensTest, TheValueCountsUpAfterAnUpgrade) {
    Own("Inventory", 3, 61, 5, 1, 0);
    Balances(1000, 0);
    Tap(Slot("Inventory", 3));
    EXPECT_EQ(TextOf(kUpgrade + "Value"), "61");
    EXPECT_EQ(TextOf(kUpgrade + "Extra"), "+5");
    Tap(kUpgrade + "UpgradeButton");
    const int value = Record("Inventory", 3, "Value");
    const int gain = value - 61;
    EXPECT_GE(gain, 2);
    EXPECT_LE(gain, 4);
    EXPECT_EQ(Record("Inventory", 3, "ExtraValue"), 5 + gain);
    EXPECT_EQ(prefs().GetInt("Money"), 650);
    const std::string counting = TextOf(kUpgrade + "Value");
    EXPECT_LT(std::stoi(counting), value) << counting;
    EXPECT_EQ(SettledValue(), std::to_string(value) + " (+" + std::to_string(gain) + ")");
    EXPECT_EQ(TextOf(kUpgrade + "Extra"), "+" + std::to_string(5 + gain));

    Back();
    Tap(Slot("Inventory", 3));
    EXPECT_EQ(TextOf(kUpgrade + "Value"), std::to_string(value));
}

// An evolve rolls a fresh value at the next rank and starts its levels and gains again.
TEST_F(EquipmentScreensTest, AnEvolveStartsTheNextRankAfresh) {
    Own("Inventory", 2, 40, 12, 4, 0);
    Balances(1000, 0);
    Tap(Slot("Inventory", 2));
    Tap(kUpgrade + "EvolveButton");
    EXPECT_EQ(prefs().GetInt("Money"), 0);
    EXPECT_EQ(Record("Inventory", 2, "Rank"), 1);
    EXPECT_EQ(Record("Inventory", 2, "Level"), 0);
    EXPECT_EQ(Record("Inventory", 2, "ExtraValue"), 0);
    const int value = Record("Inventory", 2, "Value");
    EXPECT_GE(value, 65);  // an Attack item rolls 60-79 at rank 0, 65-89 at rank 1
    EXPECT_LE(value, 89);
    EXPECT_EQ(SettledValue(), std::to_string(value));
    EXPECT_EQ(TextOf(kUpgrade + "Item/Badge/Level"), "LV.1");
    EXPECT_EQ(Find(kUpgrade + "Item/Badge").GetComponent<engine::UIImage>()->sprite.gradient->start,
              menu().listRankSlot[1].gradient->start);
    EXPECT_EQ(Find(kUpgrade + "Item/Badge/Icon").GetComponent<engine::UIImage>()->sprite.texture,
              &menu().shopArt->ItemTexture(game::EquipmentKind::Inventory, 2, 1));
}

// Every slot of both rows has its own picture at every rank: no two are the same.
TEST_F(EquipmentScreensTest, EachSlotAndRankHasItsOwnIcon) {
    std::set<std::vector<std::uint8_t>> pictures;
    for (const game::EquipmentKind kind : {game::EquipmentKind::Inventory, game::EquipmentKind::Rune})
        for (int slot = 0; slot < 4; ++slot)
            for (int rank = 0; rank < game::ShopArt::kRankLooks; ++rank) {
                const std::vector<std::uint8_t>& pixels = menu().shopArt->ItemTexture(kind, slot, rank).pixels();
                int covered = 0;
                for (std::size_t alpha = 3; alpha < pixels.size(); alpha += 4) covered += pixels[alpha] > 128;
                EXPECT_GT(covered, static_cast<int>(pixels.size() / 4 / 5)) << "a fifth of the icon at least";
                pictures.insert(pixels);
            }
    EXPECT_EQ(pictures.size(), 24u);
}

TEST_F(EquipmentScreensTest, FocusReachesThePopupsButtonsAndNothingBehindThem) {
    Own("Inventory", 1, 40, 0, 0, 0);
    Balances(90000, 900);
    // The buy popup's two prices and close control; the upgrade popup's upgrade and close,
    // its evolve waiting for the top level.
    for (const auto& [slot, controls] : {std::pair{Slot("Inventory", 0), 3u}, std::pair{Slot("Inventory", 1), 2u}}) {
        SCOPED_TRACE(slot);
        Tap(slot);
        const FocusWalk walk = WalkFocus();
        EXPECT_EQ(walk.found, walk.reachable);
        EXPECT_EQ(walk.found.size(), controls);
        EXPECT_FALSE(Reachable(Slot("Inventory", 0)));
        Back();
    }
}

}  // namespace

// Every text of both popups fits its own box, wrapped where it wraps, and its words lie
// inside its panel: the buy popup's note ran past the panel's edge.
TEST_F(EquipmentScreensTest, ThePopupsTextsStayInsideThem) {
    Own("Rune", 1, 150, 30, 2, 1);
    for (const auto& [slot, panelPath] : {std::pair{Slot("Inventory", 0), kBuy}, std::pair{Slot("Rune", 1), kUpgrade}}) {
        SCOPED_TRACE(panelPath);
        Tap(slot);
        Seconds(1.0);
        const engine::GameObject& panel = Find(panelPath.substr(0, panelPath.size() - 1));
        const engine::Rect inside = panel.GetComponent<engine::RectTransform>()->screenRect();
        int checked = 0;
        for (const engine::Text* text : panel.GetComponentsInChildren<engine::Text>()) {
            if (text->text().empty()) continue;
            const auto& rect = *text->gameObject().GetComponent<engine::RectTransform>();
            const engine::Rect box = rect.screenRect();
            const engine::Font* font = engine::Font::Get(text->bold);
            ASSERT_NE(font, nullptr);
            const int pixels = static_cast<int>(std::lround(text->fontSize * std::abs(rect.frame().scale.y)));
            const engine::TextLayout layout(*font, text->text(), pixels, text->wrap ? box.size().x : 0.0f, text->lineSpacing);
            const std::string name = text->gameObject().path() + " \"" + text->text() + "\"";
            EXPECT_LE(layout.width(), box.size().x + 1.0f) << name;
            EXPECT_LE(layout.height(), box.size().y + 1.0f) << name;
            // Where the words are drawn across the box, by its alignment.
            const float slack = box.size().x - layout.width();
            const float left = box.min.x + (text->horizontalAlign == engine::HorizontalAlign::Left     ? 0.0f
                                            : text->horizontalAlign == engine::HorizontalAlign::Center ? slack * 0.5f
                                                                                                       : slack);
            EXPECT_TRUE(left >= inside.min.x && left + layout.width() <= inside.max.x && box.min.y >= inside.min.y &&
                        box.max.y <= inside.max.y)
                << name << " leaves the panel";
            ++checked;
        }
        EXPECT_GT(checked, 5);
        Back();
    }
}
