/*
 * Checks that the enemy card on the campaign page shows what the profile database holds, for
 * stored enemies and for a person's character. Each test writes its records through database(),
 * asks the view to show one of them, then reads texts, slot states and images back from the scene
 * by path. SetUp has to open the campaign page first, because card() looks the view up there. Ids
 * and levels are stored from zero and shown from one, so the expected texts add one.
 */
#include "game/modes/ModePageFixture.h"

#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UIImage.h"
#include "game/menu/CharacterCard.h"
#include "game/profile/HandleDatabase.h"

#include <functional>
#include <string>

namespace {

const std::string kCard = "Canvas/CampaignPage/Content/Main/EnemyCard/";

// SetUp leaves the campaign page open, and the tests then refill its enemy card directly through
// the view instead of picking a stage.
class CharacterCardTest : public ModePageFixture {
protected:
    void SetUp() override {
        EnterMenu();
        OpenMode("CampaignButton");
    }
    // Both the lookup and the component are dereferenced unchecked, so call this only while the
    // campaign page exists.
    game::CharacterCardView& card() { return *Find(kCard).GetComponent<game::CharacterCardView>(); }
    // Slot("Rune", 3) gives the card's path followed by "Rune3/", ready for a child name such as
    // "Badge".
    std::string Slot(const char* row, int slot) { return kCard + row + std::to_string(slot) + "/"; }
};

// An enemy's card is its own record's, field by field: each slot open or locked, and an
// owned item's level and rank frame, with no two slots alike.
TEST_F(CharacterCardTest, AnEnemyShowsItsStoredRecordSlotBySlot) {
    const std::string name = "Chapter4Stage2";
    game::HandleDatabase& db = database();
    db.SetIDCharacterEnemy(name, 2, 5);
    db.SetLevelEnemy(name, 2, 7);
    struct SlotCase {
        const char* row;
        int slot;
        bool open;
        bool owned;
        int level;
        int rank;
    };
    // The four owned items differ from each other in both level and rank, so a value taken from a
    // neighbouring slot or from the other row fails. Each row also has an open slot without an
    // item and a locked one.
    const SlotCase slots[] = {
        {"Inventory", 0, true, true, 1, 0}, {"Inventory", 1, true, true, 3, 2}, {"Inventory", 2, true, false, 0, 0},
        {"Inventory", 3, false, false, 0, 0}, {"Rune", 0, true, true, 5, 1},    {"Rune", 1, true, false, 0, 0},
        {"Rune", 2, true, true, 8, 3},      {"Rune", 3, false, false, 0, 0},
    };
    using DB = game::HandleDatabase;
    for (const SlotCase& c : slots) {
        // The row is a const char*, so it is wrapped in a string to compare text and not pointers.
        const bool inventory = std::string(c.row) == "Inventory";
        // The inventory and rune setters share a signature, so a member pointer picks the row and
        // one call serves both.
        std::invoke(inventory ? &DB::SetUnlockInventoryEnemy : &DB::SetUnlockRuneEnemy, db, name, 2, c.slot, c.open ? "OK" : "");
        std::invoke(inventory ? &DB::SetOwnedInventoryEnemy : &DB::SetOwnedRuneEnemy, db, name, 2, c.slot, c.owned ? "OK" : "");
        std::invoke(inventory ? &DB::SetLevelInventoryEnemy : &DB::SetLevelRuneEnemy, db, name, 2, c.slot, c.level);
        std::invoke(inventory ? &DB::SetRankInventoryEnemy : &DB::SetRankRuneEnemy, db, name, 2, c.slot, c.rank);
    }
    card().ShowEnemy({name, 2});
    EXPECT_EQ(TextOf(kCard + "Name"), "CHARACTER #6");
    EXPECT_EQ(TextOf(kCard + "Level/Text"), "LV.8");
    EXPECT_EQ(TextOf(kCard + "CpText"), std::to_string(db.ReturnCPEnemy(name, 2)) + " CP");
    EXPECT_EQ(Find(kCard + "Portrait/Body/Avatar").GetComponent<engine::RawImage>()->texture,
              menu().listRenderTextureAvatar[5].get());
    for (const SlotCase& c : slots) {
        SCOPED_TRACE(std::string(c.row) + std::to_string(c.slot));
        const std::string slot = Slot(c.row, c.slot);
        EXPECT_EQ(Shown(slot + "Open"), c.open);
        EXPECT_EQ(Shown(slot + "Lock"), !c.open);
        ASSERT_EQ(Shown(slot + "Badge"), c.owned);
        if (!c.owned) continue;
        EXPECT_EQ(TextOf(slot + "Badge/Level"), "LV. " + std::to_string(c.level + 1));
        const auto* frame = Find(slot + "Badge").GetComponent<engine::UIImage>();
        // A rank past the frames (rune 2's 3, from a damaged record) shows the highest frame.
        const auto& frames = menu().listRankSlot;
        // With three frames, rank 3 becomes min(3, 2) = 2. The list must not be empty, or size() -
        // 1 would wrap around to a huge index.
        const std::size_t rank = std::min(static_cast<std::size_t>(c.rank), frames.size() - 1);
        EXPECT_EQ(frame->sprite.gradient->start, frames[rank].gradient->start);
        EXPECT_EQ(frame->color, glm::vec4(1.0f));  // the frame shows its rank's own colours
    }
}

// The first stage's enemy has no items yet; a record never generated reads as nothing.
TEST_F(CharacterCardTest, AnEnemyWithoutItemsOrRecordShowsEmptySlots) {
    card().ShowEnemy({"Chapter0Stage0", 0});
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_TRUE(Shown(Slot("Inventory", slot) + "Open"));
        EXPECT_FALSE(Shown(Slot("Inventory", slot) + "Badge"));
    }
    // The same card is shown again, so leftovers from the first record would fail here too. The
    // absent record reads as character 0 at level 0, hence "#1" and "LV.1", with its eight slots
    // locked.
    card().ShowEnemy({"Chapter9Stage0", 0});
    EXPECT_EQ(TextOf(kCard + "Name"), "CHARACTER #1");
    EXPECT_EQ(TextOf(kCard + "Level/Text"), "LV.1");
    EXPECT_EQ(TextOf(kCard + "CpText"), "0 CP");
    for (const char* row : {"Inventory", "Rune"})
        for (int slot = 0; slot < 4; ++slot) {
            EXPECT_TRUE(Shown(Slot(row, slot) + "Lock"));
            EXPECT_FALSE(Shown(Slot(row, slot) + "Badge"));
        }
}

// The person's card reads the current character's own level, slots and stored extras.
TEST_F(CharacterCardTest, ThePersonsCardFollowsTheCurrentCharacter) {
    database().SetLevel(4, 6);
    database().SetUnlockRune(4, 3, "OK");
    database().SetOwnedRune(4, 3, "OK", 0);
    database().SetLevelRune(4, 3, 2);
    database().SetExtraSkill(4, 40);
    card().ShowPerson(4);
    EXPECT_EQ(TextOf(kCard + "Name"), "CHARACTER #5");
    EXPECT_EQ(TextOf(kCard + "Level/Text"), "LV.7");
    // The base stats are read back instead of written as numbers, so the test pins just how CP is
    // put together: four base stats plus the stored extra of 40. The rune's own value is not
    // added.
    const int base = database().ReturnHP(4) + database().ReturnAttack(4) + database().ReturnDefense(4) +
                     database().ReturnSkill(4);
    EXPECT_EQ(TextOf(kCard + "CpText"), std::to_string(base + 40) + " CP");
    EXPECT_TRUE(Shown(Slot("Rune", 3) + "Badge"));
    EXPECT_EQ(TextOf(Slot("Rune", 3) + "Badge/Level"), "LV. 3");
    EXPECT_TRUE(Shown(Slot("Inventory", 2) + "Lock"));
    EXPECT_FALSE(Shown(Slot("Inventory", 2) + "Badge"));
}

}  // namespace
