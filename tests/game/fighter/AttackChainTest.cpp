#include "CombatFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

#include <string>
#include <vector>

using game::Player;

using AttackChainTest = CombatFixture;

namespace {

// Holds a fighter still in the air, away from the floor.
void Airborne(Player& fighter, const char* state) {
    fighter.transform().SetPosition({0.0f, 2.0f, fighter.transform().position().z});
    fighter.rig->SetKinematic(true);
    fighter.animator->Play(state, 0.0f);
    fighter.animator->SetSpeed(0.0f);
    fighter.animator->SetBool("IsGround", false);
}

}  // namespace

// A press is spent until the strike it asked for lands; only then does the next one ask
// for the chain's next strike.
TEST_F(AttackChainTest, ASecondPressBeforeAHitLandsDoesNothing) {
    Place(opponent(), 6.0f);  // out of reach: only the hits the test lands count
    const auto press = [this] {
        person().ButtonAttack1();
        Frame();
    };
    press();
    ASSERT_EQ(State(person()), "Attack1");
    press();
    EXPECT_FALSE(Param(person(), "Attack1"));
    EXPECT_FALSE(Param(person(), "Attack2"));

    Land(person(), opponent());
    EXPECT_EQ(person().countComboGround, 1);
    press();
    EXPECT_TRUE(Param(person(), "Attack2"));
    person().animator->SetBool("Attack2", false);
    press();
    EXPECT_FALSE(Param(person(), "Attack2"));
    EXPECT_FALSE(Param(person(), "Attack4"));
}

// What one press of each attack control asks for, by the hits already landed and whether
// the fighter stands.
TEST_F(AttackChainTest, APressAsksForTheStrikeThatFollowsTheHitsLanded) {
    struct Case {
        bool Player::*press;
        bool isAirborne;
        int landed;
        bool isGroundDone;
        const char* asked;  // null: nothing
    };
    const Case cases[] = {
        {&Player::isHandleButtonAttack1, false, 0, false, "Attack1"},
        {&Player::isHandleButtonAttack1, true, 0, false, nullptr},  // the chain only starts on the ground
        {&Player::isHandleButtonAttack1, true, 1, false, "Attack2"},
        {&Player::isHandleButtonAttack1, false, 2, false, "Attack4"},
        {&Player::isHandleButtonAttack1, false, 3, true, "FlyFast"},  // the launch
        {&Player::isHandleButtonAttack2, false, 0, false, "Attack13"},
        {&Player::isHandleButtonAttack2, true, 0, false, nullptr},
        {&Player::isHandleButtonAttack2, true, 1, false, "Attack15"},
        {&Player::isHandleButtonAttack2, false, 2, false, "Attack3"},
        {&Player::isHandleButtonAttack2, false, 3, true, "FlyFast"},
    };
    const std::vector<const char*> requests = {"Attack1", "Attack2", "Attack4", "Attack13", "Attack15", "Attack3", "FlyFast"};
    for (const Case& c : cases) {
        const bool isCombo1 = c.press == &Player::isHandleButtonAttack1;
        SCOPED_TRACE(std::string(isCombo1 ? "control 1" : "control 2") + (c.isAirborne ? " in the air" : "") +
                     " after " + std::to_string(c.landed));
        if (c.isAirborne) {
            Airborne(person(), "Falling");
        } else {
            person().rig->SetKinematic(false);
            Place(person(), -0.725f);
            Hold(person(), c.landed == 0 ? "Idle" : "Defense");
        }
        for (const char* request : requests) person().animator->SetBool(request, false);
        person().countComboGround = c.landed;
        person().typeCombo = isCombo1 ? Player::TypeCombo::Combo1 : Player::TypeCombo::Combo2;
        person().isStartCombo1 = isCombo1 && c.landed > 0;
        person().isStartCombo2 = !isCombo1 && c.landed > 0;
        person().isDoneComboGround1 = isCombo1 && c.isGroundDone;
        person().isDoneComboGround2 = !isCombo1 && c.isGroundDone;
        person().isCanUseButtonAttack = true;

        person().*c.press = true;
        Frame();
        for (const char* request : requests)
            EXPECT_EQ(Param(person(), request), c.asked && std::string(request) == c.asked) << request;
        EXPECT_FALSE(person().isCanUseButtonAttack && !c.isAirborne) << "a ground press is spent";
    }
}

// How one landed strike moves its chain on, by the attacker, the strike and the chain.
TEST_F(AttackChainTest, ALandedHitMovesItsChainOn) {
    using Character = Player::Character;
    struct Case {
        Character character;
        const char* strike;
        Player::TypeCombo chain;
        int groundBefore, airBefore;
        int ground, air;
        bool groundDone1, groundDone2, airDone1, airDone2;
    };
    const Player::TypeCombo one = Player::TypeCombo::Combo1, two = Player::TypeCombo::Combo2;
    const Case cases[] = {
        {Character::Character1, "Attack1", one, 0, 0, 1, 0, false, false, false, false},
        {Character::Character1, "Attack2 Sub", one, 1, 0, 1, 0, false, false, false, false},  // the hook does not count
        {Character::Character1, "Attack4", one, 2, 0, 3, 0, true, false, false, false},
        {Character::Character1, "Attack3", two, 2, 0, 3, 0, false, true, false, false},
        {Character::Character1, "Attack8", one, 4, 1, 4, 2, false, false, false, false},
        {Character::Character1, "Attack9", one, 4, 2, 4, 3, false, false, true, false},
        {Character::Character1, "Attack12", two, 4, 1, 4, 2, false, false, false, true},
        {Character::Character6, "Attack3", two, 4, 1, 4, 0, false, false, false, false},  // its air chain starts over
        {Character::Character5, "Attack3", two, 4, 1, 4, 2, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.strike) + " by character " + std::to_string(static_cast<int>(c.character) + 1));
        person().character = c.character;
        person().idCharacter = static_cast<int>(c.character);
        person().typeCombo = c.chain;
        person().countComboGround = c.groundBefore;
        person().countComboAir = c.airBefore;
        person().isDoneComboGround1 = person().isDoneComboGround2 = false;
        person().isDoneComboAir1 = person().isDoneComboAir2 = false;
        person().isCanUseButtonAttack = false;
        Strike(person(), c.strike);
        Land(person(), opponent());
        EXPECT_EQ(person().countComboGround, c.ground);
        EXPECT_EQ(person().countComboAir, c.air);
        EXPECT_EQ(person().isDoneComboGround1, c.groundDone1);
        EXPECT_EQ(person().isDoneComboGround2, c.groundDone2);
        EXPECT_EQ(person().isDoneComboAir1, c.airDone1);
        EXPECT_EQ(person().isDoneComboAir2, c.airDone2);
        EXPECT_TRUE(person().isCanUseButtonAttack);
        EXPECT_TRUE(person().isDetectBoxCollier);
        FinishHit(opponent());
        Place(person(), -0.725f);
        Place(opponent(), 0.725f);
    }
}

// A dash from the fly-fast control lands straight into the air chain, once: its marker is
// the dasher's own and is spent by that hit, so a second hit of the same dash is an air hit.
// The fighter that was hit keeps its own marker.
TEST_F(AttackChainTest, ADashFromTheControlLandsIntoTheAirChainOnce) {
    Strike(person(), "FlyFast");
    person().isPlayingFlyFastSkill = true;
    opponent().isPlayingFlyFastSkill = true;
    Land(person(), opponent());
    EXPECT_EQ(person().countComboGround, 4);
    EXPECT_EQ(person().countComboAir, 0);
    EXPECT_TRUE(person().isDoneComboGround1);
    EXPECT_TRUE(person().isDoneComboGround2);
    EXPECT_FALSE(person().isPlayingFlyFastSkill);
    EXPECT_TRUE(opponent().isPlayingFlyFastSkill);

    Strike(person(), "FlyFast", 0.5f);
    Land(person(), opponent());
    EXPECT_EQ(person().countComboGround, 4);
    EXPECT_EQ(person().countComboAir, 1);
}

// Each attack state deals its share of the attacker's attack or skill damage and raises
// its flags while it plays; the flags fall when it ends.
TEST_F(AttackChainTest, EachAttackStateDealsItsDamage) {
    struct Case {
        const char* state;
        int damage;
        bool Player::*flag;
        bool Player::*heavy;
    };
    const Case cases[] = {
        {"Attack1", 3, &Player::isAttack1, nullptr},   {"Attack2", 6, &Player::isAttack2, nullptr},
        {"Attack3", 12, &Player::isAttack3, &Player::isHeavyAttack1},
        {"Attack4", 9, &Player::isAttack4, &Player::isHeavyAttack3},
        {"Attack7", 3, &Player::isAttack7, nullptr},   {"Attack8", 6, &Player::isAttack8, nullptr},
        {"Attack9", 9, &Player::isAttack9, &Player::isHeavyAttack2},
        {"Attack10", 21, &Player::isAttack10, &Player::isHeavyAttack4},
        {"Attack11", 6, &Player::isAttack11, nullptr},
        {"Attack12", 15, &Player::isAttack12, &Player::isHeavyAttack5},
        {"Attack13", 6, &Player::isAttack13, nullptr}, {"Attack15", 3, &Player::isAttack15, nullptr},
        {"FlyFast", 14, nullptr, nullptr},
    };
    person().damageAttack = 3;
    person().damageSkill = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        Strike(person(), c.state);
        EXPECT_EQ(person().realDamage, c.damage);
        EXPECT_TRUE(person().isAnimationAttack);
        EXPECT_TRUE(!c.flag || person().*c.flag);
        EXPECT_TRUE(!c.heavy || person().*c.heavy);
        Strike(person(), "Defense");
        EXPECT_FALSE(c.flag && person().*c.flag);
        EXPECT_FALSE(c.heavy && person().*c.heavy);
        EXPECT_FALSE(person().isAnimationAttack);
    }
    // The test chain's close strikes keep the damage of the strike before them.
    Strike(person(), "Attack12");
    for (const char* state : {"Attack14", "Attack5"}) {
        Strike(person(), state);
        EXPECT_EQ(person().realDamage, 15) << state;
    }
}

// A strike's swing is heard once, as it passes three tenths of its clip, and again the next
// time the strike plays; the test chain's elbow and slide swing silently.
TEST_F(AttackChainTest, TheSwingIsHeardOnceAsTheStrikePassesThreeTenths) {
    const auto whooshes = [this] { return Played("whoosh"); };
    Strike(person(), "Attack1", 0.29f);
    EXPECT_EQ(whooshes(), 0);
    Strike(person(), "Attack1", 0.31f);
    EXPECT_EQ(whooshes(), 1);
    Frame(5);
    Strike(person(), "Attack1", 0.6f);
    EXPECT_EQ(whooshes(), 1);
    Strike(person(), "Defense");
    Strike(person(), "Attack1", 0.31f);
    EXPECT_EQ(whooshes(), 2);
    Strike(person(), "Attack5", 0.5f);
    Strike(person(), "Attack6", 0.5f);
    EXPECT_EQ(whooshes(), 2);
}

// Both chains done, attack control 1 goes; back in guard on the ground every count starts
// over and the control is back.
TEST_F(AttackChainTest, BackInGuardBothChainsStartOver) {
    Airborne(person(), "Falling");
    person().countComboGround = 4;
    person().countComboAir = 3;
    person().isStartCombo1 = true;
    person().isDoneComboGround1 = true;
    person().isDoneComboAir1 = true;
    person().countAttack9 = 12;
    person().isCanUseButtonAttack = false;
    Frame();
    EXPECT_FALSE(match().attack1Button->activeSelf());

    person().rig->SetKinematic(false);
    Place(person(), -0.725f);
    person().animator->SetBool("IsGround", true);
    Hold(person(), "Idle");
    Frame(2);
    EXPECT_EQ(person().countComboGround, 0);
    EXPECT_EQ(person().countComboAir, 0);
    EXPECT_EQ(person().countAttack9, 0);
    EXPECT_FALSE(person().isStartCombo1);
    EXPECT_FALSE(person().isDoneComboGround1);
    EXPECT_FALSE(person().isDoneComboAir1);
    EXPECT_TRUE(person().isCanUseButtonAttack);
    EXPECT_TRUE(match().attack1Button->activeSelf());
}

// The computer queues a whole chain where it stands: a ground chain only on the ground, an
// air chain only in the air, each clearing the other chain's strikes.
TEST_F(AttackChainTest, TheComputerQueuesAWholeChainWhereItStands) {
    struct Case {
        bool Player::*request;
        bool isAirborne;
        std::vector<const char*> queued;
        std::vector<const char*> cleared;
    };
    const std::vector<Case> cases = {
        {&Player::isCombo1Ground, false, {"Attack1", "Attack2", "Attack4"}, {"Attack13", "Attack15", "Attack3"}},
        {&Player::isCombo2Ground, false, {"Attack13", "Attack15", "Attack3"}, {"Attack1", "Attack2", "Attack4"}},
        {&Player::isCombo1Air, true, {"Attack7", "Attack8", "Attack9"}, {"Attack11", "Attack12"}},
        {&Player::isCombo2Air, true, {"Attack11", "Attack12"}, {"Attack7", "Attack8", "Attack9"}},
        {&Player::isCombo1Ground, true, {}, {}},
        {&Player::isCombo1Air, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(&c - cases.data()));
        if (c.isAirborne) {
            Airborne(opponent(), "Falling");
        } else {
            opponent().rig->SetKinematic(false);
            Place(opponent(), 0.725f);
            Hold(opponent(), "Defense");
        }
        for (const char* strike : c.cleared) opponent().animator->SetBool(strike, true);
        opponent().*c.request = true;
        Frame();
        EXPECT_FALSE(opponent().*c.request);
        for (const char* strike : c.queued) EXPECT_TRUE(Param(opponent(), strike)) << strike;
        for (const char* strike : c.cleared) EXPECT_FALSE(Param(opponent(), strike)) << strike;
        for (const char* strike : {"Attack1", "Attack7"}) opponent().animator->SetBool(strike, false);
    }
}

// The computer's queued ground chain plays on only if its first strike landed: a first
// strike that closes its box without a hit ends the chain.
TEST_F(AttackChainTest, TheComputersQueuedChainStopsWhenItsFirstStrikeMisses) {
    struct Case {
        bool Player::*request;
        const char* first;
        const char* second;
        float gap;
        bool isHit;
    };
    for (const Case& c : {Case{&Player::isCombo1Ground, "Attack1", "Attack2", 1.45f, true},
                          Case{&Player::isCombo1Ground, "Attack1", "Attack2", 4.0f, false},
                          Case{&Player::isCombo2Ground, "Attack13", "Attack15", 1.45f, true},
                          Case{&Player::isCombo2Ground, "Attack13", "Attack15", 4.0f, false}}) {
        SCOPED_TRACE(std::string(c.first) + (c.isHit ? " lands" : " misses"));
        ASSERT_TRUE(opponent().isAI);
        Place(person(), 0.725f - c.gap);
        Place(opponent(), 0.725f);
        ASSERT_TRUE(RunUntil([this] { return State(opponent()) == "Idle" && State(person()) != "Damage1"; }, 600));
        Frame(30);
        const int hp = person().hp;
        opponent().*c.request = true;
        Frame();
        ASSERT_EQ(State(opponent()), c.first);
        ASSERT_TRUE(RunUntil([&] { return State(opponent()) != c.first; }, 240));
        EXPECT_EQ(State(opponent()) == c.second, c.isHit) << State(opponent());
        EXPECT_EQ(person().hp < hp, c.isHit);
        ASSERT_TRUE(RunUntil([this] { return State(opponent()) == "Idle"; }, 600));
    }
}

// An attack box opens with its clip, unless the opponent is teleporting; closing it marks
// the window over.
TEST_F(AttackChainTest, AnAttackBoxOpensUnlessTheOpponentIsTeleporting) {
    for (bool isTeleporting : {false, true}) {
        SCOPED_TRACE(isTeleporting ? "teleporting" : "standing");
        opponent().isPlayingTeleport = isTeleporting;
        person().isDetectBoxCollier = true;
        person().EnableAttackBox();
        EXPECT_EQ(person().attackBox->enabled(), !isTeleporting);
        EXPECT_EQ(person().statusDetectBoxCollider, Player::StatusDetectBoxCollider::Start);
        EXPECT_FALSE(person().isDetectBoxCollier);
        person().DisableAttackBox();
        EXPECT_FALSE(person().attackBox->enabled());
        EXPECT_EQ(person().statusDetectBoxCollider, Player::StatusDetectBoxCollider::End);
    }
}

// Pressed as each blow is seen to land, both ground chains of every character connect: each
// strike steps in far enough to reach the opponent that the blow before knocked back.
TEST_F(AttackChainTest, EveryCharactersGroundChainsConnect) {
    for (int character = 0; character < 6; ++character) {
        for (bool Player::*press : {&Player::isHandleButtonAttack1, &Player::isHandleButtonAttack2}) {
            SCOPED_TRACE("character " + std::to_string(character + 1) +
                         (press == &Player::isHandleButtonAttack1 ? ", chain 1" : ", chain 2"));
            prefs().SetInt("CurrentCharacter", character);
            LoadGameplay();
            PlayOpening();
            Place(person(), -0.725f);
            Place(opponent(), 0.725f);
            Frame(10);
            for (int landed = 0; landed < 3; ++landed) {
                person().*press = true;
                ASSERT_TRUE(RunUntil([&] { return person().countComboGround > landed; }, 120))
                    << "strike " << landed + 1 << " (" << State(person()) << ") missed "
                    << Z(opponent()) - Z(person()) << " away";
                Frame(12);  // the time it takes to see the blow land
            }
        }
    }
}
