#include "game/GameplayFixture.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/content/characters/FighterLook.h"
#include "game/content/characters/FighterTemplates.h"
#include "game/profile/HandleDatabase.h"

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

using game::GameManager;
using game::Player;

namespace {

// The marks of a side's round-win pips, first and second.
std::pair<bool, bool> MarksShown(const engine::Transform& pips) {
    return {pips.GetChild(0)->GetChild(0)->gameObject().activeSelf(),
            pips.GetChild(1)->GetChild(0)->gameObject().activeSelf()};
}

}  // namespace

class MatchSetupTest : public GameplayFixture {};

TEST_F(MatchSetupTest, TheRoundStartsFromTheModeKeys) {
    Training(3);
    prefs().SetInt("CurrentCharacter", 2);
    LoadGameplay();

    ASSERT_NE(GameManager::Instance, nullptr);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.25f);
    EXPECT_EQ(engine::Time::TargetFrameRate(), 120);
    ASSERT_NE(match().player, nullptr);
    ASSERT_NE(match().enemy, nullptr);
    EXPECT_EQ(match().player, match().player1);
    EXPECT_EQ(match().enemy, match().player2);

    Frame();
    EXPECT_EQ(match().player->idCharacter, 2);
    EXPECT_EQ(match().enemy->idCharacter, 3);
    EXPECT_EQ(match().player->type, Player::Type::Player);
    EXPECT_EQ(match().enemy->type, Player::Type::Enemy);
    EXPECT_EQ(match().player->enemyScript, match().enemy);
    EXPECT_EQ(match().enemy->enemyScript, match().player);
}

// A mode no match is played in (the menu's modes still to come, or a damaged profile's)
// has no opponent: no round is set up against nobody, the game says which mode it cannot
// play and goes back to the menu.
TEST_F(MatchSetupTest, AModeWithNoMatchGoesBackToTheMenu) {
    for (const char* mode : {"Rank", "FightWithFriend", "Arena"}) {
        SCOPED_TRACE(mode);
        prefs().SetString("TypeGame", mode);
        std::vector<std::string> errors;
        engine::Log::SetSink([&errors](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) errors.emplace_back(line);
        });
        LoadGameplay();
        EXPECT_EQ(match().player, nullptr) << "no fighter is made";
        EXPECT_EQ(match().enemy, nullptr);
        Frame(2);
        engine::Log::SetSink({});
        EXPECT_EQ(engine.scenes().FindLoaded("Gameplay"), nullptr);
        EXPECT_NE(engine.scenes().FindLoaded("MainMenu"), nullptr);
        ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors.back());
        EXPECT_EQ(errors[0], "\"TypeGame\" is \"" + std::string(mode) + "\", a mode with no match to play: back to the menu");
    }
}

// Every round of a campaign or league match is fought on the next stage; training keeps
// the stage the person chose.
TEST_F(MatchSetupTest, TheStageRotatesExceptInTraining) {
    struct Case {
        const char* typeGame;
        int stored;
        const char* loaded;
        int storedAfter;
    };
    for (const Case& c : {Case{"Training", 2, "Stage3", 2}, Case{"Training", 0, "Stage1", 0},
                          Case{"Training", 4, "Stage5", 4}, Case{"Training", -1, "Stage1", -1},
                          Case{"Training", 7, "Stage1", 7}, Case{"Campaign", 4, "Stage1", 0},
                          Case{"Campaign", 0, "Stage2", 1}, Case{"Campaign", -3, "Stage1", 0},
                          Case{"League", 3, "Stage5", 4}, Case{"League", 9, "Stage1", 0}}) {
        SCOPED_TRACE(std::string(c.typeGame) + " " + std::to_string(c.stored));
        prefs().SetString("TypeGame", c.typeGame);
        prefs().SetInt("CurrentMap", c.stored);
        LoadGameplay();
        Frame();
        EXPECT_EQ(prefs().GetInt("CurrentMap"), c.storedAfter);
        EXPECT_NE(engine.scenes().FindLoaded(c.loaded), nullptr);
        EXPECT_EQ(engine.scenes().loadedScenes().size(), 3u);  // gameplay, the stage, the kept scene
    }
}

// A round of a match under way shows the rounds won so far and is named after them; scores
// left by a finished match (a side at 2) belong to no match, so the next one starts at 0-0.
TEST_F(MatchSetupTest, TheRoundStartsFromTheScoreOfTheMatchUnderWay) {
    struct Case {
        int score1, score2;
        int start1, start2;
        std::pair<bool, bool> person, opponent;
        const char* title;
    };
    for (const Case& c : {Case{0, 0, 0, 0, {false, false}, {false, false}, "ROUND 1"},
                          Case{1, 0, 1, 0, {true, false}, {false, false}, "ROUND 2"},
                          Case{0, 1, 0, 1, {false, false}, {true, false}, "ROUND 2"},
                          Case{1, 1, 1, 1, {true, false}, {true, false}, "FINAL ROUND"},
                          Case{2, 1, 0, 0, {false, false}, {false, false}, "ROUND 1"},
                          Case{0, 2, 0, 0, {false, false}, {false, false}, "ROUND 1"}}) {
        SCOPED_TRACE(std::to_string(c.score1) + "-" + std::to_string(c.score2));
        Training();
        prefs().SetInt("Score1", c.score1);
        prefs().SetInt("Score2", c.score2);
        LoadGameplay();
        Frame();
        EXPECT_EQ(prefs().GetInt("Score1"), c.start1);
        EXPECT_EQ(prefs().GetInt("Score2"), c.start2);
        EXPECT_EQ(match().player->score, c.start1);
        EXPECT_EQ(match().enemy->score, c.start2);
        EXPECT_EQ(MarksShown(*match().listScorePlayer), c.person);
        EXPECT_EQ(MarksShown(*match().listScoreEnemy), c.opponent);
        EXPECT_EQ(Find("Canvas/HUD/Round/RoundText").GetComponent<engine::Text>()->text(), c.title);
    }
}

TEST_F(MatchSetupTest, TheScreenFadesInOverTwoGameSeconds) {
    Training();
    LoadGameplay();
    engine::UIImage& fade = *match().bgTranstation;
    EXPECT_TRUE(fade.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(fade.color.a, 1.0f);

    // Two game seconds at the match's time scale of 1.25 are 1.6 real seconds: 192 frames.
    Frame(96);
    EXPECT_NEAR(fade.color.a, 0.5f, 0.01f);
    int frames = 96;
    while (fade.gameObject().activeSelf() && frames < 400) {
        Frame();
        ++frames;
    }
    EXPECT_GE(frames, 192);
    EXPECT_LE(frames, 194);
}

// The fighters stand still until the banner has played: neither runs its own per-frame
// work, so a damage state is not mirrored until the opening ends.
TEST_F(MatchSetupTest, BothFightersAreFrozenUntilTheOpeningEnds) {
    Training();
    LoadGameplay();
    EXPECT_TRUE(match().player->isDisableAll);
    EXPECT_TRUE(match().enemy->isDisableAll);
    Frame();
    match().enemy->animator->Play("Damage1");
    match().player->animator->Play("Damage2");

    int frames = 0;
    while (match().isOpening && frames < 2400) {
        EXPECT_TRUE(match().player->isDisableAll);
        EXPECT_TRUE(match().enemy->isDisableAll);
        EXPECT_FALSE(match().enemy->isAnimationDamaged);
        EXPECT_FALSE(match().parentCanvas->activeSelf());
        Frame();
        ++frames;
    }
    ASSERT_FALSE(match().isOpening);
    EXPECT_GT(frames, 200);  // the banner plays for seconds, not frames
    EXPECT_FALSE(match().player->isDisableAll);
    EXPECT_FALSE(match().enemy->isDisableAll);
    EXPECT_TRUE(match().parentCanvas->activeSelf());
    EXPECT_FALSE(match().statusOpening->gameObject().activeSelf());

    match().enemy->animator->Play("Damage1");
    Frame();
    EXPECT_TRUE(match().enemy->isAnimationDamaged1);
    EXPECT_TRUE(match().enemy->isAnimationDamaged);
}

TEST_F(MatchSetupTest, TheLetterboxLeavesOnceTheFightStarts) {
    Training();
    LoadGameplay();
    PlayOpening();
    engine::GameObject& letterbox = *match().cinematicEffect;
    EXPECT_TRUE(letterbox.activeSelf());
    EXPECT_EQ(letterbox.GetComponent<engine::Animator>()->currentStateName(), "CinematicEnding");
    ASSERT_TRUE(RunUntil([&] { return !letterbox.activeSelf(); }, 240));
    EXPECT_FALSE(letterbox.GetComponent<engine::Animator>()->enabled());
}

// The opponent is the person's fighter reflected in the stage's centre plane. The real
// scene spawns on the fight line facing +z, so this round is set up on a tilted spawn.
TEST_F(MatchSetupTest, TheOpponentStandsMirrored) {
    engine.scenes().Register("MirrorRound", [](engine::Scene&) {
        engine::GameObject::Create("HandleDatabase")->AddComponent<game::HandleDatabase>();
        engine::GameObject* spawn = engine::GameObject::Create("positionPlayer");
        spawn->transform().SetLocalPosition({1.0f, 0.0f, -6.0f});
        spawn->transform().SetLocalEulerAngles({0.0f, 20.0f, 0.0f});
        engine::GameObject* object = engine::GameObject::Create("GameManager");
        object->SetActive(false);
        GameManager& round = object->AddComponent<GameManager>();
        round.positionPlayer = &spawn->transform();
        round.listCharaterGO = game::FighterTemplates();
        object->SetActive(true);
    });
    Training(1);
    engine.LoadSceneNow("MirrorRound");

    const engine::Transform& own = match().player1->transform();
    const engine::Transform& other = match().player2->transform();
    EXPECT_NEAR(own.position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(own.position().z, -6.0f, 1e-5f);
    EXPECT_NEAR(other.position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(other.position().y, 0.0f, 1e-5f);
    EXPECT_NEAR(other.position().z, 6.0f, 1e-5f);
    EXPECT_NEAR(own.eulerAngles().y, 20.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(other.rotation(), glm::quat(glm::radians(glm::vec3(0.0f, -20.0f, 0.0f)))), 1.0f, 1e-5f);
    EXPECT_GT(own.localScale().z, 0.0f);
    EXPECT_FLOAT_EQ(other.localScale().z, -own.localScale().z);
    EXPECT_FLOAT_EQ(other.localScale().x, own.localScale().x);
}

// The portrait studio draws for a moment and then goes, with all its objects; the pictures
// stay with the match.
TEST_F(MatchSetupTest, ThePortraitStudioGoesOnceThePicturesAreTaken) {
    Training();
    LoadGameplay();
    // 0.2 game seconds are 0.16 real seconds at the match's time scale: 20 frames.
    Frame(18);
    engine::GameObject* studio = engine::GameObject::Find("AvatarRig");
    ASSERT_NE(studio, nullptr);
    const std::size_t studioParts = studio->GetComponentsInChildren<engine::Component>(true).size();
    const std::size_t withStudio = engine.components().size();
    Frame(4);
    EXPECT_EQ(engine::GameObject::Find("AvatarRig"), nullptr);
    EXPECT_EQ(match().listAvatarGO, nullptr);
    EXPECT_EQ(engine.components().size(), withStudio - studioParts);
    ASSERT_EQ(match().listRenderTextureAvatar.size(), 6u);
    EXPECT_EQ(match().avatarPlayer->texture, static_cast<const engine::Texture*>(match().listRenderTextureAvatar[0].get()));
}

// A headless run builds no portrait studio: the match still has a texture for each character
// to show, the same from one match to the next.
TEST_F(MatchSetupTest, AHeadlessRunBuildsNoPortraitStudio) {
    engine.SetHeadless(true);
    std::vector<std::shared_ptr<engine::RenderTexture>> first;
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load == 0 ? "first match" : "second match");
        Training();
        LoadGameplay();
        Frame();
        EXPECT_EQ(engine::GameObject::Find("AvatarRig"), nullptr);
        EXPECT_EQ(match().listAvatarGO, nullptr);
        ASSERT_EQ(match().listRenderTextureAvatar.size(), 6u);
        for (const auto& texture : match().listRenderTextureAvatar) EXPECT_NE(texture, nullptr);
        EXPECT_EQ(match().avatarPlayer->texture, static_cast<const engine::Texture*>(match().listRenderTextureAvatar[0].get()));
        if (load == 0) first = match().listRenderTextureAvatar;
        else EXPECT_EQ(match().listRenderTextureAvatar, first) << "kept, not made again";
    }
}

// Against its own character the opponent wears that character's alternate colours, so the
// two fighters are told apart after they cross, and its portrait shows them; any other
// opponent wears its own.
TEST_F(MatchSetupTest, AMirrorMatchDressesTheOpponentInItsAlternateColours) {
    const auto glowOf = [](const Player& fighter) {
        const engine::Transform* glow = fighter.transform().GetChild(1)->Find("Glow");
        return glow->gameObject().GetComponent<engine::SkinnedMeshRenderer>()->material->emission;
    };
    const auto glowColour = [](int character, game::LookVariant variant) {
        return game::FighterLookOf(character, variant).Colour("glow");
    };
    struct Case {
        int own, opponent;
        game::LookVariant opponentLook;
    };
    for (const Case& c : {Case{3, 3, game::LookVariant::Alternate}, Case{2, 3, game::LookVariant::Primary},
                          Case{0, 0, game::LookVariant::Alternate}}) {
        SCOPED_TRACE(std::to_string(c.own) + " against " + std::to_string(c.opponent));
        Training(c.opponent);
        prefs().SetInt("CurrentCharacter", c.own);
        LoadGameplay();
        Frame();
        EXPECT_EQ(glowOf(*match().player), glowColour(c.own, game::LookVariant::Primary));
        EXPECT_EQ(glowOf(*match().enemy), glowColour(c.opponent, c.opponentLook));
        // The opponent's portrait shows the colours it wears.
        const engine::Texture* opponentPortrait = c.opponentLook == game::LookVariant::Alternate
                                                      ? match().renderTextureAvatarAlternate.get()
                                                      : match().listRenderTextureAvatar[c.opponent].get();
        EXPECT_EQ(match().avatarPlayer->texture, match().listRenderTextureAvatar[c.own].get());
        EXPECT_EQ(match().avatarEnemy->texture, opponentPortrait);
    }
    EXPECT_NE(glowColour(3, game::LookVariant::Primary), glowColour(3, game::LookVariant::Alternate));
}

// A script names objects by their paths, so no two objects of a round share one: not the
// two fighters of a mirror match, not the two sides' hit counters, not the portraits' cameras.
TEST_F(MatchSetupTest, EveryObjectOfAMirrorMatchHasAPathOfItsOwn) {
    Training(2);
    prefs().SetInt("CurrentCharacter", 2);
    LoadGameplay();
    Frame();
    std::map<std::string, int> seen;
    std::function<void(const engine::Transform&)> visit = [&](const engine::Transform& node) {
        ++seen[node.gameObject().path()];
        for (int i = 0; i < node.childCount(); ++i) visit(*node.GetChild(i));
    };
    for (engine::GameObject* root : engine.scenes().activeScene()->roots()) visit(root->transform());
    std::string shared;
    for (const auto& [path, count] : seen)
        if (count > 1) shared += path + " (" + std::to_string(count) + ") ";
    EXPECT_EQ(shared, "");
    EXPECT_NE(match().player->gameObject().path(), match().enemy->gameObject().path());
    ASSERT_TRUE(seen.contains("AvatarRig")) << "the portrait studio is still up";
}

class StartStatsTest : public MatchSetupTest {
protected:
    void CampaignRound() {
        prefs().SetString("TypeGame", "Campaign");
        prefs().SetInt("CurrentChapter", 0);
        prefs().SetInt("CurrentStage", 0);
        prefs().SetInt("CurrentCharacter", 0);
        LoadGameplay();
        Frame();
    }
};

// A campaign match started straight from the command line on a profile the menu never
// opened fights with the character's start stats (HP 500, attack 80, defense 30, skill 80
// for the first), as the menu shows them, not with nothing; the menu opened afterwards
// does not start the characters again.
TEST_F(StartStatsTest, AProfileTheMenuNeverOpenedFightsWithItsStartStats) {
    CampaignRound();
    EXPECT_EQ(match().player->maxHp, 500);
    EXPECT_EQ(match().cpTextPlayer->text(), "690 CP");
    EXPECT_EQ(prefs().GetInt("TimeIDTry3"), -1) << "no trial under way";

    prefs().SetInt("Character0HP", 612);  // grown in the match
    engine.LoadSceneNow("MainMenu");
    Frame();
    EXPECT_EQ(prefs().GetInt("Character0HP"), 612);
    EXPECT_EQ(prefs().GetInt("Money"), 2500) << "the menu's own first start still runs";
}

// A profile the menu started keeps what its characters have become.
TEST_F(StartStatsTest, AProfileTheMenuStartedKeepsItsCharacters) {
    prefs().SetString("FirstElo", "OK");
    prefs().SetInt("Character0HP", 777);
    prefs().SetInt("Character0Attack", 81);
    CampaignRound();
    EXPECT_EQ(match().player->maxHp, 777);
    EXPECT_EQ(match().cpTextPlayer->text(), "858 CP");
}
