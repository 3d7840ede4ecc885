#include "game/menu/MenuFixture.h"

#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace {

constexpr const char* kSummary = "Canvas/GroupInformation/";

class SummaryTest : public MenuFixture {
protected:
    float WidthOf(const std::string& path) { return Find(kSummary + path).GetComponent<engine::RectTransform>()->sizeDelta().x; }
};

// Bars fill by the total against 700 for HP and 350 for the rest, the base bar in front by
// the base alone; extras are the two rows' item values of the stat's slot.
TEST_F(SummaryTest, StatBarsShowBaseAndEquipmentAndSaturate) {
    LoadMenu();
    prefs().SetInt("CurrentCharacter", 1);
    database().SetHP(1, 650);
    database().SetValueInventory(1, 0, 30);
    database().SetValueRune(1, 0, 20);
    database().SetAttack(1, 300);
    database().SetValueInventory(1, 2, 60);
    database().SetDefense(1, 349);
    database().SetSkill(1, 175);
    database().SetValueRune(1, 3, 35);
    // CP is read before the refresh rewrites the extras, so it shows them from the next one.
    menu().UpdateMainMenuUI();
    menu().UpdateMainMenuUI();

    struct Row {
        const char* name;
        float total;
        float base;
        const char* totalText;
        const char* extraText;
    };
    for (const Row& row : {Row{"HP", 240.0f, 240.0f * 650.0f / 700.0f, "700", "EXTRA: +50"},
                           Row{"ATTACK", 240.0f, 240.0f * 300.0f / 350.0f, "360", "EXTRA: +60"},
                           Row{"DEFENSE", 240.0f * 349.0f / 350.0f, 240.0f * 349.0f / 350.0f, "349", "EXTRA: +0"},
                           Row{"SKILL", 240.0f * 210.0f / 350.0f, 120.0f, "210", "EXTRA: +35"}}) {
        SCOPED_TRACE(row.name);
        const std::string prefix = std::string("Stat") + row.name + "/";
        EXPECT_NEAR(WidthOf(prefix + "Track/Fill/TotalBar"), row.total, 1e-3);
        EXPECT_NEAR(WidthOf(prefix + "Track/Fill/BaseBar"), row.base, 1e-3);
        EXPECT_EQ(TextOf(kSummary + prefix + "Total"), row.totalText);
        EXPECT_EQ(TextOf(kSummary + prefix + "Extra"), row.extraText);
    }
    EXPECT_EQ(database().ReturnExtraHP(1), 50);
    EXPECT_EQ(database().ReturnExtraAttack(1), 60);
    EXPECT_EQ(TextOf(std::string(kSummary) + "CpText"), "1619 CP");  // 700 + 360 + 349 + 210
}

TEST_F(SummaryTest, TheHeaderShowsTheCurrentCharacter) {
    LoadMenu();
    prefs().SetInt("CurrentCharacter", 4);
    database().SetLevel(4, 2);
    database().SetCurrentExp(4, 140);  // of 280 for level index 2
    menu().UpdateMainMenuUI();
    EXPECT_EQ(TextOf(std::string(kSummary) + "Title"), "CHARACTER #5");
    EXPECT_EQ(TextOf(std::string(kSummary) + "Level/Text"), "LV.3");
    EXPECT_EQ(TextOf(std::string(kSummary) + "ExpText"), "140/280");
    EXPECT_NEAR(WidthOf("Exp/Fill/Bar"), 107.5f, 1e-3);
    EXPECT_EQ(Find(std::string(kSummary) + "Portrait/Body/Avatar").GetComponent<engine::RawImage>()->texture,
              static_cast<const engine::Texture*>(menu().listRenderTextureAvatar[4].get()));
    // The shown model is the current character's, and no other stands beside it.
    EXPECT_TRUE(Find("Characters/Character5").activeSelf());
    for (int character = 0; character < 6; ++character) {
        if (engine::GameObject* model = menu().listCharacterGO[static_cast<std::size_t>(character)]) {
            EXPECT_EQ(model->activeSelf(), character == 4) << "character " << character + 1;
        }
    }

    database().SetCurrentExp(4, 500);  // more than the level holds: the bar stops full
    menu().UpdateMainMenuUI();
    EXPECT_NEAR(WidthOf("Exp/Fill/Bar"), 215.0f, 1e-3);
}

TEST_F(SummaryTest, SlotsShowLocksAndOwnedItems) {
    LoadMenu();
    database().SetUnlockInventory(0, 2, "OK");
    database().SetOwnedInventory(0, 2, "OK", 0);
    database().SetLevelInventory(0, 2, 4);
    database().SetRankInventory(0, 2, 1);
    database().SetOwnedRune(0, 0, "OK", 0);
    database().SetRankRune(0, 0, 9);  // past the frames a damaged profile may hold
    menu().UpdateMainMenuUI();

    const std::string inventory = std::string(kSummary) + "Inventory";
    EXPECT_TRUE(Shown(inventory + "2/Open"));
    EXPECT_FALSE(Shown(inventory + "2/Lock"));
    EXPECT_TRUE(Shown(inventory + "2/Badge"));
    EXPECT_EQ(TextOf(inventory + "2/Badge/Level"), "LV. 5");
    EXPECT_EQ(Find(inventory + "2/Badge").GetComponent<engine::UIImage>()->sprite.gradient->start,
              menu().listRankSlot[1].gradient->start);
    EXPECT_FALSE(Shown(inventory + "3/Open"));
    EXPECT_TRUE(Shown(inventory + "3/Lock"));
    EXPECT_FALSE(Shown(inventory + "0/Badge"));
    const std::string rune = std::string(kSummary) + "Rune";
    EXPECT_TRUE(Shown(rune + "0/Badge"));
    EXPECT_EQ(Find(rune + "0/Badge").GetComponent<engine::UIImage>()->sprite.gradient->start,
              menu().listRankSlot.back().gradient->start);
}

// A stored character outside the roster is put right instead of being shown.
TEST_F(SummaryTest, ACharacterOutsideTheRosterShowsTheFirst) {
    prefs().SetInt("CurrentCharacter", 9);
    LoadMenu();
    EXPECT_EQ(prefs().GetInt("CurrentCharacter"), 0);
    EXPECT_EQ(TextOf(std::string(kSummary) + "Title"), "CHARACTER #1");
}

}  // namespace
