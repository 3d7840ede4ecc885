#include "game/ai/AI.h"

#include "engine/anim/Animator.h"
#include "game/fighter/Player.h"

#include <array>
#include <vector>

// The combo scripts. Each is four stages of steps, and the level decides how many stages run:
// Easy one, Normal two, Hard three, VeryHard all. A wait passes in the frame its condition
// first holds, so a cue right after a wait, or a wait on states that already hold, happens in
// that same frame. A script waiting for a state that never comes stays put until the next
// attack starts its own script.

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

}  // namespace

// What a step of a script waits for or cues.
enum class AI::Step {
    WaitGroundFinish,        // the last strike of either ground combo
    WaitAirFinish,           // the last strike of either air combo
    WaitHeavy,               // the heavy strike
    WaitSubSkill,            // the sub skill on the ground
    WaitMainSkill,           // the main skill on the ground
    WaitMainSkillAir,        // the main skill in the air
    WaitMainSkillAsStarted,  // the main skill in the air if the script started in a jump, else on the ground
    WaitHighInAJump,         // started in a jump: until it is high enough
    WaitNearlyDone,          // the current state, whichever it is, 70 % through
    WaitGround,
    WaitSubSkillCleared,  // the sub skill's request taken by the fighter
    FollowSubSkill,       // its request taken, then its ground or air state playing
    WaitHalfSecond,
    Dash1,  // the fly-fast cues, each once per attack
    Dash2,
    Teleport,  // once per attack
    ForcedTeleport,
    SubSkill,
    MainSkill,
};

namespace {

using enum AI::Step;
using Script = AI::ComboSteps;

// The scripts, stage by stage. Types 2, 3, 5 and 6 have nothing on Easy.
const Script kType1_1{{{{WaitGroundFinish, Dash1},
                        {WaitAirFinish, Dash2},
                        {WaitAirFinish, Teleport, WaitGround, SubSkill},
                        {WaitSubSkillCleared, WaitHalfSecond, MainSkill}}}};
const Script kType1_2{{{{WaitGroundFinish, Dash1},
                        {WaitAirFinish, Dash2},
                        {WaitAirFinish, Teleport},
                        {WaitHeavy, WaitHalfSecond, MainSkill}}}};
const Script kType1_3{{{{WaitGroundFinish, Dash1},
                        {WaitAirFinish, MainSkill},
                        {WaitMainSkillAir, WaitNearlyDone, Dash2},
                        {WaitAirFinish, Teleport}}}};
const Script kType1_4{{{{WaitGroundFinish, Dash1},
                        {WaitAirFinish, MainSkill},
                        {WaitMainSkillAir, WaitNearlyDone, Teleport},
                        {WaitHeavy, Dash2}}}};
const Script kType2_1{
    {{{WaitGroundFinish, SubSkill}, {WaitSubSkill, Teleport}, {WaitHeavy, Dash2}, {WaitAirFinish, MainSkill}}}};
const Script kType2_2{
    {{{WaitGroundFinish, SubSkill}, {WaitSubSkill, Dash2}, {WaitAirFinish, Teleport}, {WaitHeavy, MainSkill}}}};
const Script kType2_3{{{{WaitGroundFinish, SubSkill},
                        {WaitSubSkill, MainSkill},
                        {WaitMainSkill, WaitNearlyDone, Teleport},
                        {WaitHeavy, Dash2}}}};
const Script kType2_4{{{{WaitGroundFinish, SubSkill},
                        {WaitSubSkill, MainSkill},
                        {WaitMainSkill, WaitNearlyDone, Dash2},
                        {WaitAirFinish, Teleport}}}};
const Script kType3_1{{{{}, {WaitGroundFinish, Teleport}, {WaitHeavy, Dash2}, {WaitAirFinish, MainSkill}}}};
const Script kType3_2{
    {{{}, {WaitGroundFinish, Teleport}, {WaitHeavy, MainSkill}, {WaitMainSkillAir, WaitNearlyDone, Dash2}}}};
const Script kType4_1{
    {{{}, {WaitGroundFinish, MainSkill}, {WaitMainSkill, WaitNearlyDone, Teleport}, {WaitHeavy, Dash2}}}};
const Script kType4_2{
    {{{}, {WaitGroundFinish, MainSkill}, {WaitMainSkill, WaitNearlyDone, Dash2}, {WaitAirFinish, Teleport}}}};
const Script kFromFar1_1{
    {{{SubSkill}, {FollowSubSkill, Teleport}, {WaitHeavy, Dash2}, {WaitAirFinish, MainSkill}}}};
const Script kFromFar1_2{
    {{{SubSkill}, {FollowSubSkill, Dash2}, {WaitAirFinish, Teleport}, {WaitHeavy, MainSkill}}}};
const Script kFromFar1_3{{{{WaitHighInAJump, SubSkill},
                           {FollowSubSkill, MainSkill},
                           {WaitMainSkillAsStarted, WaitNearlyDone, Teleport},
                           {WaitHeavy, Dash2}}}};
const Script kFromFar1_4{{{{WaitHighInAJump, SubSkill},
                           {FollowSubSkill, MainSkill},
                           {WaitMainSkillAsStarted, WaitNearlyDone, Dash2},
                           {WaitAirFinish, Teleport}}}};
const Script kFromFar2_1{{{{}, {ForcedTeleport}, {WaitHeavy, Dash2}, {WaitAirFinish, MainSkill}}}};
const Script kFromFar2_2{{{{}, {ForcedTeleport}, {WaitHeavy, MainSkill}, {WaitMainSkillAir, WaitNearlyDone, Dash2}}}};
const Script kFromFar3_1{{{{}, {Dash2}, {WaitAirFinish, ForcedTeleport}, {WaitHeavy, MainSkill}}}};
const Script kFromFar3_2{{{{}, {Dash2}, {WaitAirFinish, MainSkill}, {WaitMainSkillAir, WaitNearlyDone, ForcedTeleport}}}};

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

Task AI::RunComboScript(const ComboSteps& script) {
    bool isJumpStart = false;
    for (int stage = 1; stage <= kStages; ++stage) {
        for (Step step : script.stages[static_cast<std::size_t>(stage - 1)]) {
            switch (step) {
                case Step::WaitGroundFinish: co_await WaitForState(kGroundFinish1, kGroundFinish2); break;
                case Step::WaitAirFinish: co_await WaitForState(kAirFinish1, kAirFinish2); break;
                case Step::WaitHeavy: co_await WaitForState(kHeavy); break;
                case Step::WaitSubSkill: co_await WaitForState(kSubSkillGround); break;
                case Step::WaitMainSkill: co_await WaitForState(kMainSkillGround); break;
                case Step::WaitMainSkillAir: co_await WaitForState(kMainSkillAir); break;
                case Step::WaitMainSkillAsStarted:
                    co_await WaitForState(isJumpStart ? kMainSkillAir : kMainSkillGround);
                    break;
                case Step::WaitHighInAJump:
                    isJumpStart = IsInState(kJump);
                    if (isJumpStart) co_await WaitForProgressAbove(kJumpHigh);
                    break;
                case Step::WaitNearlyDone: co_await WaitForProgressAbove(kSkillNearlyDone); break;
                case Step::WaitGround: co_await WaitForGround(); break;
                case Step::WaitSubSkillCleared: co_await WaitForSubSkillToClear(); break;
                case Step::FollowSubSkill: co_await FollowSubSkillIntoPlay(); break;
                case Step::WaitHalfSecond: co_await engine::WaitSeconds{kBeforeMainSkill}; break;
                case Step::Dash1: CueFlyFast(onceTimeFlyFast1); break;
                case Step::Dash2: CueFlyFast(onceTimeFlyFast2); break;
                case Step::Teleport: CueTeleport(); break;
                case Step::ForcedTeleport: CueForcedTeleport(); break;
                case Step::SubSkill: CueSubSkill(); break;
                case Step::MainSkill: CueMainSkill(); break;
            }
        }
        if (StopsAfterStage(stage)) co_return;
    }
}

Task AI::HandleComboType1_1() { return RunComboScript(kType1_1); }
Task AI::HandleComboType1_2() { return RunComboScript(kType1_2); }
Task AI::HandleComboType1_3() { return RunComboScript(kType1_3); }
Task AI::HandleComboType1_4() { return RunComboScript(kType1_4); }
Task AI::HandleComboType2_1() { return RunComboScript(kType2_1); }
Task AI::HandleComboType2_2() { return RunComboScript(kType2_2); }
Task AI::HandleComboType2_3() { return RunComboScript(kType2_3); }
Task AI::HandleComboType2_4() { return RunComboScript(kType2_4); }
Task AI::HandleComboType3_1() { return RunComboScript(kType3_1); }
Task AI::HandleComboType3_2() { return RunComboScript(kType3_2); }
Task AI::HandleComboType4_1() { return RunComboScript(kType4_1); }
Task AI::HandleComboType4_2() { return RunComboScript(kType4_2); }
Task AI::HandleComboTypeFromFar1_1() { return RunComboScript(kFromFar1_1); }
Task AI::HandleComboTypeFromFar1_2() { return RunComboScript(kFromFar1_2); }
Task AI::HandleComboTypeFromFar1_3() { return RunComboScript(kFromFar1_3); }
Task AI::HandleComboTypeFromFar1_4() { return RunComboScript(kFromFar1_4); }
Task AI::HandleComboTypeFromFar2_1() { return RunComboScript(kFromFar2_1); }
Task AI::HandleComboTypeFromFar2_2() { return RunComboScript(kFromFar2_2); }
Task AI::HandleComboTypeFromFar3_1() { return RunComboScript(kFromFar3_1); }
Task AI::HandleComboTypeFromFar3_2() { return RunComboScript(kFromFar3_2); }

}  // namespace game
