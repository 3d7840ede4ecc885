/*
 * Seeds the profile with integers at or past the edges of their useful range, then loads a match
 * on them and checks its labels, its fighters and what is stored afterwards. The preferences are
 * written before LoadGameplay, so that the match meets the extreme numbers as it starts. The
 * formula test at the end loads no scene and passes its extremes straight in as arguments.
 */
#include "game/GameplayFixture.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/profile/HandleDatabase.h"

#include <limits>

using game::GameManager;

namespace {

constexpr int kMost = std::numeric_limits<int>::max();
constexpr int kLeast = std::numeric_limits<int>::min();

// Stored numbers are outside input: whatever another program left, the round reads sane
// numbers and no sum overflows (the sanitizer build would stop at one).
class StoredExtremesTest : public GameplayFixture {
protected:
    // The component pointer is used unchecked, so the path must name an object that carries a
    // Text.
    std::string Shown(const std::string& path) { return Find(path).GetComponent<engine::Text>()->text(); }
};

}  // namespace

TEST_F(StoredExtremesTest, AStageIndexOutsideTheFiveStagesTrainsOnTheFirst) {
    // Both ends of int, then the nearest misses on either side of the valid indices 0 to 4.
    for (const int stored : {kMost, kLeast, -1, 5}) {
        SCOPED_TRACE(stored);
        Training();
        prefs().SetInt("CurrentMap", stored);
        LoadGameplay();
        Frame();
        EXPECT_NE(engine.scenes().FindLoaded("Stage1"), nullptr);
        EXPECT_EQ(prefs().GetInt("CurrentMap"), stored) << "training keeps the stored choice";
    }
}

// A negative score counts as no wins: kLeast against 1 is read as 0-1, one round played, hence
// ROUND 2, while 1-1 gives FINAL ROUND.
TEST_F(StoredExtremesTest, TheRoundIsNamedFromAtMostTwoWinsASide) {
    struct Case {
        int score1, score2;
        const char* title;
    };
    // A side with two wins or more has finished its match, and the next starts at 0-0.
    for (const Case& c : {Case{kMost, 1, "ROUND 1"}, Case{-5, 0, "ROUND 1"}, Case{kLeast, 1, "ROUND 2"},
                          Case{1, kLeast, "ROUND 2"}, Case{kLeast, kLeast, "ROUND 1"}, Case{1, 1, "FINAL ROUND"}}) {
        SCOPED_TRACE(std::to_string(c.score1) + " " + std::to_string(c.score2));
        Training();
        prefs().SetInt("Score1", c.score1);
        prefs().SetInt("Score2", c.score2);
        LoadGameplay();
        EXPECT_EQ(Shown("Canvas/StatusOpening/RoundText"), c.title);
        EXPECT_EQ(Shown("Canvas/HUD/Round/RoundText"), c.title);
    }
}

TEST_F(StoredExtremesTest, CountingRoundEndsStopsAtTheLargestNumber) {
    Training();
    prefs().SetInt("CountRateGame", kMost);
    LoadGameplay();
    PlayOpening();
    // Marking the enemy dead ends the round without a fight, and the frames after it let the match
    // book the win.
    match().enemy->isDeath = true;
    Frame(10);
    EXPECT_EQ(prefs().GetInt("CountRateGame"), kMost);
    EXPECT_EQ(prefs().GetInt("Score1"), 1) << "the round is booked all the same";
}

TEST_F(StoredExtremesTest, CombatPowerOfExtremeStatsSaturates) {
    struct Case {
        int stat;
        const char* shown;
    };
    for (const Case& c : {Case{kMost, "2147483647 CP"}, Case{kLeast, "-2147483648 CP"}}) {
        SCOPED_TRACE(c.stat);
        prefs().SetString("TypeGame", "Campaign");
        prefs().SetInt("CurrentCharacter", 0);
        // The extreme goes into both the base and the Extra key of a stat, so even one pair
        // overflows when added plainly: twice kMost is 4294967294, which has to come out as
        // 2147483647.
        for (const char* stat : {"HP", "Attack", "Defense", "Skill"}) {
            prefs().SetInt(std::string("Character0") + stat, c.stat);
            prefs().SetInt(std::string("Character0Extra") + stat, c.stat);
        }
        LoadGameplay();
        Frame();
        EXPECT_EQ(match().player->maxHp, c.stat);
        EXPECT_EQ(match().player->attack, c.stat);
        EXPECT_EQ(Shown("Canvas/HUD/PlayerSide/CombatPower/CpText"), c.shown);
        EXPECT_EQ(game::HandleDatabase::Instance->ReturnCP(0), c.stat);
    }
}

TEST_F(StoredExtremesTest, ProfileFormulasOfAnExtremeLevelSaturate) {
    using game::HandleDatabase;
    EXPECT_EQ(HandleDatabase::ReturnMaxExpByLevel(kMost), kMost);
    EXPECT_EQ(HandleDatabase::ReturnExpReceive(kMost), kMost);
    // The only formula here tried at the lower end, where the result must stop at kLeast instead
    // of wrapping round to a positive number.
    EXPECT_EQ(HandleDatabase::ReturnGoldReceive(kLeast), kLeast);
    EXPECT_EQ(HandleDatabase::ReturnMaxExpByLevel(9), 1085) << "ordinary levels are untouched";
}
