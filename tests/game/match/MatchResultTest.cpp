#include "game/match/MatchResult.h"

#include "engine/core/Log.h"
#include "game/profile/PrefKeys.h"
#include "game/profile/ProfileFixture.h"

#include <string>
#include <vector>

using game::MatchReward;
using game::Payout;

class MatchResultTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        // Growth pairs apart from each other, so a level-up drawing HP from the other pair shows.
        database.statTables.listExtraCharacterHP = {30, 50};
        database.statTables.listExtraCharacterNotHP = {2, 4};
    }
    void SetStats(int character, game::StatRow stats) {
        database.SetHP(character, stats[0]);
        database.SetAttack(character, stats[1]);
        database.SetDefense(character, stats[2]);
        database.SetSkill(character, stats[3]);
    }
};

// The reward by mode, from the opponent of the stage or round being played; a loss halves it,
// rounding down.
TEST_F(MatchResultTest, TheRewardFollowsTheModeAndTheOpponentsLevelAndALossPaysHalf) {
    // The stage played is chapter 1, stage 3; the record of chapter 3, stage 1 is a decoy, so
    // reading the two the wrong way round shows.
    database.SetLevelEnemy("Chapter1Stage3", 3, 3);
    database.SetLevelEnemy("Chapter3Stage1", 1, 7);
    database.SetLevelEnemy("League2", 2, 5);
    store->SetInt("CurrentChapter", 1);
    store->SetInt("CurrentStage", 3);
    store->SetInt("CurrentRound", 2);
    const struct {
        std::string typeGame;
        bool isWin;
        int exp, gold;
    } cases[] = {
        {"Campaign", true, 70, 155}, {"Campaign", false, 35, 77}, {"League", true, 100, 225},
        {"League", false, 50, 112},  {"Training", true, 25, 50},  {"Training", false, 12, 25},
        {"Rank", true, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typeGame + (c.isWin ? " won" : " lost"));
        store->SetString("TypeGame", c.typeGame);
        const MatchReward reward = game::ReturnMatchReward(database, c.isWin);
        EXPECT_EQ(reward.exp, c.exp);
        EXPECT_EQ(reward.gold, c.gold);
    }
}

TEST_F(MatchResultTest, AWonCampaignMatchClearsItsStageAndALostOneNothing) {
    store->SetString("TypeGame", "Campaign");
    store->SetInt("CurrentChapter", 1);
    store->SetInt("CurrentStage", 3);
    game::SetMatchProgress(database, 0, false);
    EXPECT_EQ(database.ReturnClearStage(1, 3), "");
    game::SetMatchProgress(database, 0, true);
    EXPECT_EQ(database.ReturnClearStage(1, 3), "OK");
    EXPECT_EQ(database.ReturnClearStage(3, 1), "");
}

// A won round is cleared for the character who won it and the next round is up; the last
// round leads to 6, which the menu reads as a league won.
TEST_F(MatchResultTest, AWonLeagueRoundIsClearedForItsCharacterAndTheNextRoundIsUp) {
    store->SetString("TypeGame", "League");
    for (const int round : {2, 5}) {
        SCOPED_TRACE(round);
        store->SetInt("CurrentRound", round);
        game::SetMatchProgress(database, 4, true);
        EXPECT_EQ(database.ReturnClearRound(4, round), "OK");
        EXPECT_EQ(database.ReturnClearRound(round, 4), "");
        EXPECT_EQ(store->GetInt("CurrentRound"), round + 1);
    }
}

TEST_F(MatchResultTest, ALostLeagueRoundEndsTheRunAndDrawsSixNewOpponentsAtOnce) {
    for (int round = 0; round < 6; ++round) {
        const std::string roster = "League" + std::to_string(round);
        database.SetLevelEnemy(roster, round, 99);
        database.SetIDCharacterEnemy(roster, round, 9);
    }
    database.SetClearRound(1, 0, "OK");
    store->SetString("TypeGame", "League");
    store->SetInt("CurrentRound", 2);
    game::SetMatchProgress(database, 1, false);

    EXPECT_EQ(store->GetInt("CurrentRound"), -1);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        const std::string roster = "League" + std::to_string(round);
        EXPECT_EQ(database.ReturnLevelEnemy(roster, round), 2 * round + 1);
        EXPECT_LT(database.ReturnIDCharacterEnemy(roster, round), 6);
    }
    EXPECT_EQ(database.ReturnClearRound(1, 0), "OK") << "earlier clears stay";
    EXPECT_EQ(database.ReturnClearRound(1, 2), "");
}

TEST_F(MatchResultTest, TrainingWritesNoProgress) {
    store->SetString("TypeGame", "Training");
    store->SetInt("CurrentRound", 2);
    const std::size_t keysBefore = store->Entries().size();
    for (const bool isWin : {true, false}) game::SetMatchProgress(database, 0, isWin);
    EXPECT_EQ(store->Entries().size(), keysBefore);
    EXPECT_EQ(store->GetInt("CurrentRound"), 2);
}

// 500 experience from level 0: 50 completes level 0, 165 level 1 and 280 level 2, leaving 5
// of the 395 that level 3 needs; each level grows all four stats once, HP from its own pair.
TEST_F(MatchResultTest, APaymentClimbsEveryLevelItReachesAndGrowsTheStatsOncePerLevel) {
    SetStats(2, {500, 80, 30, 90});
    store->SetInt("Money", 1000);
    const Payout payout = game::PayMatchReward(database, 2, {500, 155});

    EXPECT_EQ(store->GetInt("Money"), 1155);
    EXPECT_EQ(database.ReturnLevel(2), 3);
    EXPECT_EQ(database.ReturnCurrentExp(2), 5);
    ASSERT_EQ(payout.levelUps.size(), 3u);
    const std::vector<int> needed = {payout.levelUps[0].expNeeded, payout.levelUps[1].expNeeded,
                                     payout.levelUps[2].expNeeded};
    EXPECT_EQ(needed, (std::vector<int>{50, 165, 280}));
    game::StatRow grown{};
    for (const game::LevelUp& levelUp : payout.levelUps) {
        EXPECT_GE(levelUp.growth[0], 30);
        EXPECT_LE(levelUp.growth[0], 50);
        for (int s = 1; s < 4; ++s) {
            EXPECT_GE(levelUp.growth[s], 2);
            EXPECT_LE(levelUp.growth[s], 4);
        }
        for (int s = 0; s < 4; ++s) grown[s] += levelUp.growth[s];
    }
    EXPECT_EQ(payout.before.stats, (game::StatRow{500, 80, 30, 90}));
    EXPECT_EQ(payout.after.stats, (game::StatRow{500 + grown[0], 80 + grown[1], 30 + grown[2], 90 + grown[3]}));
    EXPECT_EQ(database.ReturnHP(2), payout.after.stats[0]);
    EXPECT_EQ(database.ReturnSkill(2), payout.after.stats[3]);
    EXPECT_EQ(payout.before.level, 0);
    EXPECT_EQ(payout.before.expNeeded, 50);
    EXPECT_EQ(payout.after.level, 3);
    EXPECT_EQ(payout.after.exp, 5);
    EXPECT_EQ(payout.after.expNeeded, 395);
}

// Reaching the amount needed completes the level; one short does not.
TEST_F(MatchResultTest, ExactlyTheExperienceNeededLevelsUpAndLeavesNothing) {
    const struct {
        int exp, reward;
        int level, left;
        std::size_t levelUps;
    } cases[] = {{15, 150, 2, 0, 1}, {15, 149, 1, 164, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reward);
        database.SetLevel(0, 1);
        database.SetCurrentExp(0, c.exp);
        SetStats(0, {500, 80, 30, 90});
        const Payout payout = game::PayMatchReward(database, 0, {c.reward, 0});
        EXPECT_EQ(database.ReturnLevel(0), c.level);
        EXPECT_EQ(database.ReturnCurrentExp(0), c.left);
        EXPECT_EQ(payout.levelUps.size(), c.levelUps);
        EXPECT_EQ(database.ReturnHP(0) > 500, c.levelUps > 0);
    }
}

// The double reward pays the same amounts again, from where the first payment left the
// character: 5 + 500 completes level 3 (395) and leaves 110 of level 4's 510.
TEST_F(MatchResultTest, PayingTheSameRewardAgainGoesOnFromWhereTheFirstLeftOff) {
    store->SetInt("Money", 0);
    game::PayMatchReward(database, 1, {500, 155});
    const Payout second = game::PayMatchReward(database, 1, {500, 155});
    EXPECT_EQ(store->GetInt("Money"), 310);
    EXPECT_EQ(second.before.level, 3);
    EXPECT_EQ(second.before.exp, 5);
    ASSERT_EQ(second.levelUps.size(), 1u);
    EXPECT_EQ(second.levelUps[0].expNeeded, 395);
    EXPECT_EQ(database.ReturnLevel(1), 4);
    EXPECT_EQ(database.ReturnCurrentExp(1), 110);
}

// A level below 0 would need no experience and the payment would never end; the character
// goes on from level 0 and the log names the key.
TEST_F(MatchResultTest, AStoredLevelBelowZeroIsCountedFromZeroAndNamed) {
    std::vector<std::string> errors;
    engine::Log::SetSink([&errors](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) errors.emplace_back(line);
    });
    database.SetLevel(3, -2);
    database.SetCurrentExp(3, 10);
    game::PayMatchReward(database, 3, {25, 0});
    engine::Log::SetSink({});
    EXPECT_EQ(database.ReturnLevel(3), 0);
    EXPECT_EQ(database.ReturnCurrentExp(3), 35);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"Character3Level\" is -2"), std::string::npos) << errors[0];
}
