#include "CombatFixture.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

using game::Player;

class HpBarTest : public CombatFixture {
protected:
    static constexpr float kFull = 1215.0f;

    static float Width(const engine::RectTransform* bar) { return bar->sizeDelta().x; }
    float HpBar(const Player& fighter) {
        return Width(&fighter == &person() ? match().hpBarPlayer : match().hpBarEnemy);
    }
    float LostHpBar(const Player& fighter) {
        const engine::RectTransform* bar = &fighter == &person() ? match().hpBarPlayer : match().hpBarEnemy;
        return Width(bar->gameObject().transform().parent()->GetChild(0)->gameObject().GetComponent<engine::RectTransform>());
    }
    static float WidthOf(const Player& fighter, int hp) { return kFull * static_cast<float>(hp) / static_cast<float>(fighter.maxHp); }
    // The counter that counts this fighter's hits: on its own side.
    engine::GameObject& CounterOf(const Player& attacker) {
        return &attacker == &person() ? *match().countComboPlayer : *match().countComboEnemy;
    }
    std::string CountText(const Player& attacker) {
        return CounterOf(attacker).transform().GetChild(1)->gameObject().GetComponent<engine::Text>()->text();
    }
    void Blow(Player& attacker, Player& victim) {
        Strike(attacker, "Attack1");
        Land(attacker, victim);
        Frame();
    }
};

// Three blows a game second apart are one run: the HP bar drops with each at once, the
// lost-HP bar stays at the HP the run began with until 2 s after the last blow and then
// eases down to the HP left, without a jump; the attacker's counter counts 3 and goes 2.5 s
// after the last blow.
TEST_F(HpBarTest, ARunOfHitsLingersThenEasesOnceAndIsCountedOnTheAttackersSide) {
    OpponentCanFall();  // no refill at the end of the run
    const int start = opponent().hp;
    for (int blow = 1; blow <= 3; ++blow) {
        Blow(person(), opponent());
        EXPECT_FLOAT_EQ(HpBar(opponent()), WidthOf(opponent(), opponent().hp));
        EXPECT_FLOAT_EQ(LostHpBar(opponent()), WidthOf(opponent(), start));
        EXPECT_TRUE(CounterOf(person()).activeSelf());
        EXPECT_FALSE(CounterOf(opponent()).activeSelf());
        EXPECT_EQ(CountText(person()), std::to_string(blow));
        EXPECT_EQ(person().countCombo, blow);
        if (blow < 3) RunGameSeconds(1.0);
    }
    const double lastBlow = engine::Time::GameTime();
    const float end = WidthOf(opponent(), opponent().hp);
    ASSERT_LT(end, WidthOf(opponent(), start));
    float previous = LostHpBar(opponent());
    float largestStep = 0.0f;
    while (engine::Time::GameTime() - lastBlow < 1.9) {
        Frame();
        ASSERT_FLOAT_EQ(LostHpBar(opponent()), WidthOf(opponent(), start)) << "it lingers";
    }
    while (engine::Time::GameTime() - lastBlow < 2.45) {
        Frame();
        const float width = LostHpBar(opponent());
        ASSERT_LE(width, previous) << "it only goes down";
        largestStep = std::max(largestStep, previous - width);
        previous = width;
        ASSERT_TRUE(CounterOf(person()).activeSelf());
    }
    RunGameSeconds(0.1);
    EXPECT_FLOAT_EQ(LostHpBar(opponent()), end);
    EXPECT_LT(largestStep, 0.5f * (WidthOf(opponent(), start) - end)) << "it eases, without a jump";
    EXPECT_FALSE(CounterOf(person()).activeSelf());
    EXPECT_EQ(person().countCombo, 0);
    EXPECT_FALSE(opponent().isCountCombo);
}

// Each fighter's blows are counted on its own side, each run on its own.
TEST_F(HpBarTest, TwoFightersHitInTurnEachDriveTheirOwnCounter) {
    Blow(person(), opponent());
    Blow(opponent(), person());
    Blow(person(), opponent());
    EXPECT_EQ(CountText(person()), "2");
    EXPECT_EQ(CountText(opponent()), "1");
    EXPECT_TRUE(CounterOf(person()).activeSelf());
    EXPECT_TRUE(CounterOf(opponent()).activeSelf());
    EXPECT_EQ(person().countCombo, 2);
    EXPECT_EQ(opponent().countCombo, 1);
    EXPECT_LT(HpBar(person()), kFull);
    EXPECT_LT(HpBar(opponent()), kFull);
}

// A skill shot's damage is counted like a blow's: the count follows the HP.
TEST_F(HpBarTest, SkillHitsAreCountedLikeBlows) {
    Blow(person(), opponent());
    opponent().hp -= 10;  // as a shot's damage task does
    Frame();
    EXPECT_EQ(CountText(person()), "2");
    EXPECT_FLOAT_EQ(HpBar(opponent()), WidthOf(opponent(), opponent().hp));
}

// In training against a standing opponent the opponent fills up once a run is over, and
// both of its bars show it at once.
TEST_F(HpBarTest, AStandingTrainingOpponentFillsUpWhenARunEnds) {
    Blow(person(), opponent());
    Blow(person(), opponent());
    ASSERT_LT(opponent().hp, opponent().maxHp);
    RunGameSeconds(2.6);
    EXPECT_EQ(opponent().hp, opponent().maxHp);
    EXPECT_EQ(opponent().tempHP, opponent().maxHp);
    EXPECT_FLOAT_EQ(HpBar(opponent()), kFull);
    EXPECT_FLOAT_EQ(LostHpBar(opponent()), kFull);
    EXPECT_FALSE(CounterOf(person()).activeSelf());
}
