/*
 * Checks the fighter's animation controller as data, without running a frame. State finds a state
 * by name, EarliestExit tells when it can first leave by time, and LastTimeOf tells when its clip
 * last calls an operation; the timing tests compare the two. Those times are fractions of the
 * clip's length, so they can be compared directly only within one clip. FighterAnimatorTest covers
 * the same rules as they play out.
 */
#include "FighterContract.h"

#include "engine/anim/AnimatorController.h"
#include "game/content/characters/FighterController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

using engine::AnimationClip;
using engine::AnimatorController;
using engine::AnimatorState;

namespace {

const AnimatorController& Controller() { return *game::FighterController(); }

const AnimatorState& State(const std::string& name) {
    const int index = Controller().FindState(name);
    // A missing name comes back as a negative index, which the cast below would turn into a huge
    // one, so it is refused first.
    if (index < 0) throw std::runtime_error("no state " + name);
    return Controller().states()[static_cast<std::size_t>(index)];
}

// The first moment the state's own transitions can leave it on an exit time.
float EarliestExit(const AnimatorState& state) {
    // A state with no timed exit keeps this largest value, so any event in its clip counts as
    // coming before the exit. Transitions without an exit time are passed over.
    float earliest = std::numeric_limits<float>::max();
    for (const auto& transition : state.transitions)
        if (transition.exitTime) earliest = std::min(earliest, *transition.exitTime);
    return earliest;
}

float LastTimeOf(const AnimationClip& clip, const std::string& operation) {
    // Minus one stands for "never called"; it lies below every real time, as those start at 0.
    // Where an operation is called more than once, the latest call counts.
    float last = -1.0f;
    for (const auto& event : clip.events)
        if (event.operation == operation) last = std::max(last, event.normalisedTime);
    return last;
}

}  // namespace

TEST(FighterController, HasEveryStateAndParameterTheFighterUses) {
    for (const std::string& name : fighter_test::ContractParameters())
        EXPECT_GE(Controller().FindParameter(name), 0) << "parameter " << name;
    for (const std::string& name : fighter_test::ContractStates())
        EXPECT_GE(Controller().FindState(name), 0) << "state " << name;
    EXPECT_EQ(Controller().states()[static_cast<std::size_t>(Controller().defaultState())].name, "Idle");
    // An empty text means the check found nothing to report.
    EXPECT_EQ(game::ValidateFighterController(), "");
}

TEST(FighterController, TheStartUpCheckNamesWhatIsMissing) {
    // This controller has one parameter and one state, so the check must name others such as Death
    // and Damage4.
    const auto partial = AnimatorController::Parse(
        R"({"parameters": {"IsGround": true}, "defaultState": "Idle",
            "states": [{"name": "Idle", "clip": "Still"}], "clips": {"Still": {"length": 1}}})",
        "partial.json");
    const std::string problems = game::FighterControllerProblems(*partial);
    EXPECT_NE(problems.find("partial.json: no parameter \"Death\""), std::string::npos) << problems;
    EXPECT_NE(problems.find("partial.json: no state \"Damage4\""), std::string::npos) << problems;
    // The two names it does have must not turn up anywhere in the report, or the check would be
    // crying wolf.
    EXPECT_EQ(problems.find("\"IsGround\""), std::string::npos) << problems;
    EXPECT_EQ(problems.find("\"Idle\""), std::string::npos) << problems;
}

TEST(FighterController, EveryClipEventCallsAnOperationOfTheFighter) {
    const auto& operations = fighter_test::ContractOperations();
    for (const AnimatorState& state : Controller().states())
        for (const auto& event : state.clip->events)
            EXPECT_NE(std::find(operations.begin(), operations.end(), event.operation), operations.end())
                << state.name << " (clip " << state.clip->name << ") calls " << event.operation;
}

TEST(FighterController, EveryStrikeOpensItsAttackBoxAndClosesItBeforeItCanLeave) {
    for (const std::string& name : fighter_test::StrikingStates()) {
        const AnimationClip& clip = *State(name).clip;
        // With both taken as last times, a clip that opens its box several times must still close
        // it after the final opening.
        const float open = LastTimeOf(clip, "EnableAttackBox");
        const float close = LastTimeOf(clip, "DisableAttackBox");
        ASSERT_GE(open, 0.0f) << name << " never opens its attack box";
        EXPECT_GT(close, open) << name << " leaves its attack box open";
        // One frame at 120 fps after the box closes, a chain may move on (the computer's
        // chain guard looks at the closed box in between).
        EXPECT_GE(EarliestExit(State(name)) - close, 1.0f / 120.0f / clip.length) << name;
    }
}

TEST(FighterController, ClipsThatSwitchGravityOffSwitchItBackOn) {
    for (const AnimatorState& state : Controller().states()) {
        const float off = LastTimeOf(*state.clip, "DisableGravity");
        // Clips that leave gravity alone have nothing to restore.
        if (off < 0.0f) continue;
        EXPECT_GT(LastTimeOf(*state.clip, "EnableGravity"), off) << state.name;
    }
}

// Leaving a main skill before its end events would leave the opponent frozen, the camera
// held and the fighter weightless.
TEST(FighterController, MainSkillsReleaseTimeAndCameraBeforeTheyCanLeave) {
    // The ground and air skills end the time stop through different operations, so each is paired
    // with its own.
    const std::vector<std::pair<std::string, std::string>> skills = {{"SkillMain1", "EndTimeStop"},
                                                                      {"SkillMainAir1", "EndTimeStopForMainSkillAir"}};
    for (const auto& [name, release] : skills) {
        const AnimatorState& state = State(name);
        const float leave = EarliestExit(state);
        for (const std::string& operation : {std::string("CameraAnimationSkillEnd"), release, std::string("EnableGravity")}) {
            const float at = LastTimeOf(*state.clip, operation);
            // Needed beside the next check: an operation never called has time -1, which would
            // pass as being before the exit.
            EXPECT_GE(at, 0.0f) << name << " never calls " << operation;
            EXPECT_LT(at, leave) << name << " can leave before " << operation;
        }
        // The camera move has to begin before the skill is created.
        EXPECT_LT(LastTimeOf(*state.clip, "CameraAnimationSkillStart"), LastTimeOf(*state.clip, "CreateMainSkill"));
    }
}

// The fighter starts its hit reactions part-way in; an event placed before that point
// would never fire.
TEST(FighterController, ReactionEventsLieAfterWhereTheFighterStartsThem) {
    // Fractions of the clip at which each reaction is entered. They must match the values the
    // fighter passes when playing them, as the 0.15 in FighterAnimatorTest does.
    const std::vector<std::pair<std::string, float>> starts = {
        {"Damage1", 0.15f}, {"Damage2", 0.15f}, {"Damage3", 0.15f}, {"Damage4", 0.15f}, {"Damage5", 0.15f},
        {"Damage6", 0.3f},  {"Damage7", 0.3f},  {"Damage8", 0.15f}, {"DeathGround", 0.4f}};
    // An event exactly at the starting point is refused as well, since it must lie strictly after
    // it.
    for (const auto& [name, start] : starts)
        for (const auto& event : State(name).clip->events)
            EXPECT_GT(event.normalisedTime, start) << name << " " << event.operation;
}
