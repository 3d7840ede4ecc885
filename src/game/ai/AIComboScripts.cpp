#include "game/ai/AI.h"

#include "engine/anim/Animator.h"
#include "game/fighter/Player.h"

#include <array>
#include <vector>

// The combo scripts. Each runs in four stages and the level decides how many: Easy one,
// Normal two, Hard three, VeryHard all. A wait passes in the frame its condition first holds,
// so a cue right after a wait, or a wait on states that already hold, happens in that same
// frame. A script waiting for a state that never comes stays put until the next attack
// starts its own script.

namespace game {

using engine::Task;

namespace {

// The last strikes of the two ground combos, of the two air combos, and the heavy strike.
constexpr std::string_view kGroundFinish1 = "Attack4";
constexpr std::string_view kGroundFinish2 = "Attack3";
constexpr std::string_view kAirFinish1 = "Attack9";
constexpr std::string_view kAirFinish2 = "Attack12";
constexpr std::string_view kHeavy = "Attack10";
constexpr std::string_view kSubSkillGround = "SkillSub1 0";
constexpr std::string_view kSubSkillAir = "SkillSub2";
constexpr std::string_view kMainSkillGround = "SkillMain1";
constexpr std::string_view kMainSkillAir = "SkillMainAir1";
constexpr std::string_view kJump = "Jump_Full";

constexpr float kSkillNearlyDone = 0.7f;  // a skill this far through lets the next move in
constexpr float kJumpHigh = 0.4f;         // a jump this far through is high enough for the sub skill
constexpr double kBeforeMainSkill = 0.5;  // game seconds

// The variants of each attack type, in the order its rotation counter walks them.
const std::array<std::vector<AI::ComboScript>, AI::kAttackTypes>& ScriptTable() {
    static const std::array<std::vector<AI::ComboScript>, AI::kAttackTypes> table = {{
        {&AI::HandleComboType1_1, &AI::HandleComboType1_2, &AI::HandleComboType1_3, &AI::HandleComboType1_4},
        {&AI::HandleComboType2_1, &AI::HandleComboType2_2, &AI::HandleComboType2_3, &AI::HandleComboType2_4},
        {&AI::HandleComboType3_1, &AI::HandleComboType3_2},
        {&AI::HandleComboType4_1, &AI::HandleComboType4_2},
        {&AI::HandleComboTypeFromFar1_1, &AI::HandleComboTypeFromFar1_2, &AI::HandleComboTypeFromFar1_3,
         &AI::HandleComboTypeFromFar1_4},
        {&AI::HandleComboTypeFromFar2_1, &AI::HandleComboTypeFromFar2_2},
        {&AI::HandleComboTypeFromFar3_1, &AI::HandleComboTypeFromFar3_2},
    }};
    return table;
}

}  // namespace

AI::ComboScript AI::ScriptOf(int type, int variant) {
    return ScriptTable()[static_cast<std::size_t>(type)][static_cast<std::size_t>(variant)];
}

int AI::VariantCount(int type) { return static_cast<int>(ScriptTable()[static_cast<std::size_t>(type)].size()); }

// ---- What the scripts watch ----

bool AI::IsInState(std::string_view name) const { return animator->currentStateName() == name; }
bool AI::IsOnGround() const { return animator->GetBool("IsGround"); }
float AI::Progress() const { return animator->normalisedTime(); }
bool AI::StopsAfterStage(int stage) const { return static_cast<int>(level) <= stage; }

Task AI::WaitForState(std::string_view first, std::string_view second) {
    while (!IsInState(first) && (second.empty() || !IsInState(second))) co_await engine::NextFrame{};
}

// Whatever state is current at each test.
Task AI::WaitForProgressAbove(float progress) {
    while (!(Progress() > progress)) co_await engine::NextFrame{};
}

Task AI::WaitForGround() {
    while (!IsOnGround()) co_await engine::NextFrame{};
}

Task AI::WaitForSubSkillToClear() {
    while (animator->GetBool("SubSkill1")) co_await engine::NextFrame{};
}

// Until the sub skill plays: its ground state, or its air state once airborne.
Task AI::FollowSubSkill() {
    co_await WaitForSubSkillToClear();
    if (IsOnGround()) co_await WaitForState(kSubSkillGround);
    if (!IsOnGround()) co_await WaitForState(kSubSkillAir);
}

// ---- What the scripts cue ----

// A dash out of the finished combo, once per permission; the loop presses its air combo.
void AI::CueFlyFast(bool& permission) {
    if (!permission) return;
    onceTimeComboAir = true;
    player->isFlyFastForComboGround = true;
    permission = false;
}

void AI::CueTeleport() {
    if (!onceTimeTeleport) return;
    player->ButtonTeleport();
    onceTimeTeleport = false;
}

void AI::CueForcedTeleport() { player->ButtonTeleport(); }
void AI::CueSubSkill() { player->ButtonSubSkill(); }
// Through the control, so a frozen fighter may only answer the opponent's main skill: a cue
// that comes while the round's end or the opening holds it is dropped, as a person's press is.
void AI::CueMainSkill() { player->ButtonMainSkill(); }

// ---- Type 0: the ground combo dashes into the air combo ----

Task AI::HandleComboType1_1() {
    co_await WaitForState(kGroundFinish1, kGroundFinish2);
    CueFlyFast(onceTimeFlyFast1);
    if (StopsAfterStage(1)) co_return;
    co_await WaitForState(kAirFinish1, kAirFinish2);
    CueFlyFast(onceTimeFlyFast2);
    if (StopsAfterStage(2)) co_return;
    co_await WaitForState(kAirFinish1, kAirFinish2);
    CueTeleport();
    co_await WaitForGround();
    CueSubSkill();
    if (StopsAfterStage(3)) co_return;
    co_await WaitForSubSkillToClear();
    co_await engine::WaitSeconds{kBeforeMainSkill};
    CueMainSkill();
}

Task AI::HandleComboType1_2() {
    co_await WaitForState(kGroundFinish1, kGroundFinish2);
    CueFlyFast(onceTimeFlyFast1);
    if (StopsAfterStage(1)) co_return;
    co_await WaitForState(kAirFinish1, kAirFinish2);
    CueFlyFast(onceTimeFlyFast2);
    if (StopsAfterStage(2)) co_return;
    co_await WaitForState(kAirFinish1, kAirFinish2);
    CueTeleport();
    if (StopsAfterStage(3)) co_return;
    co_await WaitForState(kHeavy);
    co_await engine::WaitSeconds{kBeforeMainSkill};
    CueMainSkill();
}

Task AI::HandleComboType1_3() {
    co_await WaitForState(kGroundFinish1, kGroundFinish2);
    CueFlyFast(onceTimeFlyFast1);
    if (StopsAfterStage(1)) co_return;
    co_await WaitForState(kAirFinish1, kAirFinish2);
    CueMainSkill();
    if (StopsAfterStage(2)) co_return;
    co_await WaitForState(kMainSkillAir);
    co_await WaitForProgressAbove(kSkillNearlyDone);
    CueFlyFast(onceTimeFlyFast2);
    if (StopsAfterStage(3)) co_return;
    co_await WaitForState(kAirFinish1, kAirFinish2);
    CueTeleport();
}

Task AI::HandleComboType1_4() {
    co_await WaitForState(kGroundFinish1, kGroundFinish2);
    CueFlyFast(onceTimeFlyFast1);
    if (StopsAfterStage(1)) co_return;
    co_await WaitForState(kAirFinish1, kAirFinish2);
    CueMainSkill();
    if (StopsAfterStage(2)) co_return;
    co_await WaitForState(kMainSkillAir);
    co_await WaitForProgressAbove(kSkillNearlyDone);
    CueTeleport();
    if (StopsAfterStage(3)) co_return;
    co_await WaitForState(kHeavy);
    CueFlyFast(onceTimeFlyFast2);
}

// ---- Type 1: the ground combo ends in the sub skill ----

Task AI::HandleComboType2_1() {
    co_await WaitForState(kGroundFinish1, kGroundFinish2);
    CueSubSkill();
    if (StopsAfterStage(1)) co_return;
    co_await WaitForState(kSubSkillGround);
    CueTeleport();
    if (StopsAfterStage(2)) co_return;
    co_await WaitForState(kHeavy);
    CueFlyFast(onceTimeFlyFast2);
    if (StopsAfterStage(3)) co_return;
    co_await WaitForState(kAirFinish1, kAirFinish2);
    CueMainSkill();
}

Task AI::HandleComboType2_2() {
    co_await WaitForState(kGroundFinish1, kGroundFinish2);
    CueSubSkill();
    if (StopsAfterStage(1)) co_return;
    co_await WaitForState(kSubSkillGround);
    CueFlyFast(onceTimeFlyFast2);
    if (StopsAfterStage(2)) co_return;
    co_await WaitForState(kAirFinish1, kAirFinish2);
    CueTeleport();
    if (StopsAfterStage(3)) co_return;
    co_await WaitForState(kHeavy);
    CueMainSkill();
}

Task AI::HandleComboType2_3() {
    co_await WaitForState(kGroundFinish1, kGroundFinish2);
    CueSubSkill();
    if (StopsAfterStage(1)) co_return;
    co_await WaitForState(kSubSkillGround);
    CueMainSkill();
    if (StopsAfterStage(2)) co_return;
    co_await WaitForState(kMainSkillGround);
    co_await WaitForProgressAbove(kSkillNearlyDone);
    CueTeleport();
    if (StopsAfterStage(3)) co_return;
    co_await WaitForState(kHeavy);
    CueFlyFast(onceTimeFlyFast2);
}

Task AI::HandleComboType2_4() {
    co_await WaitForState(kGroundFinish1, kGroundFinish2);
    CueSubSkill();
    if (StopsAfterStage(1)) co_return;
    co_await WaitForState(kSubSkillGround);
    CueMainSkill();
    if (StopsAfterStage(2)) co_return;
    co_await WaitForState(kMainSkillGround);
    co_await WaitForProgressAbove(kSkillNearlyDone);
    CueFlyFast(onceTimeFlyFast2);
    if (StopsAfterStage(3)) co_return;
    co_await WaitForState(kAirFinish1, kAirFinish2);
    CueTeleport();
}

// ---- Types 2 and 3: the bare ground combo on Easy; then a teleport or the main skill ----

Task AI::HandleComboType3_1() {
    if (StopsAfterStage(1)) co_return;
    co_await WaitForState(kGroundFinish1, kGroundFinish2);
    CueTeleport();
    if (StopsAfterStage(2)) co_return;
    co_await WaitForState(kHeavy);
    CueFlyFast(onceTimeFlyFast2);
    if (StopsAfterStage(3)) co_return;
    co_await WaitForState(kAirFinish1, kAirFinish2);
    CueMainSkill();
}

Task AI::HandleComboType3_2() {
    if (StopsAfterStage(1)) co_return;
    co_await WaitForState(kGroundFinish1, kGroundFinish2);
    CueTeleport();
    if (StopsAfterStage(2)) co_return;
    co_await WaitForState(kHeavy);
    CueMainSkill();
    if (StopsAfterStage(3)) co_return;
    co_await WaitForState(kMainSkillAir);
    co_await WaitForProgressAbove(kSkillNearlyDone);
    CueFlyFast(onceTimeFlyFast2);
}

Task AI::HandleComboType4_1() {
    if (StopsAfterStage(1)) co_return;
    co_await WaitForState(kGroundFinish1, kGroundFinish2);
    CueMainSkill();
    if (StopsAfterStage(2)) co_return;
    co_await WaitForState(kMainSkillGround);
    co_await WaitForProgressAbove(kSkillNearlyDone);
    CueTeleport();
    if (StopsAfterStage(3)) co_return;
    co_await WaitForState(kHeavy);
    CueFlyFast(onceTimeFlyFast2);
}

Task AI::HandleComboType4_2() {
    if (StopsAfterStage(1)) co_return;
    co_await WaitForState(kGroundFinish1, kGroundFinish2);
    CueMainSkill();
    if (StopsAfterStage(2)) co_return;
    co_await WaitForState(kMainSkillGround);
    co_await WaitForProgressAbove(kSkillNearlyDone);
    CueFlyFast(onceTimeFlyFast2);
    if (StopsAfterStage(3)) co_return;
    co_await WaitForState(kAirFinish1, kAirFinish2);
    CueTeleport();
}

// ---- Type 4, from afar: opens with the sub skill at every level, also mid-jump ----

Task AI::HandleComboTypeFromFar1_1() {
    CueSubSkill();
    if (StopsAfterStage(1)) co_return;
    co_await FollowSubSkill();
    CueTeleport();
    if (StopsAfterStage(2)) co_return;
    co_await WaitForState(kHeavy);
    CueFlyFast(onceTimeFlyFast2);
    if (StopsAfterStage(3)) co_return;
    co_await WaitForState(kAirFinish1, kAirFinish2);
    CueMainSkill();
}

Task AI::HandleComboTypeFromFar1_2() {
    CueSubSkill();
    if (StopsAfterStage(1)) co_return;
    co_await FollowSubSkill();
    CueFlyFast(onceTimeFlyFast2);
    if (StopsAfterStage(2)) co_return;
    co_await WaitForState(kAirFinish1, kAirFinish2);
    CueTeleport();
    if (StopsAfterStage(3)) co_return;
    co_await WaitForState(kHeavy);
    CueMainSkill();
}

// Mid-jump the sub skill waits until the jump is high enough, and the main skill that
// follows is the air one.
Task AI::HandleComboTypeFromFar1_3() {
    int type = 0;
    if (IsInState(kJump)) {
        type = 1;
        co_await WaitForProgressAbove(kJumpHigh);
    }
    CueSubSkill();
    if (StopsAfterStage(1)) co_return;
    co_await FollowSubSkill();
    CueMainSkill();
    if (StopsAfterStage(2)) co_return;
    co_await WaitForState(type == 0 ? kMainSkillGround : kMainSkillAir);
    co_await WaitForProgressAbove(kSkillNearlyDone);
    CueTeleport();
    if (StopsAfterStage(3)) co_return;
    co_await WaitForState(kHeavy);
    CueFlyFast(onceTimeFlyFast2);
}

Task AI::HandleComboTypeFromFar1_4() {
    int type = 0;
    if (IsInState(kJump)) {
        type = 1;
        co_await WaitForProgressAbove(kJumpHigh);
    }
    CueSubSkill();
    if (StopsAfterStage(1)) co_return;
    co_await FollowSubSkill();
    CueMainSkill();
    if (StopsAfterStage(2)) co_return;
    co_await WaitForState(type == 0 ? kMainSkillGround : kMainSkillAir);
    co_await WaitForProgressAbove(kSkillNearlyDone);
    CueFlyFast(onceTimeFlyFast2);
    if (StopsAfterStage(3)) co_return;
    co_await WaitForState(kAirFinish1, kAirFinish2);
    CueTeleport();
}

// ---- Types 5 and 6, from afar: nothing on Easy; then a teleport or a dash at once ----

Task AI::HandleComboTypeFromFar2_1() {
    if (StopsAfterStage(1)) co_return;
    CueForcedTeleport();
    if (StopsAfterStage(2)) co_return;
    co_await WaitForState(kHeavy);
    CueFlyFast(onceTimeFlyFast2);
    if (StopsAfterStage(3)) co_return;
    co_await WaitForState(kAirFinish1, kAirFinish2);
    CueMainSkill();
}

Task AI::HandleComboTypeFromFar2_2() {
    if (StopsAfterStage(1)) co_return;
    CueForcedTeleport();
    if (StopsAfterStage(2)) co_return;
    co_await WaitForState(kHeavy);
    CueMainSkill();
    if (StopsAfterStage(3)) co_return;
    co_await WaitForState(kMainSkillAir);
    co_await WaitForProgressAbove(kSkillNearlyDone);
    CueFlyFast(onceTimeFlyFast2);
}

Task AI::HandleComboTypeFromFar3_1() {
    if (StopsAfterStage(1)) co_return;
    CueFlyFast(onceTimeFlyFast2);
    if (StopsAfterStage(2)) co_return;
    co_await WaitForState(kAirFinish1, kAirFinish2);
    CueForcedTeleport();
    if (StopsAfterStage(3)) co_return;
    co_await WaitForState(kHeavy);
    CueMainSkill();
}

Task AI::HandleComboTypeFromFar3_2() {
    if (StopsAfterStage(1)) co_return;
    CueFlyFast(onceTimeFlyFast2);
    if (StopsAfterStage(2)) co_return;
    co_await WaitForState(kAirFinish1, kAirFinish2);
    CueMainSkill();
    if (StopsAfterStage(3)) co_return;
    co_await WaitForState(kMainSkillAir);
    co_await WaitForProgressAbove(kSkillNearlyDone);
    CueForcedTeleport();
}

}  // namespace game
