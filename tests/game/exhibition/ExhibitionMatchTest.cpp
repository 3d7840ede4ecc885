#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/ai/AI.h"
#include "game/exhibition/BalanceReport.h"
#include "game/exhibition/HeadlessExhibition.h"
#include "game/fighter/Player.h"
#include "game/match/GameManager.h"

#include <gtest/gtest.h>

namespace {

using game::AI;
using game::ExhibitionMatchRecord;
using game::ExhibitionSetup;

// Different characters and levels on the two sides, so a swap of either shows.
TEST(Exhibition, TheSetupNamesBothFightersAndAnAIDrivesEach) {
    const ExhibitionSetup setup{{1, AI::Level::Easy}, {4, AI::Level::Hard}};
    game::HeadlessExhibition exhibition(setup, 5);
    for (int frame = 0; frame < 30; ++frame) exhibition.Frame();
    const game::GameManager& match = *game::GameManager::Instance;
    ASSERT_TRUE(match.player && match.enemy);
    EXPECT_EQ(match.player->idCharacter, 1);
    EXPECT_EQ(match.enemy->idCharacter, 4);
    const AI* person = match.player->FindAI();
    const AI* opponent = match.enemy->FindAI();
    ASSERT_TRUE(person && opponent);
    EXPECT_TRUE(person->enabled());
    EXPECT_TRUE(opponent->enabled());
    EXPECT_EQ(person->level, AI::Level::Easy);
    EXPECT_EQ(opponent->level, AI::Level::Hard);
    // The person's side keeps its place on the screen and the HUD.
    EXPECT_EQ(match.player->type, game::Player::Type::Player);
    // Both fight with their characters' own stats: no mode, no profile.
    EXPECT_NE(match.player->maxHp, match.enemy->maxHp);
    // Watched, not played: no on-screen control or pause button shows.
    for (const engine::GameObject* control : {match.moveBackButton, match.attack1Button, match.mainSkillButton}) {
        ASSERT_NE(control, nullptr);
        EXPECT_FALSE(control->activeInHierarchy()) << control->name();
    }
    const engine::GameObject* pause = engine::GameObject::Find("Canvas/HUD/PauseButton");
    ASSERT_NE(pause, nullptr);
    EXPECT_FALSE(pause->activeInHierarchy());
}

// Both sides play by the computer's rules: a sub skill asked for with an empty gauge starts
// at once on either side. Held to the person's rules the person's side lost most matches.
TEST(Exhibition, BothSidesPlayByTheComputersRules) {
    game::HeadlessExhibition exhibition({{1, AI::Level::VeryHard}, {4, AI::Level::VeryHard}}, 5);
    exhibition.Frame();
    const game::GameManager& match = *game::GameManager::Instance;
    ASSERT_TRUE(match.player && match.enemy);
    for (int frame = 0; frame < 2000 && (match.isOpening || match.player->isDisableAll || match.enemy->isDisableAll); ++frame)
        exhibition.Frame();
    ASSERT_FALSE(match.isOpening) << "the round never began";
    for (game::Player* fighter : {match.player, match.enemy}) {
        SCOPED_TRACE(fighter == match.player ? "the person's side" : "the computer's side");
        EXPECT_TRUE(fighter->isAI);
        fighter->energySubSkill = 0.0f;
        fighter->isSubSkill = true;
    }
    exhibition.Frame();
    EXPECT_EQ(match.player->animator->currentStateName(), "SkillSub1");
    EXPECT_EQ(match.enemy->animator->currentStateName(), "SkillSub1");
}

void ExpectDecided(const ExhibitionMatchRecord& match) {
    ASSERT_FALSE(match.stalled);
    const int winner = match.winner();
    ASSERT_TRUE(winner == 0 || winner == 1);
    EXPECT_EQ(match.score[winner], game::GameManager::kRoundsToWin);
    EXPECT_LT(match.score[1 - winner], game::GameManager::kRoundsToWin);
    // Every round ended in a knock-out and was booked to the side left standing.
    ASSERT_EQ(match.rounds.size(), static_cast<std::size_t>(match.score[0] + match.score[1]));
    int won[2] = {0, 0};
    for (const game::ExhibitionRound& round : match.rounds) {
        ASSERT_TRUE(round.winner == 0 || round.winner == 1);
        ++won[round.winner];
        EXPECT_GT(round.seconds, 1.0);
        EXPECT_GT(round.hits[round.winner], 0);
    }
    EXPECT_EQ(won[0], match.score[0]);
    EXPECT_EQ(won[1], match.score[1]);
    EXPECT_EQ(match.rounds.back().winner, winner);
}

TEST(Exhibition, TwoVeryHardFightersPlayAWholeMatchToAWinner) {
    const ExhibitionMatchRecord match = game::PlayExhibitionMatch({{2, AI::Level::VeryHard}, {5, AI::Level::VeryHard}}, 21);
    ExpectDecided(match);
}

bool Same(const ExhibitionMatchRecord& a, const ExhibitionMatchRecord& b) {
    if (a.score != b.score || a.rounds.size() != b.rounds.size() || a.stalled != b.stalled) return false;
    for (std::size_t i = 0; i < a.rounds.size(); ++i)
        if (a.rounds[i].winner != b.rounds[i].winner || a.rounds[i].seconds != b.rounds[i].seconds ||
            a.rounds[i].hits != b.rounds[i].hits)
            return false;
    return true;
}

TEST(Exhibition, OneSeedPlaysTheSameMatchEveryTime) {
    const ExhibitionSetup setup{{0, AI::Level::VeryHard}, {3, AI::Level::Normal}};
    const ExhibitionMatchRecord first = game::PlayExhibitionMatch(setup, 8);
    const ExhibitionMatchRecord second = game::PlayExhibitionMatch(setup, 8);
    ExpectDecided(first);
    EXPECT_TRUE(Same(first, second));
    // And the seed is what decides it: another one fights another match.
    EXPECT_FALSE(Same(first, game::PlayExhibitionMatch(setup, 9)));
}

TEST(Exhibition, OneSeedWritesTheSameReport) {
    const std::string first = game::BalanceReport::Play(2, 17).Text();
    EXPECT_EQ(first, game::BalanceReport::Play(2, 17).Text());
    EXPECT_NE(first.find("2 matches from seed 17"), std::string::npos) << first;
}

// An exhibition shows no result panel: once a match is decided, the next one begins, between
// the same sides and from 0-0.
TEST(Exhibition, ADecidedMatchIsFollowedByTheNextOne) {
    game::HeadlessExhibition exhibition({{2, AI::Level::VeryHard}, {4, AI::Level::VeryHard}}, 3);
    ExpectDecided(exhibition.PlayMatch());
    const engine::WeakRef<game::GameManager> decided = game::GameManager::Instance;
    for (int frame = 0; frame < 1200 && decided; ++frame) {
        ASSERT_FALSE(decided->popupEndGame->gameObject().activeSelf()) << "frame " << frame;
        exhibition.Frame();
    }
    ASSERT_FALSE(decided) << "the decided match's round never ended";
    const game::GameManager& next = *game::GameManager::Instance;
    const engine::PreferenceStore& store = engine::PreferenceStore::Current();
    EXPECT_EQ(store.GetInt("Score1"), 0);
    EXPECT_EQ(store.GetInt("Score2"), 0);
    EXPECT_EQ(next.player->character, game::Player::Character::Character3);
    EXPECT_EQ(next.enemy->character, game::Player::Character::Character5);
}

}  // namespace
