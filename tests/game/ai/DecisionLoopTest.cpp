#include "AIFixture.h"

#include "game/ai/OpponentTuning.h"

#include <string>

using game::AI;
using Level = AI::Level;
using Status = AI::Status;

namespace {

bool IsWalking(Status status) { return status == Status::MoveForward || status == Status::MoveBack; }

}  // namespace

class DecisionLoopTest : public AIFixture {
protected:
    // Frames until the AI leaves standing (a hop starts the stand over and does not count).
    bool RunUntilNotStanding() {
        return RunUntil([this] { return ai->status != Status::Idle; });
    }
    // Lets the attack under way end: the fighter is free again at once.
    void FinishAttack() {
        Free();
        ASSERT_TRUE(RunUntil([this] { return ai->status != Status::Attack; })) << "the attack never ended";
    }
};

// The opponent at no difficulty never touches a control, near or far, charged or not.
TEST_F(DecisionLoopTest, DisableNeverActs) {
    for (float distance : {1.0f, 3.5f, 6.0f, 12.0f})
        for (float gauge : {0.0f, 100.0f}) {
            SCOPED_TRACE("distance " + std::to_string(distance) + ", gauges " + std::to_string(gauge));
            Start(Level::Disable);
            Apart(distance);
            SetGauges(gauge);
            Seconds(5.0);
            EXPECT_EQ(Inputs(), std::vector<std::string>{});
            EXPECT_EQ(ai->status, Status::Idle);
        }
}

// Standing in guard, the AI attacks within 3.5 and from 5.5 on; in between it only walks.
TEST_F(DecisionLoopTest, StandingAttacksCloseUpToReachAndFarFromFiveAndAHalf) {
    struct Case {
        float distance;
        bool isAttack;
        AI::DistanceAttack kind;
    };
    for (const Case& c : {Case{3.49f, true, AI::DistanceAttack::Close}, Case{3.5f, true, AI::DistanceAttack::Close},
                          Case{3.51f, false, {}}, Case{5.49f, false, {}}, Case{5.5f, true, AI::DistanceAttack::Far}}) {
        SCOPED_TRACE("distance " + std::to_string(c.distance));
        Start(Level::VeryHard);
        Apart(c.distance);
        ASSERT_TRUE(RunUntilNotStanding());
        if (c.isAttack) {
            EXPECT_EQ(ai->status, Status::Attack);
            EXPECT_EQ(ai->distanceAttack, c.kind);
        } else {
            EXPECT_TRUE(IsWalking(ai->status)) << static_cast<int>(ai->status);
        }
    }
}

// Far enough to charge (3.5 counts), with a gauge at 25 or less: the energy control is held.
TEST_F(DecisionLoopTest, AGaugeAtTwentyFiveStartsChargingFromThreeAndAHalf) {
    struct Case {
        float distance;
        float gauge;
        bool isCharging;
    };
    for (const Case& c : {Case{4.0f, 25.0f, true}, Case{4.0f, 25.01f, false}, Case{3.5f, 25.0f, true},
                          Case{3.49f, 0.0f, false}}) {
        SCOPED_TRACE("distance " + std::to_string(c.distance) + ", gauge " + std::to_string(c.gauge));
        Start(Level::VeryHard);
        Apart(c.distance);
        fighter->energyMainSkill = c.gauge;
        Seconds(0.15);
        EXPECT_EQ(ai->status == Status::Defense, c.isCharging);
        EXPECT_EQ(fighter->isPressE, c.isCharging);
    }
}

// Charging lasts at 3.5 and ends below it, and ends once every gauge, not just some, is half
// full. Letting go clears only the held flag: the fighter notices the release by the other.
TEST_F(DecisionLoopTest, ChargingStopsWhenTheOpponentComesCloseOrEveryGaugeIsHalfFull) {
    const auto charge = [this](float distance) {
        Start(Level::VeryHard);
        Apart(distance);
        SetGauges(0.0f);
        ASSERT_TRUE(RunUntil([this] { return ai->status == Status::Defense; }));
    };

    charge(3.5f);
    Seconds(2.0);
    EXPECT_EQ(ai->status, Status::Defense) << "3.5 is not yet close";
    Apart(3.49f);
    Frame();
    EXPECT_EQ(ai->status, Status::Idle);
    EXPECT_FALSE(fighter->isPressE);
    EXPECT_TRUE(fighter->onceTimePressUpE);

    charge(4.0f);
    SetGauges(50.0f);
    fighter->energyTeleport = 49.99f;
    Seconds(2.0);
    EXPECT_TRUE(fighter->isPressE) << "one gauge is still short of half";
    fighter->energyTeleport = 50.0f;
    Frame();
    EXPECT_EQ(ai->status, Status::Idle);
    EXPECT_FALSE(fighter->isPressE);
}

// The first time in a match that the AI stands far off, or passes a fifth of a jump, it
// attacks from afar at every level; after that at least 5 - level close attacks come between.
TEST_F(DecisionLoopTest, AttacksFromAfarComeFirstThenAfterFiveLessTheLevelCloseOnes) {
    for (const auto& [level, closeBetween] :
         {std::pair{Level::Easy, 4}, std::pair{Level::Normal, 3}, std::pair{Level::Hard, 2}, std::pair{Level::VeryHard, 1}}) {
        SCOPED_TRACE("level " + std::to_string(static_cast<int>(level)));
        Start(level);
        Apart(6.0f);
        ASSERT_TRUE(RunUntilNotStanding());
        ASSERT_EQ(ai->status, Status::Attack);
        EXPECT_EQ(ai->distanceAttack, AI::DistanceAttack::Far);
        FinishAttack();

        for (int close = 1; close <= closeBetween; ++close) {
            Apart(2.0f);
            ASSERT_TRUE(RunUntil([this] { return ai->status == Status::Attack; }));
            ASSERT_EQ(ai->distanceAttack, AI::DistanceAttack::Close);
            FinishAttack();
            Apart(6.0f);
            const bool isAttack = RunUntil([this] { return ai->status == Status::Attack; }, 6 * kFramesPerSecond);
            EXPECT_EQ(isAttack, close == closeBetween) << "after " << close << " close attacks";
            if (isAttack) {
                EXPECT_EQ(ai->distanceAttack, AI::DistanceAttack::Far);
            }
        }
    }

    for (const auto& [progress, isAttack] : {std::pair{0.2f, true}, std::pair{0.19f, false}}) {
        SCOPED_TRACE("jump at " + std::to_string(progress));
        Start(Level::Easy);
        Apart(2.0f);  // close, but a jump never attacks close
        Pose("Jump_Full", progress, false);
        Frame(3);
        EXPECT_EQ(ai->status == Status::Attack, isAttack);
        if (isAttack) {
            EXPECT_EQ(ai->distanceAttack, AI::DistanceAttack::Far);
        }
    }
}

// At the end of a stand the AI walks in beyond 7, backs off at 1.5 or less, and in between
// tosses for it.
TEST_F(DecisionLoopTest, AStandEndsWalkingInWhenFarAndBackingOffWhenClose) {
    struct Case {
        float distance;
        bool isForwardSeen, isBackSeen;
    };
    for (const Case& c : {Case{1.5f, false, true}, Case{1.51f, true, true}, Case{7.0f, true, true},
                          Case{7.01f, true, false}}) {
        SCOPED_TRACE("distance " + std::to_string(c.distance));
        Start(Level::VeryHard);
        Apart(c.distance);
        Pose("Falling");  // out of guard: no attack interrupts the stands
        int forward = 0;
        int back = 0;
        Status last = ai->status;
        for (int frame = 0; frame < 60 * kFramesPerSecond; ++frame) {
            Frame();
            if (last == Status::Idle && ai->status == Status::MoveForward) ++forward;
            if (last == Status::Idle && ai->status == Status::MoveBack) ++back;
            last = ai->status;
        }
        ASSERT_GE(forward + back, 20);
        EXPECT_EQ(forward > 0, c.isForwardSeen) << forward << " in, " << back << " back";
        EXPECT_EQ(back > 0, c.isBackSeen) << forward << " in, " << back << " back";
        if (c.isForwardSeen && c.isBackSeen) {
            EXPECT_NEAR(forward, back, (forward + back) / 2);
        }
    }
}

// Walking in holds the control toward the opponent and lets the other go, whichever way the
// fighter faces; backing off the reverse. The next stand lets both go.
TEST_F(DecisionLoopTest, WalkingHoldsTheControlTowardOrAwayFromTheOpponent) {
    using game::Player;
    struct Case {
        int facing;
        float distance;  // 7.01 always walks in, 1.5 always backs off
        Status walk;
        bool Player::*held;
        bool Player::*free;
    };
    for (const Case& c : {Case{1, 7.01f, Status::MoveForward, &Player::isPressD, &Player::isPressA},
                          Case{-1, 7.01f, Status::MoveForward, &Player::isPressA, &Player::isPressD},
                          Case{1, 1.5f, Status::MoveBack, &Player::isPressA, &Player::isPressD},
                          Case{-1, 1.5f, Status::MoveBack, &Player::isPressD, &Player::isPressA}}) {
        SCOPED_TRACE("facing " + std::to_string(c.facing) + ", distance " + std::to_string(c.distance));
        Start(Level::VeryHard);
        Apart(c.distance, c.facing);
        Pose("Falling");
        ASSERT_TRUE(RunUntil([this] { return IsWalking(ai->status); }));
        ASSERT_EQ(ai->status, c.walk);
        fighter->*c.free = true;  // left over from before: the walk lets it go
        Frame();
        EXPECT_TRUE(fighter->*c.held);
        EXPECT_FALSE(fighter->*c.free);
        ASSERT_TRUE(RunUntil([this] { return ai->status == Status::Idle; }));
        Frame();
        EXPECT_FALSE(fighter->isPressA);
        EXPECT_FALSE(fighter->isPressD);
    }
}

// A walk in that comes within 1.5 of the opponent ends at the next frame; one at 1.51 goes on.
TEST_F(DecisionLoopTest, AWalkInEndsOnceWithinOneAndAHalf) {
    for (const auto& [distance, isEnded] : {std::pair{1.5f, true}, std::pair{1.51f, false}}) {
        SCOPED_TRACE("distance " + std::to_string(distance));
        Start(Level::VeryHard);
        Apart(7.01f);
        Pose("Falling");
        ASSERT_TRUE(RunUntil([this] { return ai->status == Status::MoveForward; }));
        Apart(distance);
        Frame();
        EXPECT_EQ(ai->status, Status::MoveForward);
        Frame();
        EXPECT_EQ(ai->status == Status::Idle, isEnded);
    }
}

// Close attacks open with ground combo 1 and 2 in turn, each followed in the air by the other
// number's air combo; attacks from afar press no ground combo and keep the turn.
TEST_F(DecisionLoopTest, CloseAttacksAlternateGroundCombosEachWithTheOtherAirCombo) {
    Start(Level::VeryHard);
    std::vector<std::string> pressed;
    const auto attack = [&](float distance) {
        Apart(distance);
        ASSERT_TRUE(RunUntil([this] { return ai->status == Status::Attack && ai->attackStatus == AI::AttackStatus::Playing; }));
        if (fighter->isCombo1Ground) pressed.push_back("ground1");
        if (fighter->isCombo2Ground) pressed.push_back("ground2");
        fighter->isCombo1Ground = fighter->isCombo2Ground = false;
        // A cued dash takes off: the loop presses the air combo once it is airborne.
        ai->onceTimeComboAir = true;
        fighter->isFlyFast = true;
        Frame();
        EXPECT_FALSE(fighter->isCombo1Air || fighter->isCombo2Air) << "not before the dash leaves the ground";
        Pose("FlyFast", 0.0f, false);
        Frame();
        if (fighter->isCombo1Air) pressed.push_back("air1");
        if (fighter->isCombo2Air) pressed.push_back("air2");
        fighter->isCombo1Air = fighter->isCombo2Air = false;
        Frame();
        EXPECT_FALSE(fighter->isCombo1Air || fighter->isCombo2Air) << "one air combo per cued dash";
        FinishAttack();
    };
    attack(6.0f);  // the first approach from afar
    for (int i = 0; i < 3; ++i) attack(2.0f);
    EXPECT_EQ(pressed, (std::vector<std::string>{"air1", "ground1", "air2", "ground2", "air1", "ground1", "air2"}));
}

// An attack lets go of a walk still held. A hop out of a walk in starts the stand that
// follows already past its letting go, with the walk held; an attack begun from that hop,
// or from guard, would otherwise carry the fighter into a walk as soon as it landed, and
// the attack, which ends only back in guard, would never end.
TEST_F(DecisionLoopTest, AnAttackLetsGoOfAWalkStillHeld) {
    struct Case {
        const char* state;
        bool isGround;
        AI::DistanceAttack kind;  // close from guard; a jump always attacks from afar
    };
    for (const Case& c : {Case{"Jump_Full", false, AI::DistanceAttack::Far}, Case{"Idle", true, AI::DistanceAttack::Close}}) {
        SCOPED_TRACE(c.state);
        Start(Level::VeryHard);
        Apart(2.0f);
        Pose("Falling");
        Frame();  // the AI's set-up, and a stand's first frame
        ASSERT_EQ(ai->status, Status::Idle);
        fighter->OnPointerDownMoveForward();
        ai->time = 0.3f;  // past the stand's letting go, short of its end
        ai->onceTime1 = false;
        Pose(c.state, 0.3f, c.isGround);
        Frame();
        ASSERT_EQ(ai->status, Status::Attack);
        EXPECT_EQ(ai->distanceAttack, c.kind);
        EXPECT_FALSE(fighter->isPressD);
        EXPECT_TRUE(fighter->onceTimePressUpD) << "let go as a person's finger would be";
    }
}

// An attack lasts while the fighter is busy in any way, and ends within about 0.1 s of its
// being idle on the ground again.
TEST_F(DecisionLoopTest, AnAttackEndsOnlyOnceTheFighterIsIdleOnTheGround) {
    const std::pair<const char*, std::function<void()>> busy[] = {
        {"in the air", [this] { Pose("Idle", 0.0f, false); }},
        {"striking", [this] { Pose("Attack1"); }},
        {"dashing", [this] { fighter->isFlyFast = true; }},
        {"teleporting", [this] { fighter->isPlayingTeleport = true; }},
        {"attack flag", [this] { fighter->isAnimationAttack = true; }},
        {"hurt", [this] { fighter->isAnimationDamaged = true; }},
        {"in a skill", [this] { fighter->isAnimationSkill = true; }},
    };
    for (const auto& [name, makeBusy] : busy) {
        SCOPED_TRACE(name);
        Start(Level::VeryHard);
        Apart(2.0f);
        ASSERT_TRUE(RunUntil([this] { return ai->status == Status::Attack; }));
        makeBusy();
        Seconds(2.0);
        EXPECT_EQ(ai->attackStatus, AI::AttackStatus::Playing);
        Free();
        int frames = 0;
        ASSERT_TRUE(RunUntil(
            [&] {
                ++frames;
                return ai->attackStatus == AI::AttackStatus::End;
            },
            kFramesPerSecond));
        EXPECT_LE(frames, 14) << "the end is looked for every 0.1 s";
        Frame();
        EXPECT_NE(ai->status, Status::Attack) << "the end frame chooses what comes next";
    }
}

// Close attacks draw close types and attacks from afar far ones; each type starts its scripts
// in its own rotation, whatever the other types drew in between.
TEST_F(DecisionLoopTest, EachAttackTypeStartsItsScriptsInItsOwnRotation) {
    const game::OpponentTuning& tuning = game::OpponentTuningContent().Get();
    Start(Level::VeryHard);  // a far attack may follow every close one
    std::vector<std::vector<std::string>> started(tuning.attackTypes.size());
    for (int attack = 0; attack < 60; ++attack) {
        const bool isClose = attack % 2 == 1;
        Apart(isClose ? 2.0f : 6.0f);
        ASSERT_TRUE(RunUntil([this] { return ai->status == Status::Attack && ai->comboScript && ai->IsRunning(ai->c); }));
        EXPECT_EQ(ai->randomTypeAttack < tuning.closeAttackTypes, isClose) << "attack " << attack;
        started[static_cast<std::size_t>(ai->randomTypeAttack)].push_back(ai->comboScript->name);
        ai->comboScript = nullptr;
        FinishAttack();
    }
    for (std::size_t type = 0; type < started.size(); ++type) {
        SCOPED_TRACE("type " + std::to_string(type));
        const std::vector<int>& rotation = tuning.attackTypes[type];
        ASSERT_GT(started[type].size(), rotation.size()) << "each type comes round more than once";
        for (std::size_t k = 0; k < started[type].size(); ++k)
            EXPECT_EQ(started[type][k], tuning.scripts[static_cast<std::size_t>(rotation[k % rotation.size()])].name);
    }
}
