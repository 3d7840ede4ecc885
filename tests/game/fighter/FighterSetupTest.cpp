#include "game/GameplayFixture.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/ai/AI.h"
#include "game/profile/HandleDatabase.h"

using game::AI;
using game::GameManager;
using game::HandleDatabase;
using game::Player;

class FighterSetupTest : public GameplayFixture {
protected:
    // The profile as the menu left it: rosters generated and the person's stats stored.
    void StoreProfile(int character, int hp, int attack, int defense, int skill) {
        HandleDatabase& database = *HandleDatabase::Instance;
        database.SetHP(character, hp);
        database.SetAttack(character, attack);
        database.SetDefense(character, defense);
        database.SetSkill(character, skill);
        for (auto set : {&HandleDatabase::SetExtraHP, &HandleDatabase::SetExtraAttack, &HandleDatabase::SetExtraDefense,
                         &HandleDatabase::SetExtraSkill})
            (database.*set)(character, 1);
    }
    AI& AIOf(const Player& fighter) { return *fighter.gameObject().GetComponent<AI>(); }
};

TEST_F(FighterSetupTest, TrainingGivesBothFightersTheSameStatsWhateverTheProfile) {
    Training(3);
    LoadGameplay();
    StoreProfile(0, 900, 90, 90, 90);
    Frame();

    for (Player* fighter : {match().player, match().enemy}) {
        SCOPED_TRACE(fighter == match().player ? "person" : "opponent");
        EXPECT_EQ(fighter->maxHp, 200);
        EXPECT_EQ(fighter->hp, 200);
        EXPECT_EQ(fighter->tempHP, 200);
        EXPECT_EQ(fighter->attack, 25);
        EXPECT_EQ(fighter->defense, 25);
        EXPECT_EQ(fighter->skill, 25);
        EXPECT_EQ(fighter->cp, 275);  // 200 + 25 + 25 + 25
    }
    EXPECT_EQ(match().cpTextPlayer->text(), "275 CP");
    EXPECT_EQ(match().cpTextEnemy->text(), "275 CP");
    EXPECT_EQ(match().nameTextPlayer->text(), "CHARACTER #1");
    EXPECT_EQ(match().nameTextEnemy->text(), "CHARACTER #4");
    EXPECT_EQ(match().hpBarPlayer->sizeDelta(), glm::vec2(1215.0f, 60.0f));
    EXPECT_EQ(match().hpBarEnemy->sizeDelta(), glm::vec2(1215.0f, 60.0f));
    EXPECT_EQ(match().avatarPlayer->texture, static_cast<const engine::Texture*>(match().listRenderTextureAvatar[0].get()));
    EXPECT_EQ(match().avatarEnemy->texture, static_cast<const engine::Texture*>(match().listRenderTextureAvatar[3].get()));
}

// In the campaign the person fights with the profile's stats plus their extras; the
// derived values truncate, and the share of a hit that is taken falls from 85 % at
// defense 0 to 15 % at 300 and stays there.
TEST_F(FighterSetupTest, DerivedValuesFollowTheProfileStats) {
    struct Case {
        int attack, defense, skill;  // stored base values; each extra adds 1
        int damageAttack, damageSkill;
        float percentDefense;
    };
    for (const Case& c : {Case{6, -1, 5, 0, 0, 0.85f}, Case{7, 149, 6, 1, 1, 0.5f}, Case{14, 299, 12, 1, 1, 0.15f},
                          Case{15, 449, 13, 2, 2, 0.15f}, Case{31, 74, 20, 4, 3, 0.675f}}) {
        SCOPED_TRACE("attack " + std::to_string(c.attack + 1) + " defense " + std::to_string(c.defense + 1));
        prefs().SetString("TypeGame", "Campaign");
        prefs().SetInt("CurrentCharacter", 1);
        LoadGameplay();
        StoreProfile(1, 299, c.attack, c.defense, c.skill);
        Frame();
        const Player& person = *match().player;
        EXPECT_EQ(person.maxHp, 300);
        EXPECT_EQ(person.hp, 300);
        EXPECT_EQ(person.attack, c.attack + 1);
        EXPECT_EQ(person.damageAttack, c.damageAttack);
        EXPECT_EQ(person.damageSkill, c.damageSkill);
        EXPECT_NEAR(person.percentDefense, c.percentDefense, 1e-6f);
        EXPECT_EQ(person.cp, 300 + c.attack + c.defense + c.skill + 3);
        EXPECT_EQ(match().cpTextPlayer->text(), std::to_string(person.cp) + " CP");
    }
}

// The opponent's difficulty follows the campaign stage, the league round or the
// training choice; indices past the last stage or round keep the template's level.
TEST_F(FighterSetupTest, TheOpponentsLevelFollowsTheMode) {
    struct Case {
        const char* typeGame;
        const char* key;
        int value;
        AI::Level level;
    };
    const AI::Level shipped = AI().level;
    for (const Case& c : {Case{"Campaign", "CurrentStage", 0, AI::Level::Easy}, Case{"Campaign", "CurrentStage", 3, AI::Level::Easy},
                          Case{"Campaign", "CurrentStage", 4, AI::Level::Normal}, Case{"Campaign", "CurrentStage", 7, AI::Level::Hard},
                          Case{"Campaign", "CurrentStage", 9, AI::Level::VeryHard}, Case{"Campaign", "CurrentStage", 10, shipped},
                          Case{"League", "CurrentRound", 0, AI::Level::Easy}, Case{"League", "CurrentRound", 1, AI::Level::Normal},
                          Case{"League", "CurrentRound", 3, AI::Level::Hard}, Case{"League", "CurrentRound", 5, AI::Level::VeryHard},
                          Case{"League", "CurrentRound", 6, shipped}, Case{"Training", "LevelAI", 0, AI::Level::Disable},
                          Case{"Training", "LevelAI", 2, AI::Level::Normal}}) {
        SCOPED_TRACE(std::string(c.typeGame) + " " + c.key + " " + std::to_string(c.value));
        prefs().SetString("TypeGame", c.typeGame);
        prefs().SetInt(c.key, c.value);
        LoadGameplay();
        Frame();
        EXPECT_EQ(AIOf(*match().enemy).level, c.level);
        EXPECT_TRUE(AIOf(*match().enemy).enabled());
        EXPECT_FALSE(AIOf(*match().player).enabled());
        EXPECT_TRUE(match().enemy->isAI);
        EXPECT_FALSE(match().player->isAI);
    }
}

// A campaign or league opponent is its record's character with that record's stats and
// extras, from the first run of a fresh profile on: the records are made as the round's
// scene is built, before the match reads them.
TEST_F(FighterSetupTest, ACampaignOrLeagueOpponentComesFromItsRecord) {
    struct Case {
        const char* typeGame;
        const char* key;
        int index;
        const char* roster;
    };
    for (const Case& c : {Case{"Campaign", "CurrentStage", 5, "Chapter2Stage5"}, Case{"League", "CurrentRound", 1, "League1"}}) {
        SCOPED_TRACE(c.typeGame);
        const auto fresh = engine::PreferenceStore::InMemory();
        engine::PreferenceStore::SetCurrent(fresh.get());
        fresh->SetString("TypeGame", c.typeGame);
        fresh->SetInt("CurrentChapter", 2);
        fresh->SetInt(c.key, c.index);
        LoadGameplay();
        Frame();
        const HandleDatabase& database = *HandleDatabase::Instance;
        const int character = database.ReturnIDCharacterEnemy(c.roster, c.index);
        ASSERT_NE(character, 0) << "a record naming the first character would hide a record read too early";
        EXPECT_EQ(match().enemy->idCharacter, character);
        EXPECT_EQ(match().enemy->maxHp, database.ReturnHPEnemy(c.roster, c.index) + database.ReturnExtraHPEnemy(c.roster, c.index));
        EXPECT_EQ(match().enemy->defense,
                  database.ReturnDefenseEnemy(c.roster, c.index) + database.ReturnExtraDefenseEnemy(c.roster, c.index));
        EXPECT_EQ(match().nameTextEnemy->text(), "CHARACTER #" + std::to_string(character + 1));
        engine::PreferenceStore::SetCurrent(store.get());
    }
}

// The effects the fighter plays: the hit sparks are a node whose children burst together,
// the wall dust and smoke are particle systems, the rune circle is a node scaled by the
// main skill.
TEST_F(FighterSetupTest, EffectLinksAreTheNodesTheyAreUsedAs) {
    Training();
    LoadGameplay();
    Frame();
    for (const Player* fighter : {match().player, match().enemy}) {
        ASSERT_NE(fighter->hitEffect, nullptr);
        ASSERT_GT(fighter->hitEffect->transform().childCount(), 0);
        for (int i = 0; i < fighter->hitEffect->transform().childCount(); ++i)
            EXPECT_NE(fighter->hitEffect->transform().GetChild(i)->gameObject().GetComponent<engine::ParticleSystem>(), nullptr);
        EXPECT_NE(fighter->wallHitEffect, nullptr);
        EXPECT_NE(fighter->smokeTrail, nullptr);
        EXPECT_NE(fighter->smokeEffect, nullptr);
        EXPECT_NE(fighter->flashEffect, nullptr);
        ASSERT_NE(fighter->circleEffect, nullptr);
        EXPECT_EQ(fighter->circleEffect->gameObject().name(), "CircleEffect");
    }
}
