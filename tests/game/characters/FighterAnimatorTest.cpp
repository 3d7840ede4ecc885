/*
 * Plays the real fighter rig through the engine and checks which states its animator passes
 * through and which operations its clips call. The fixture builds one fighter, and the tests set
 * parameters or start a state, run frames, then read the state name and the recorded calls.
 * Parameters, state and recorded calls carry over within a test, so loops over several cases put
 * them back between passes. A parameter has no effect on the state until a frame has run.
 */
#include "FighterContract.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/content/characters/FighterRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A fighter driven through the engine's frame loop at 120 frames a second, as the fighter
// code drives it: parameters set between frames, states started by name. Every operation a
// clip may call is recorded instead of acted on.
class FighterAnimator : public ::testing::Test {
protected:
    // One frame is about 8.3 ms, so 120 calls of RunFrame make a second of play.
    static constexpr double kFrame = 1.0 / 120.0;

    // The order matters: a scene has to be loaded before the rig is instantiated into it, and the
    // operations are registered before the first frame so that no clip event goes unrecorded.
    FighterAnimator() {
        engine::Log::SetQuiet(true);
        engine.AddSystem(animation);
        engine.scenes().Register("Test", [](engine::Scene&) {});
        engine.LoadSceneNow("Test");
        fighter = game::FighterRigPrefab(0).Instantiate();
        animator = fighter->GetComponent<engine::Animator>();
        // Each callback copies its operation name, because the loop's reference is gone by the
        // time a clip event fires. The calls list belongs to the fixture, which outlives the
        // frames run in a test.
        for (const std::string& operation : fighter_test::ContractOperations())
            animator->RegisterOperation(operation, [this, operation](const engine::AnimationEventArgs&) {
                calls.push_back(operation);
            });
        // One frame runs before the test body, so tests begin with the animator already in Idle.
        engine.RunFrame(kFrame);
    }
    // The quiet setting is shared by the whole process, so it is put back for the tests that
    // follow.
    ~FighterAnimator() override { engine::Log::SetQuiet(false); }

    const std::string& State() const { return animator->currentStateName(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.RunFrame(kFrame);
    }
    // Adding a half rounds to the nearest frame. 3.0 seconds is 360 frames, and a quotient a hair
    // under 360 would otherwise be cut to 359.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }
    // Frames until the state is another than `state`, at most `seconds`; the new state.
    std::string RunOut(const std::string& state, double seconds = 5.0) {
        // The default limit of five seconds is about 600 frames. On running out of time the loop
        // leaves the state unchanged, so the caller gets the old name back and its comparison
        // fails instead of hanging.
        for (int i = 0; i < static_cast<int>(seconds / kFrame) && State() == state; ++i) engine.RunFrame(kFrame);
        return State();
    }
    // Counts from the start of the test or from the last calls.clear(), whichever is later.
    int Count(const std::string& operation) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), operation));
    }
    // The box calls alone, in order.
    std::vector<std::string> BoxCalls() const {
        std::vector<std::string> box;
        for (const std::string& call : calls)
            if (call == "EnableAttackBox" || call == "DisableAttackBox") box.push_back(call);
        return box;
    }

    engine::Engine engine;
    engine::Animation animation;
    engine::GameObject* fighter = nullptr;
    engine::Animator* animator = nullptr;
    // Operation names in the order the clips called them, repeats included.
    std::vector<std::string> calls;
};

}  // namespace

TEST_F(FighterAnimator, AChainOpenerRequestedInIdlePlaysAndReturnsToIdle) {
    for (const char* opener : {"Attack1", "Attack13"}) {
        // Checked on both passes, so the second opener starts only if the first one really came
        // back to rest.
        ASSERT_EQ(State(), "Idle");
        animator->SetBool(opener, true);
        Frames(1);
        EXPECT_EQ(State(), opener);
        animator->SetBool(opener, false);  // the fighter clears the request in its state
        EXPECT_EQ(RunOut(opener), "Idle") << opener;
    }
}

TEST_F(FighterAnimator, AStrikeEndingInTheAirFalls) {
    // Set before the strike plays, so that its end finds the fighter in the air and leads to
    // Falling rather than Idle.
    animator->SetBool("IsGround", false);
    animator->Play("Attack7");
    EXPECT_EQ(RunOut("Attack7"), "Falling");
    // JumpToGround is left at its starting value, which allows the landing. JumpFallAndLanding
    // sets it to false to show the fall being held.
    animator->SetBool("IsGround", true);
    Frames(1);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(FighterAnimator, EveryStrikeOpensAndClosesItsBoxAsItPlays) {
    for (const std::string& strike : fighter_test::StrikingStates()) {
        // Each strike is judged on its own calls, so the previous one's are dropped first.
        calls.clear();
        animator->Play(strike);
        Frames(1);
        // Follow automatic follow-ups (Attack2 runs into its hook) until the fighter rests.
        for (int i = 0; i < 600 && State() != "Idle" && State() != "Falling"; ++i) Frames(1);
        // A strike that runs into a follow-up can give two pairs here: opens at 0 and 2, closes at
        // 1 and 3.
        const std::vector<std::string> box = BoxCalls();
        ASSERT_FALSE(box.empty()) << strike;
        for (std::size_t i = 0; i < box.size(); ++i)
            EXPECT_EQ(box[i], i % 2 == 0 ? "EnableAttackBox" : "DisableAttackBox") << strike << " call " << i;
        // The alternation check alone would accept a lone open at the end; an even count rules
        // that out.
        EXPECT_EQ(box.size() % 2, 0u) << strike << " ends with its box open";
        // Back to a grounded Idle, so a strike that ended in Falling does not colour the next
        // pass.
        animator->SetBool("IsGround", true);
        animator->Play("Idle");
        Frames(1);
    }
}

TEST_F(FighterAnimator, AKnockOutTakesOverFromAnyStateAndStays) {
    for (const char* state : {"Idle", "Attack4", "FlyFast", "Damage4", "SkillMain1", "Jump_Full", "Energy"}) {
        // Death is still true from the previous pass and would take over the state about to be
        // played, so it is cleared first.
        animator->SetBool("Death", false);
        animator->Play(state);
        // Two frames let the state get under way before the knock-out interrupts it.
        Frames(2);
        animator->SetBool("Death", true);
        Frames(1);
        EXPECT_EQ(State(), "DeathGround") << "from " << state;
        // Death stays set for these 360 frames, and the state must neither end nor be left for
        // another.
        Seconds(3.0);
        EXPECT_EQ(State(), "DeathGround") << "from " << state;
    }
}

TEST_F(FighterAnimator, TheGroundChainMovesOnOnlyAfterTheBoxHasClosed) {
    animator->SetBool("Attack1", true);
    Frames(1);
    animator->SetBool("Attack1", false);
    animator->SetBool("Attack2", true);  // pressed early, as the computer queues a chain
    // The result is not needed, as the next line reads the state. RunOut stops on the very frame
    // the state changes, which the box check below depends on.
    RunOut("Attack1");
    EXPECT_EQ(State(), "Attack2");
    // Exactly one pair at this moment means the first strike had closed its box before the chain
    // moved on, and that the second had not opened its own yet.
    EXPECT_EQ(BoxCalls(), (std::vector<std::string>{"EnableAttackBox", "DisableAttackBox"}));
    // With the request cleared and no other set, the step to the hook can come only from the state
    // itself.
    animator->SetBool("Attack2", false);
    EXPECT_EQ(RunOut("Attack2"), "Attack2 Sub") << "the hook follows the cross by itself";
    animator->SetBool("Attack4", true);
    EXPECT_EQ(RunOut("Attack2 Sub"), "Attack4");
    animator->SetBool("Attack4", false);
    EXPECT_EQ(RunOut("Attack4"), "Idle");
}

TEST_F(FighterAnimator, TheComboLaunchDashesOutOfTheChainsLastStrike) {
    for (const char* finisher : {"Attack4", "Attack3"}) {
        animator->Play(finisher);
        // The dash is requested as the finisher begins, yet must wait: equal counts at the change
        // of state show that no box was still open.
        animator->SetBool("FlyFast", true);
        EXPECT_EQ(RunOut(finisher), "FlyFast") << finisher;
        EXPECT_EQ(Count("DisableAttackBox"), Count("EnableAttackBox")) << "the finisher struck first";
        animator->SetBool("FlyFast", false);
        // The dash is carried on in the air, so its exit is tested with the fighter off the
        // ground.
        animator->SetBool("IsGround", false);
        Frames(2);
        // Both parameters are set before a single frame, and that one frame must lead from the
        // dash straight into the follow-up strike.
        animator->SetBool("StopFlyFast", true);  // the dash hit
        animator->SetBool("Attack7", true);
        Frames(1);
        EXPECT_EQ(State(), "Attack7");
        // Neither the end of the dash nor the strike request may leak into the second finisher's
        // pass.
        for (const char* reset : {"StopFlyFast", "Attack7"}) animator->SetBool(reset, false);
        animator->SetBool("IsGround", true);
        animator->Play("Idle");
        calls.clear();
    }
}

TEST_F(FighterAnimator, SkillRequestsAreSpentByTheirStates) {
    // The path lists the states from the one entered on request to the one where the fighter
    // rests; shot is the operation that must be called once along it.
    struct Case {
        const char* request;
        bool grounded;
        std::vector<std::string> path;
        const char* shot;
    };
    const std::vector<Case> cases = {
        {"SubSkill1", true, {"SkillSub1", "SkillSub1 0", "SkillSub1 0 0", "Idle"}, "CreateSubSkill"},
        {"SubSkill1", false, {"SkillSub2", "Falling"}, "CreateSubSkillInAir"},
        {"MainSkill1", true, {"SkillMain1", "Idle"}, "CreateMainSkill"},
        {"MainSkill1", false, {"SkillMainAir1", "Falling"}, "CreateMainSkill"},
    };
    for (const Case& c : cases) {
        animator->SetBool("IsGround", c.grounded);
        // The starting state has to agree with IsGround, or the frame below could move the
        // animator elsewhere before the skill is requested.
        animator->Play(c.grounded ? "Idle" : "Falling");
        Frames(1);
        calls.clear();
        animator->SetBool(c.request, true);
        Frames(1);
        // The test never clears the request itself, so a false value here comes from entering the
        // state. A request left standing could start the skill again on the return to rest.
        EXPECT_FALSE(animator->GetBool(c.request)) << c.request << " is spent on entering " << State();
        // The last state is checked but not run out, since it is where the fighter stays. The
        // four-step ground path is therefore advanced three times.
        for (std::size_t step = 0; step < c.path.size(); ++step) {
            EXPECT_EQ(State(), c.path[step]) << c.request;
            if (step + 1 < c.path.size()) RunOut(State());
        }
        // Counted over the whole path, so the three linked ground states must fire one shot
        // between them, not one each.
        EXPECT_EQ(Count(c.shot), 1) << c.request << (c.grounded ? " on the ground" : " in the air");
    }
}

TEST_F(FighterAnimator, TheMainSkillHoldsTimeAndCameraInOrder) {
    animator->SetBool("MainSkill1", true);
    // Waits for the request to be taken up; the next call then plays the skill to its end.
    RunOut("Idle");
    RunOut("SkillMain1");
    // Other operations may fall between these four, so they are filtered out before the order is
    // compared. The exact match also fails if one of the four is called twice.
    std::vector<std::string> order;
    for (const std::string& call : calls)
        if (call == "CameraAnimationSkillStart" || call == "CreateMainSkill" || call == "CameraAnimationSkillEnd" ||
            call == "EndTimeStop")
            order.push_back(call);
    EXPECT_EQ(order, (std::vector<std::string>{"CameraAnimationSkillStart", "CreateMainSkill", "CameraAnimationSkillEnd",
                                               "EndTimeStop"}));
}

TEST_F(FighterAnimator, TheTeleportWaitsUnseenUntilTheFighterReappears) {
    animator->SetBool("Teleport", true);
    Frames(1);
    EXPECT_EQ(State(), "Teleport");
    EXPECT_FALSE(animator->GetBool("Teleport"));
    // With no further request, 240 frames must change nothing, and the counts below show that the
    // clip's events fired once and did not repeat while waiting.
    Seconds(2.0);
    EXPECT_EQ(State(), "Teleport") << "the teleport has no way out but the strike";
    EXPECT_EQ(Count("EventStartTeleport"), 1);
    EXPECT_EQ(Count("InvisibleBody"), 1);
    animator->SetBool("StopTeleport", true);
    Frames(1);
    EXPECT_EQ(State(), "Attack10");
    // Like the teleport request, the stop is cleared by the state it leads to.
    EXPECT_FALSE(animator->GetBool("StopTeleport"));
    EXPECT_EQ(RunOut("Attack10"), "Idle");
    EXPECT_EQ(Count("EnableGravity"), 1) << "the strike lands with gravity back on";
}

TEST_F(FighterAnimator, JumpFallAndLanding) {
    animator->SetBool("JumpToGround", false);
    animator->Play("Jump_Full");
    // No frame has run since Play, so the jump spends all of its time in the air.
    animator->SetBool("IsGround", false);
    EXPECT_EQ(RunOut("Jump_Full"), "Falling");
    EXPECT_EQ(Count("EventJump"), 1);
    // Touching the ground is not enough for landing: JumpToGround is still false, and Falling
    // needs both.
    animator->SetBool("IsGround", true);
    Frames(2);
    EXPECT_EQ(State(), "Falling") << "no landing before the fighter allows it";
    animator->SetBool("JumpToGround", true);
    Frames(1);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(FighterAnimator, HeldControlsHoldTheirStates) {
    const std::vector<std::pair<const char*, const char*>> holds = {
        {"IsMoveForward", "MoveForward"}, {"IsMoveBack", "MoveBack"}, {"Energy", "Energy"}};
    for (const auto& [parameter, state] : holds) {
        animator->SetBool(parameter, true);
        // The parameter is held for 180 frames, and releasing it must bring Idle back within one.
        Seconds(1.5);
        EXPECT_EQ(State(), state);
        animator->SetBool(parameter, false);
        Frames(1);
        EXPECT_EQ(State(), "Idle") << "after " << state;
    }
    // At least one call is asked for, not exactly one, as a held state may go round its clip more
    // than once.
    EXPECT_GE(Count("PlayEnergyEffect"), 1);
}

TEST_F(FighterAnimator, HitReactionsRecoverOnTheGround) {
    for (const char* reaction : {"Damage1", "Damage2", "Damage3", "Damage4", "Damage5", "Damage8"}) {
        // The second argument starts the clip at 0.15 of its length, the starting point that
        // FighterControllerTest assumes for these reactions.
        animator->Play(reaction, 0.15f);
        std::string next = RunOut(reaction);
        // Some reactions may pass through Defense on the way, so that state is run out as well
        // before the fighter is expected in Idle.
        if (next == "Defense") next = RunOut("Defense");
        EXPECT_EQ(next, "Idle") << reaction;
    }
}
