#include "CombatFixture.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessVolume.h"
#include "game/fighter/ProjectileMover.h"

#include <set>
#include <string>
#include <vector>

using game::Player;

namespace {

constexpr float kNear = 1e-4f;

}  // namespace

class HitTest : public CombatFixture {
protected:
    // Runs frames until the hit pause has placed the fighters (the match is slowed then).
    void RunToThePause() {
        ASSERT_TRUE(RunUntil([] { return engine::Time::TimeScale() < 0.1f; }, 120)) << "no hit pause";
    }
    // The velocity the knockback gave, one physics step after the hit sequence ended.
    void RunToTheKnockback(Player& victim) {
        FinishHit(victim);
        RunGameSeconds(0.02);
    }
    // A skill shot of `owner`'s touching `victim`'s body.
    engine::GameObject& Shot(const char* tag, Player& owner, int damage, bool isForCombo = false) {
        engine::GameObject& shot = *engine::GameObject::Create(tag);
        shot.SetTag(tag);
        auto& mover = shot.AddComponent<game::ProjectileMover>();
        mover.owner = &owner;
        mover.damage = damage;
        mover.isSkillSubForCombo = isForCombo;
        return shot;
    }
    static void Touch(Player& victim, engine::GameObject& shot) {
        engine::Contact contact;
        contact.gameObject = &shot;
        victim.OnContactBegin(contact);
    }
    static float Focus() { return engine::PostProcessVolume::First()->depthOfField.focusDistance; }
};

// Defense lets a share of the blow through, rounded down.
TEST_F(HitTest, DefenseLetsAShareOfTheBlowThroughRoundedDown) {
    struct Case {
        int defense;
        int blow;
        int lost;
    };
    for (const Case& c : {Case{150, 9, 4}, Case{0, 10, 8}, Case{300, 10, 1}, Case{450, 7, 1}, Case{25, 3, 2}}) {
        SCOPED_TRACE("defense " + std::to_string(c.defense) + " against " + std::to_string(c.blow));
        opponent().defense = c.defense;
        opponent().SetDerivedStats();
        person().damageAttack = c.blow;
        Strike(person(), "Attack1");
        Land(person(), opponent());
        EXPECT_EQ(opponent().hp, opponent().maxHp - c.lost);
        FinishHit(opponent());
    }
}

// Only a blow that empties the HP knocks out; training against a standing opponent leaves
// exactly 1 HP instead.
TEST_F(HitTest, TheLastBlowKnocksOutExceptAgainstAStandingTrainingOpponent) {
    struct Case {
        const char* mode;
        int level;
        int hpBefore;
        int hpAfter;
        bool isDown;
    };
    // The blow takes 3: damageAttack 4 through defense 25 (79 %).
    for (const Case& c : {Case{"Training", 0, 2, 1, false}, Case{"Training", 0, 1, 1, false},
                          Case{"Training", 0, 4, 1, false}, Case{"Training", 1, 2, -1, true},
                          Case{"Training", 1, 3, 0, true}, Case{"Training", 1, 4, 1, false},
                          Case{"Campaign", 0, 2, -1, true}}) {
        SCOPED_TRACE(std::string(c.mode) + " level " + std::to_string(c.level) + " at " + std::to_string(c.hpBefore));
        prefs().SetString("TypeGame", c.mode);
        prefs().SetInt("LevelAI", c.level);
        opponent().isDeath = false;
        opponent().hp = c.hpBefore;
        person().damageAttack = 4;
        Strike(person(), "Attack1");
        Land(person(), opponent());
        EXPECT_EQ(opponent().hp, c.hpAfter);
        EXPECT_EQ(opponent().isDeath, c.isDown);
        opponent().StopTask(opponent().c2);
    }
}

// Light blows on the ground take turns (head, gut, side); in the air the two air reactions
// alternate, the first being "Damage7".
TEST_F(HitTest, LightBlowsTakeTurnsBetweenTheReactions) {
    struct Case {
        bool isAirborne;
        std::vector<std::string> reactions;
    };
    for (const Case& c : {Case{false, {"Damage1", "Damage2", "Damage3", "Damage1"}},
                          Case{true, {"Damage7", "Damage6", "Damage7"}}}) {
        SCOPED_TRACE(c.isAirborne ? "in the air" : "on the ground");
        opponent().idDamage1 = 0;
        opponent().idDamage2 = 0;
        for (const std::string& reaction : c.reactions) {
            Strike(person(), "Attack1");
            opponent().animator->SetBool("IsGround", !c.isAirborne);
            Land(person(), opponent());
            EXPECT_EQ(State(opponent()), reaction);
            opponent().StopTask(opponent().c2);
        }
    }
}

// Heavy blows throw: the rising uppercut launches ("Damage8"), every other heavy blow sends
// the victim flying back ("Damage4"); a dash's blow tumbles it in the air.
TEST_F(HitTest, HeavyBlowsAndDashesHaveTheirOwnReactions) {
    struct Case {
        const char* strike;
        const char* reaction;
    };
    for (const Case& c : {Case{"Attack4", "Damage8"}, Case{"Attack3", "Damage4"}, Case{"Attack9", "Damage4"},
                          Case{"Attack10", "Damage4"}, Case{"Attack12", "Damage4"}, Case{"FlyFast", "Damage7"},
                          Case{"Attack2", "Damage1"}}) {
        SCOPED_TRACE(c.strike);
        opponent().idDamage1 = 0;
        Strike(person(), c.strike);
        Land(person(), opponent());
        EXPECT_EQ(State(opponent()), c.reaction);
        opponent().StopTask(opponent().c2);
        person().isFlyFast = false;
    }
}

// In the pause the victim is put where the blow shows it landing, relative to the attacker
// (its height and a distance along its facing), and the attacker steps back 0.2. Both
// facings are tried: the opponent attacks along -z.
TEST_F(HitTest, TheVictimIsPlacedInFrontOfTheAttacker) {
    struct Case {
        int character;
        const char* strike;
        bool isPersonAttacking;
        float attackerY;
        float victimY;      // before the blow
        float placedY;
        float ahead;        // victim z - attacker z before the step back, along the attacker's facing
        float attackerEndY;
    };
    const float own = -99.0f;  // the victim keeps its own z
    const Case cases[] = {
        {3, "Attack9", true, 2.0f, 2.0f, 0.8f, 1.45f, 2.0f},    // -1.2, 1.45
        {3, "Attack9", false, 2.0f, 2.0f, 0.8f, 1.45f, 2.0f},
        {0, "Attack9", true, 2.0f, 2.0f, 2.0f, own, 2.0f},       // no placement for this one
        {0, "Attack8", false, 2.0f, 2.0f, 1.85f, own, 2.0f},     // -0.15, own
        {1, "Attack11", true, 2.0f, 2.0f, 1.6f, 1.6f, 2.0f},     // -0.4, 1.6
        {0, "Attack13", true, 0.0f, 0.5f, 0.0f, 1.55f, 0.0f},    // the attacker's height, then arm's length
        {0, "Attack14", false, 0.0f, 0.5f, 0.5f, 0.8f, 0.0f},    // own height, 0.8
        {2, "Attack1", true, 0.0f, 0.5f, 0.5f, 1.55f, 0.0f},     // ground strikes: arm's length
        {2, "FlyFast", true, 0.0f, 0.0f, 0.27f, 2.0f, 0.32f},    // a dash at ground level is lifted
        {2, "FlyFast", false, 1.0f, 1.0f, 0.95f, 2.0f, 1.0f},
    };
    for (const Case& c : cases) {
        Player& attacker = c.isPersonAttacking ? person() : opponent();
        Player& victim = c.isPersonAttacking ? opponent() : person();
        SCOPED_TRACE(std::string(c.strike) + " by character " + std::to_string(c.character + 1) +
                     (c.isPersonAttacking ? " facing +z" : " facing -z"));
        attacker.idCharacter = c.character;
        attacker.isFlyFast = false;
        Place(person(), -0.725f, c.isPersonAttacking ? c.attackerY : c.victimY);
        Place(opponent(), 0.725f, c.isPersonAttacking ? c.victimY : c.attackerY);
        for (Player* fighter : {&attacker, &victim}) fighter->rig->SetKinematic(true);  // nobody falls before the blow
        Strike(attacker, c.strike);
        const glm::vec3 before = attacker.transform().position();
        const float victimZ = victim.transform().position().z;
        Land(attacker, victim);
        RunToThePause();
        const float facing = static_cast<float>(attacker.mainDirection);
        EXPECT_NEAR(victim.transform().position().y, c.placedY, kNear);
        EXPECT_NEAR(victim.transform().position().z, c.ahead == own ? victimZ : before.z + c.ahead * facing, kNear);
        EXPECT_NEAR(attacker.transform().position().z, before.z - 0.2f * facing, kNear);
        EXPECT_NEAR(attacker.transform().position().y, c.attackerEndY, kNear);
        FinishHit(victim);
        for (Player* fighter : {&attacker, &victim}) fighter->rig->SetKinematic(false);
    }
}

// After the pause the victim is knocked back, by the attacker's character and strike; a
// cornered victim cannot give way, so a ground blow pushes the attacker back instead.
TEST_F(HitTest, TheKnockbackFollowsTheAttackerAndTheStrike) {
    struct Case {
        int character;
        const char* strike;
        bool isCornered;
        float up;           // the victim's change of speed, m/s, upward ...
        float away;         // ... and away from the attacker
        float recoil;       // the attacker's, away from the victim
        bool isGravityOn;
    };
    const Case cases[] = {
        {0, "Attack1", false, 0.0f, 2.0f, 0.0f, true},
        {0, "Attack1", true, 0.0f, 0.0f, 2.5f, true},
        {3, "Attack1", false, 0.0f, 5.5f, 0.0f, true},
        {3, "Attack2", false, 0.0f, 4.0f, 0.0f, true},
        {1, "Attack15", true, 0.0f, 0.0f, 6.0f, true},
        {1, "Attack1", true, 0.0f, 0.0f, 4.0f, true},
        {0, "Attack4", false, 6.25f, 3.0f, 0.0f, true},   // the launcher
        {0, "Attack3", false, 0.5f, 10.0f, 0.0f, false},  // thrown flat
        {0, "Attack3", true, 0.5f, 10.0f, 6.0f, false},   // ... and the cornered victim's attacker pushed back
        {1, "Attack7", false, 5.5f, 3.0f, 0.0f, true},
        {4, "Attack11", false, 3.5f, 4.0f, 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.strike) + " by character " + std::to_string(c.character + 1) +
                     (c.isCornered ? ", cornered" : ""));
        person().idCharacter = c.character;
        // Near the right end the camera stops, so its screen edge corners the opponent there.
        const float z = c.isCornered ? 14.2f : -0.725f;
        Place(person(), z);
        Place(opponent(), z + 1.45f);
        ASSERT_TRUE(RunUntil([&] { return opponent().isCounterForce == c.isCornered && !person().isCounterForce; }, 600));
        opponent().rig->SetUseGravity(true);
        Strike(person(), c.strike);
        Land(person(), opponent());
        RunToTheKnockback(opponent());
        EXPECT_NEAR(opponent().rig->velocity().y, c.up, 0.25f);
        EXPECT_NEAR(opponent().rig->velocity().z, c.away, 0.1f);
        EXPECT_NEAR(person().rig->velocity().z, -c.recoil, 0.1f);
        EXPECT_EQ(opponent().rig->useGravity(), c.isGravityOn);
        opponent().rig->SetUseGravity(true);
        ASSERT_TRUE(RunUntil([this] { return State(opponent()) == "Idle"; }, 1200));
    }
}

// An air strike turns its fighter's gravity off until the strike's end. A blow that cuts the
// strike short gives the victim its weight back, so it comes down after the knockback
// instead of drifting off weightless; a light blow's knockback only pushes, so nothing else
// would.
TEST_F(HitTest, ABlowCuttingAnAirStrikeShortLetsTheVictimFall) {
    for (const char* strike : {"Attack1", "Attack7"}) {  // a ground jab and an air knee
        SCOPED_TRACE(strike);
        Place(opponent(), 0.725f, 1.5f);
        opponent().animator->Play("Attack8", 0.3f);  // the air front kick, well into its hold
        opponent().DisableGravity();
        Strike(person(), strike);
        Land(person(), opponent());
        FinishHit(opponent());
        EXPECT_TRUE(opponent().rig->useGravity());
        EXPECT_TRUE(RunUntil([this] { return Param(opponent(), "IsGround") && Y(opponent()) < 0.05f; }, 360))
            << "still at " << Y(opponent());
        person().animator->SetSpeed(1.0f);
        ASSERT_TRUE(RunUntil([this] { return State(person()) == "Idle" && State(opponent()) == "Idle"; }, 600));
        Place(person(), -0.725f);
    }
}

// A landed blow feeds both fighters' gauges, the attacker's more.
TEST_F(HitTest, ALandedBlowFeedsBothFightersGauges) {
    Strike(person(), "Attack1");
    Land(person(), opponent());
    EXPECT_FLOAT_EQ(person().energyTeleport, 3.5f);
    EXPECT_FLOAT_EQ(person().energyFlyFast, 4.0f);
    EXPECT_FLOAT_EQ(person().energySubSkill, 3.0f);
    EXPECT_FLOAT_EQ(person().energyMainSkill, 2.0f);
    EXPECT_FLOAT_EQ(opponent().energyTeleport, 2.5f);
    EXPECT_FLOAT_EQ(opponent().energyFlyFast, 3.0f);
    EXPECT_FLOAT_EQ(opponent().energySubSkill, 2.0f);
    EXPECT_FLOAT_EQ(opponent().energyMainSkill, 1.0f);
}

// Every hit sequence slows the match and then gives it back its own time scale; a heavy blow
// takes the camera close in on the attacker and hands it back.
TEST_F(HitTest, EveryHitSequenceEndsAtTheMatchsTimeScale) {
    struct Case {
        const char* strike;
        bool isCloseUp;
    };
    for (const Case& c : {Case{"Attack1", false}, Case{"Attack4", true}, Case{"Attack3", true}, Case{"Attack12", true}}) {
        SCOPED_TRACE(c.strike);
        Strike(person(), c.strike);
        Land(person(), opponent());
        std::set<float> scales;
        bool wasStatic = false;
        for (int frame = 0; frame < 300 && opponent().IsRunning(opponent().c2); ++frame) {
            scales.insert(engine::Time::TimeScale());
            wasStatic = wasStatic || camera().type == game::CameraFollow::Type::Static;
            Frame();
        }
        ASSERT_FALSE(opponent().IsRunning(opponent().c2));
        EXPECT_TRUE(scales.count(0.05f));
        EXPECT_EQ(wasStatic, c.isCloseUp);
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), kMatchTimeScale);
        EXPECT_FLOAT_EQ(Focus(), 25.5f);
        EXPECT_EQ(camera().parent->parent(), nullptr) << "the camera is given back";
        ASSERT_TRUE(RunUntil([this] { return camera().type == game::CameraFollow::Type::Dynamic; }, 240));
        RunGameSeconds(1.5);
        Place(person(), -0.725f);
        Place(opponent(), 0.725f);
    }
}

// The pause panel opened during a hit keeps the game stopped: the hit sequence never lifts
// it, and goes on once the panel is closed.
TEST_F(HitTest, APauseDuringAHitStaysPaused) {
    Strike(person(), "Attack4");
    Land(person(), opponent());
    Frame(10);
    match().PanelSetting();
    for (int frame = 0; frame < 240; ++frame) {
        Frame();
        ASSERT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f) << "frame " << frame;
    }
    match().popupPauseGame->SetActive(false);  // as the panel's close does
    engine::Time::SetTimeScale(1.0f);
    FinishHit(opponent());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), kMatchTimeScale);
    EXPECT_EQ(camera().parent->parent(), nullptr);
}

// The blow that knocks out holds the camera on the fallen fighter with the K.O. banner, once:
// a later blow on it takes off HP again but does not take the camera again, and the round
// is booked once.
TEST_F(HitTest, TheKnockOutCloseUpPlaysOnlyForTheFirstKnockOutBlow) {
    OpponentCanFall();
    opponent().hp = 1;
    Strike(person(), "Attack1");
    Land(person(), opponent());
    std::set<float> scales;
    while (opponent().IsRunning(opponent().c2)) {
        scales.insert(engine::Time::TimeScale());
        Frame();
    }
    EXPECT_TRUE(scales.count(1.0f)) << "the camera moves in at full speed";
    EXPECT_TRUE(opponent().isDeath);
    EXPECT_FALSE(opponent().onceTimeDeath);
    EXPECT_EQ(State(opponent()), "DeathGround");
    EXPECT_TRUE(camera().isDeath);
    EXPECT_EQ(camera().type, game::CameraFollow::Type::Static);
    EXPECT_EQ(camera().parent->parent(), opponent().transform().Find("PositionHeavy5_-1"));
    EXPECT_NEAR(camera().camera()->orthographicSize, 2.1f, kNear);
    EXPECT_EQ(camera().transform().localPosition(), glm::vec3(0.0f, 0.0f, camera().firstZCamera)) << "it looks at the marker";
    EXPECT_TRUE(match().statusEnding->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(match().statusEnding->speed(), 1.0f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), kMatchTimeScale);

    const int hp = opponent().hp;
    Strike(person(), "Attack1");
    Land(person(), opponent());
    scales.clear();
    while (opponent().IsRunning(opponent().c2)) {
        scales.insert(engine::Time::TimeScale());
        Frame();
    }
    EXPECT_LT(opponent().hp, hp);
    EXPECT_FALSE(scales.count(1.0f)) << "no second close-up";
    EXPECT_EQ(camera().parent->parent(), opponent().transform().Find("PositionHeavy5_-1"));

    RunGameSeconds(1.0);
    EXPECT_EQ(prefs().GetInt("Score1"), 1);
    EXPECT_EQ(prefs().GetInt("Score2"), 0);
}

// A skill shot of the opponent's hurts; one's own shots never do. A sub-skill shot takes
// turns with the light reactions, a main-skill shot throws and takes the camera close in on
// the victim before handing it back.
TEST_F(HitTest, SkillShotsHurtOnlyTheOtherFighter) {
    struct Case {
        const char* tag;
        bool isOwnShot;
        int damage;
        int lost;
        const char* reaction;
        bool isCloseUp;
    };
    for (const Case& c : {Case{"SubSkill", false, 13, 10, "Damage1", false}, Case{"SubSkill", true, 13, 0, "Idle", false},
                          Case{"MainSkill", false, 40, 31, "Damage4", true}, Case{"MainSkill", true, 40, 0, "Idle", false}}) {
        SCOPED_TRACE(std::string(c.tag) + (c.isOwnShot ? ", its own" : ""));
        const int hp = opponent().hp;
        const float gauge = person().energyFlyFast;
        engine::GameObject& shot = Shot(c.tag, c.isOwnShot ? opponent() : person(), c.damage);
        Touch(opponent(), shot);
        EXPECT_EQ(opponent().hp, hp - c.lost);
        EXPECT_EQ(State(opponent()), c.reaction);
        EXPECT_FLOAT_EQ(person().energyFlyFast, gauge + (c.isOwnShot ? 0.0f : 2.0f));
        bool wasStatic = false;
        for (int frame = 0; frame < 240; ++frame) {
            wasStatic = wasStatic || camera().type == game::CameraFollow::Type::Static;
            Frame();
        }
        EXPECT_EQ(wasStatic, c.isCloseUp);
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), kMatchTimeScale);
        EXPECT_EQ(camera().type, game::CameraFollow::Type::Dynamic);
        engine::Destroy(&shot);
        ASSERT_TRUE(RunUntil([this] { return State(opponent()) == "Idle"; }, 1200));
        Place(opponent(), 0.725f);
    }
}

// A blow cuts the victim's own strike short, box and all, so a reeling fighter lands nothing.
TEST_F(HitTest, ABlowClosesTheVictimsOpenAttackBox) {
    Place(opponent(), 5.0f);  // its box reaches nobody
    Strike(opponent(), "Attack1");
    opponent().EnableAttackBox();
    Strike(person(), "Attack2");
    Land(person(), opponent());
    Frame();
    EXPECT_FALSE(opponent().attackBox->enabled());
    EXPECT_EQ(opponent().statusDetectBoxCollider, Player::StatusDetectBoxCollider::End);
}

// Every landed blow bursts on the victim's chest and is heard.
TEST_F(HitTest, ALandedBlowBurstsOnTheVictimsChestAndIsHeard) {
    for (int blow = 1; blow <= 2; ++blow) {
        SCOPED_TRACE(blow);
        Strike(person(), "Attack1");
        Land(person(), opponent());
        ASSERT_NE(opponent().hitEffect, nullptr);
        const engine::Transform& sparks = opponent().hitEffect->transform();
        ASSERT_GT(sparks.childCount(), 0);
        for (int i = 0; i < sparks.childCount(); ++i)
            EXPECT_TRUE(sparks.GetChild(i)->gameObject().GetComponent<engine::ParticleSystem>()->IsPlaying()) << i;
        EXPECT_EQ(Played("punch"), blow);
        FinishHit(opponent());
        RunGameSeconds(1.0);
    }
}

// Until the computer fights, the opponent's dash key makes it hit back: the dash reaches the
// person, who takes the blow, counted on the opponent's side.
TEST_F(HitTest, TheOpponentsDashKeyHitsBack) {
    const int hp = person().hp;
    KeyTap(engine::Key::Digit2);
    ASSERT_TRUE(RunUntil([this, hp] { return person().hp < hp; }, 240));
    EXPECT_EQ(State(person()), "Damage7");
    EXPECT_EQ(opponent().countCombo, 1);
    EXPECT_TRUE(match().countComboEnemy->activeSelf());
    FinishHit(person());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), kMatchTimeScale);
}
