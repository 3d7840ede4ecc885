#include "game/ai/AI.h"

#include "engine/anim/Animator.h"
#include "game/ai/OpponentTuning.h"
#include "game/fighter/Player.h"

// The combo scripts (their steps are in assets/ai/opponent.json). Each is four stages, and
// the level decides how many run: Easy one, Normal two, Hard three, VeryHard all. A wait
// passes in the frame its condition first holds, so a cue right after a wait, or a wait on
// states that already hold, happens in that same frame. A script waiting for a state that
// never comes stays put until the next attack starts its own script.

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

}  // namespace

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
Task AI::FollowSubSkillIntoPlay() {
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

// ---- Running a script ----

Task AI::HandleComboScript(const ComboScript& script) {
    const OpponentTuning& tuning = Tuning();
    bool isJumpStart = false;
    for (int stage = 1; stage <= ComboScript::kStages; ++stage) {
        for (ComboStep step : script.stages[static_cast<std::size_t>(stage - 1)]) {
            switch (step) {
                case ComboStep::WaitGroundFinish: co_await WaitForState(kGroundFinish1, kGroundFinish2); break;
                case ComboStep::WaitAirFinish: co_await WaitForState(kAirFinish1, kAirFinish2); break;
                case ComboStep::WaitHeavy: co_await WaitForState(kHeavy); break;
                case ComboStep::WaitSubSkill: co_await WaitForState(kSubSkillGround); break;
                case ComboStep::WaitMainSkill: co_await WaitForState(kMainSkillGround); break;
                case ComboStep::WaitMainSkillAir: co_await WaitForState(kMainSkillAir); break;
                case ComboStep::WaitMainSkillAsStarted:
                    co_await WaitForState(isJumpStart ? kMainSkillAir : kMainSkillGround);
                    break;
                case ComboStep::WaitHighInAJump:
                    isJumpStart = IsInState(kJump);
                    if (isJumpStart) co_await WaitForProgressAbove(tuning.jumpHigh);
                    break;
                case ComboStep::WaitNearlyDone: co_await WaitForProgressAbove(tuning.skillNearlyDone); break;
                case ComboStep::WaitGround: co_await WaitForGround(); break;
                case ComboStep::WaitSubSkillCleared: co_await WaitForSubSkillToClear(); break;
                case ComboStep::FollowSubSkill: co_await FollowSubSkillIntoPlay(); break;
                case ComboStep::WaitBeforeMainSkill: co_await engine::WaitSeconds{tuning.beforeMainSkill}; break;
                case ComboStep::Dash1: CueFlyFast(onceTimeFlyFast1); break;
                case ComboStep::Dash2: CueFlyFast(onceTimeFlyFast2); break;
                case ComboStep::Teleport: CueTeleport(); break;
                case ComboStep::ForcedTeleport: CueForcedTeleport(); break;
                case ComboStep::SubSkill: CueSubSkill(); break;
                case ComboStep::MainSkill: CueMainSkill(); break;
            }
        }
        if (StopsAfterStage(stage)) co_return;
    }
}

}  // namespace game
