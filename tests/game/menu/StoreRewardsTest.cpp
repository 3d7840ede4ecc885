#include "game/menu/ShopFixture.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menu/ResultPurchase.h"
#include "game/menu/RewardPage.h"

namespace {

const std::string kResult = "Canvas/ResultPurchase";

using StoreTest = ShopFixture;

// A pack trades its gems for its gold and says so; too few gems are refused with the
// wrong click and a word on the page, and nothing changes.
TEST_F(StoreTest, AGoldPackPaysOrRefuses) {
    struct Case {
        int type;
        int gems;
        bool paid;
        int gemsLeft;
        int gold;
        const char* received;
    };
    Tap("Canvas/TabBar/StoreTab");
    for (const Case& c : {Case{0, 10, true, 0, 1500, "\"1,000 GOLDS\""}, Case{0, 9, false, 9, 500, nullptr},
                          Case{1, 150, true, 50, 10500, "\"10,000 GOLDS\""}, Case{2, 499, false, 499, 500, nullptr},
                          Case{3, 1000, true, 0, 100500, "\"100,000 GOLDS\""}}) {
        SCOPED_TRACE(std::to_string(c.type) + " with " + std::to_string(c.gems) + " gems");
        Balances(500, c.gems);
        Tap("Canvas/StorePage/Content/Packs/Rows/Row0/Pack" + std::to_string(c.type) + "/BuyButton");
        EXPECT_EQ(prefs().GetInt("Gem"), c.gemsLeft);
        EXPECT_EQ(prefs().GetInt("Money"), c.gold);
        EXPECT_EQ(Shown(kResult), c.paid);
        EXPECT_EQ(LastClickRefused(), !c.paid);
        EXPECT_EQ(Shown("Canvas/StorePage/Content/Refusal"), !c.paid);
        if (c.paid) {
            EXPECT_EQ(TextOf(kResult + "/Panel/Name"), c.received);
            EXPECT_TRUE(Shown(kResult + "/Panel/GoldPicture"));
            EXPECT_EQ(TextOf("Canvas/TopBar/Gems/Amount"), std::to_string(c.gemsLeft));
            EXPECT_EQ(TextOf("Canvas/TopBar/Gold/Amount"), std::to_string(c.gold));
            Tap(kResult + "/Panel/CloseButton");
        } else {
            EXPECT_NE(TextOf("Canvas/StorePage/Content/Refusal/Text").find("NOT ENOUGH GEMS"), std::string::npos);
            Seconds(2.0);
            EXPECT_FALSE(Shown("Canvas/StorePage/Content/Refusal"));
        }
    }
}

// The panel wakes once as the menu starts, registers itself and sleeps until a payment.
TEST_F(StoreTest, TheResultPanelWaitsForAPayment) {
    ASSERT_NE(game::ResultPurchase::Instance, nullptr);
    EXPECT_FALSE(Shown(kResult));
    game::ResultPurchase::Instance->SetName("20 GEMS");
    EXPECT_EQ(TextOf(kResult + "/Panel/Name"), "\"20 GEMS\"");
}

class RewardTest : public ShopFixture {
protected:
    static std::string Row(int group, int row) {
        return "Canvas/RewardPage/Content/Groups/Group" + std::to_string(group) + "/Reward" + std::to_string(row);
    }
    void ClearStages(int chapter, int through) {
        for (int stage = 0; stage <= through; ++stage) database().SetClearStage(chapter, stage, "OK");
    }
    void OpenPage() { Tap("Canvas/TabBar/RewardTab"); }
    game::RewardPage& page() { return *Find("Canvas/RewardPage").GetComponent<game::RewardPage>(); }
    // A row earned or claimed shows its claim area on the light background; one still to
    // earn shows its progress on the normal one.
    void ExpectRow(int group, int row, bool earned, bool claimable, const std::string& count) {
        SCOPED_TRACE(Row(group, row));
        EXPECT_EQ(Find(Row(group, row)).GetComponent<engine::UIImage>()->color,
                  earned ? page().lightBackground : page().normalBackground);
        EXPECT_EQ(Find(Row(group, row) + "/Claim").activeSelf(), earned);
        EXPECT_EQ(Find(Row(group, row) + "/Progress").activeSelf(), !earned);
        EXPECT_EQ(Enabled(Row(group, row) + "/Claim/ClaimButton"), claimable);
        EXPECT_EQ(TextOf(Row(group, row) + "/Progress/Track/Count"), count);
    }
    float BarWidth(int group, int row) {
        return Find(Row(group, row) + "/Progress/Track/Bar").GetComponent<engine::RectTransform>()->sizeDelta().x;
    }
};

// Stages 0 to 6 of chapter 1 earn its stage-5 reward and count towards stage 10.
TEST_F(RewardTest, RowsFollowTheChaptersProgress) {
    ClearStages(1, 6);
    OpenPage();
    ExpectRow(1, 0, true, true, "5/5");
    ExpectRow(1, 1, false, false, "7/10");
    EXPECT_FLOAT_EQ(BarWidth(1, 1), 344.0f * 0.7f);
    ExpectRow(1, 2, false, false, "0/1");
    ExpectRow(1, 3, false, false, "0/1");
    ExpectRow(0, 0, false, false, "0/5");
    EXPECT_FLOAT_EQ(BarWidth(0, 0), 0.0f);
    // The page opens on the group with something to claim, and its chip counts it.
    EXPECT_EQ(page().shownGroup(), 1);
    EXPECT_TRUE(Shown("Canvas/RewardPage/Content/Groups/Group1"));
    EXPECT_EQ(TextOf("Canvas/RewardPage/Content/Chips/Chip1/Badge/Count"), "1");
    EXPECT_FALSE(Find("Canvas/RewardPage/Content/Chips/Chip0/Badge").activeSelf());
}

// A claim pays its row's reward once (odd ids gems, even ids gold), says what it gave and
// leaves the row claimed.
TEST_F(RewardTest, AClaimPaysOnce) {
    struct Case {
        int row;
        int gems;
        int gold;
        const char* received;
    };
    ClearStages(1, 9);
    Balances(100, 5);
    OpenPage();
    for (const Case& c : {Case{1, 25, 100, "\"20 GEMS\""}, Case{0, 25, 2100, "\"2,000 GOLDS\""}}) {
        SCOPED_TRACE(c.row);
        Tap(Row(1, c.row) + "/Claim/ClaimButton");
        EXPECT_EQ(prefs().GetString("Reward" + std::to_string(4 + c.row)), "OK");
        EXPECT_EQ(prefs().GetInt("Gem"), c.gems);
        EXPECT_EQ(prefs().GetInt("Money"), c.gold);
        EXPECT_TRUE(Shown(kResult));
        EXPECT_EQ(TextOf(kResult + "/Panel/Name"), c.received);
        Tap(kResult + "/Panel/CloseButton");
        ExpectRow(1, c.row, true, false, c.row == 0 ? "5/5" : "10/10");
        EXPECT_EQ(TextOf(Row(1, c.row) + "/Claim/ClaimButton/Text"), "CLAIMED");
    }
    page().ButtonClaimReward(5);
    page().ButtonClaimReward(9);  // group 2's stage 10, not earned
    EXPECT_EQ(prefs().GetInt("Gem"), 25);
    EXPECT_TRUE(prefs().GetString("Reward9").empty());
}

// A league lost in round 4 with character 3 keeps the round-3 reward it earned on the way.
TEST_F(RewardTest, ALostLeagueKeepsTheRoundsWon) {
    for (int round = 0; round <= 2; ++round) database().SetClearRound(2, round, "OK");
    prefs().SetInt("CurrentRound", -1);
    ReturnToMenu();
    OpenPage();
    ExpectRow(2, 2, true, true, "1/1");
    ExpectRow(2, 3, false, false, "0/1");
    EXPECT_FLOAT_EQ(BarWidth(2, 3), 0.0f);
    ExpectRow(1, 2, false, false, "0/1");
}

TEST_F(RewardTest, FocusReachesTheChipsAndTheClaims) {
    ClearStages(3, 9);
    OpenPage();
    const FocusWalk walk = WalkFocus();
    EXPECT_EQ(walk.found, walk.reachable);
    EXPECT_TRUE(walk.found.count(&ButtonAt(Row(3, 0) + "/Claim/ClaimButton")));
    EXPECT_TRUE(walk.found.count(&ButtonAt("Canvas/RewardPage/Content/Chips/Chip5")));
    Tap("Canvas/RewardPage/Content/Chips/Chip5");
    EXPECT_TRUE(Shown("Canvas/RewardPage/Content/Groups/Group5"));
    EXPECT_FALSE(Shown("Canvas/RewardPage/Content/Groups/Group3"));
}

}  // namespace
