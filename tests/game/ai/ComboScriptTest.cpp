#include "AIFixture.h"

#include "game/ai/OpponentTuning.h"

#include <functional>
#include <string>
#include <vector>

using game::AI;
using Level = AI::Level;

namespace {

// A moment of the fighter's animation that a script may be waiting for.
struct Moment {
    const char* state;
    float progress = 0.0f;
    bool isGround = true;
    bool isSubSkillUp = false;
};

const Moment kIdle{"Idle"};
const Moment kSubSkillAsked{"Idle", 0.0f, true, true};
const Moment kHurt{"Damage1"};
const Moment kFalling{"Falling", 0.0f, false};
const Moment kGroundFinish1{"Attack4"};
const Moment kGroundFinish2{"Attack3"};
const Moment kAirFinish1{"Attack9", 0.0f, false};
const Moment kAirFinish2{"Attack12", 0.0f, false};
const Moment kHeavy{"Attack10"};
const Moment kSubSkill{"SkillSub1 0"};
const Moment kSubSkillAir{"SkillSub2", 0.0f, false};
const Moment kMainSkill{"SkillMain1", 0.5f};
const Moment kMainSkillLate{"SkillMain1", 0.8f};
const Moment kMainSkillAir{"SkillMainAir1", 0.5f, false};
const Moment kMainSkillAirLate{"SkillMainAir1", 0.8f, false};
const Moment kJumpLow{"Jump_Full", 0.2f, false};
const Moment kJumpHighSubSkillAsked{"Jump_Full", 0.41f, false, true};

enum class When { AtStart, FirstFrame, HalfSecondLater };

// A cue a script gives, at which moment of its scenario, in which of its stages.
struct Cue {
    int moment;
    const char* what;
    int stage;
    When when = When::FirstFrame;
};

struct Script {
    const char* label;
    const char* name;  // in the opponent's file
    std::vector<Moment> moments;  // the first is the one the script starts in
    std::vector<Cue> cues;        // in order; cues of one frame as Fired lists them
};

constexpr int kFramesPerMoment = 70;  // more than the half-second waits
constexpr int kHalfSecond = 60;       // frames

// "teleport at moment 2, frame 0": the frame counts from the moment's first, or "at start"
// for a cue given as the script starts, before any frame.
std::string Describe(int moment, const std::string& what, int frame) {
    return what + " at moment " + std::to_string(moment) + ", " +
           (frame < 0 ? std::string("at start") : "frame " + std::to_string(frame));
}
std::string Describe(int moment, const std::string& what, When when) {
    return Describe(moment, what, when == When::AtStart ? -1 : when == When::FirstFrame ? 0 : kHalfSecond);
}

}  // namespace

class ComboScriptTest : public AIFixture {
protected:
    // Runs one script alone on `level` through its moments, each held for a while, and lists
    // what it cued and when. The loop is parked (it has no handler for Jumping) and the
    // one-shot permissions are set, as an attack's start leaves them.
    std::vector<std::string> Run(const Script& s, Level level, const std::function<void()>& prepare = {}) {
        Start(level);
        ai->status = AI::Status::Jumping;
        Frame();
        ai->onceTimeFlyFast1 = ai->onceTimeFlyFast2 = ai->onceTimeTeleport = true;
        if (prepare) prepare();
        std::vector<std::string> fired;
        Show(s.moments[0]);
        handle = ai->StartTask(ai->HandleComboScript(game::OpponentTuningContent().Get().Script(s.name)));
        Note(fired, 0, -1);
        isRunningAfterStart = ai->IsRunning(handle);
        for (int m = 0; m < static_cast<int>(s.moments.size()); ++m) {
            if (m > 0) Show(s.moments[static_cast<std::size_t>(m)]);
            for (int frame = 0; frame < kFramesPerMoment; ++frame) {
                Frame();
                Note(fired, m, frame);
            }
        }
        return fired;
    }

    void Show(const Moment& moment) { Pose(moment.state, moment.progress, moment.isGround, moment.isSubSkillUp); }

    // Takes the cues given since the last look.
    void Note(std::vector<std::string>& fired, int moment, int frame) {
        const std::pair<const char*, bool game::Player::*> cues[] = {{"dash", &game::Player::isFlyFastForComboGround},
                                                                      {"teleport", &game::Player::isHandleTeleport},
                                                                      {"sub", &game::Player::isSubSkill},
                                                                      {"main", &game::Player::isMainSkill}};
        for (const auto& [what, flag] : cues) {
            if (!(fighter->*flag)) continue;
            fighter->*flag = false;
            fired.push_back(Describe(moment, what, frame));
            if (std::string(what) == "dash") {
                EXPECT_TRUE(ai->onceTimeComboAir) << "a dash cue lets the loop press the air combo";
                ai->onceTimeComboAir = false;
            }
        }
    }

    static std::vector<std::string> Expected(const std::vector<Cue>& cues, Level level) {
        std::vector<std::string> expected;
        for (const Cue& cue : cues)
            if (cue.stage <= static_cast<int>(level)) expected.push_back(Describe(cue.moment, cue.what, cue.when));
        return expected;
    }

    engine::TaskHandle handle;
    bool isRunningAfterStart = false;
};

// Every script, at every level, through a fight that reaches each moment it waits for: the
// cues it gives, at which moment and frame, stage by stage as the level allows (Easy one,
// Normal two, Hard three, VeryHard four); and it is over after its last cue. The scenarios
// also hold the moments a script must not take for its own (a hit, the other main skill).
TEST_F(ComboScriptTest, EachScriptCuesItsStagesAtTheirMomentsAsFarAsTheLevelGoes) {
    const auto late = When::HalfSecondLater;
    const auto atStart = When::AtStart;
    const Script scripts[] = {
        {"1_1", "HandleComboType1_1", {kIdle, kGroundFinish1, kAirFinish1, kSubSkillAsked, kIdle},
         {{1, "dash", 1}, {2, "dash", 2}, {2, "teleport", 3}, {3, "sub", 3}, {4, "main", 4, late}}},
        {"1_2", "HandleComboType1_2", {kIdle, kGroundFinish2, kAirFinish2, kHeavy},
         {{1, "dash", 1}, {2, "dash", 2}, {2, "teleport", 3}, {3, "main", 4, late}}},
        {"1_3", "HandleComboType1_3", {kIdle, kGroundFinish1, kAirFinish1, kMainSkillAir, kMainSkillAirLate, kAirFinish2},
         {{1, "dash", 1}, {2, "main", 2}, {4, "dash", 3}, {5, "teleport", 4}}},
        {"1_4", "HandleComboType1_4", {kIdle, kGroundFinish1, kAirFinish1, kMainSkillAir, kMainSkillAirLate, kHeavy},
         {{1, "dash", 1}, {2, "main", 2}, {4, "teleport", 3}, {5, "dash", 4}}},
        {"2_1", "HandleComboType2_1", {kIdle, kGroundFinish1, kHurt, kIdle, kSubSkill, kHeavy, kAirFinish2},
         {{1, "sub", 1}, {4, "teleport", 2}, {5, "dash", 3}, {6, "main", 4}}},
        {"2_2", "HandleComboType2_2", {kIdle, kGroundFinish2, kSubSkill, kAirFinish1, kHeavy},
         {{1, "sub", 1}, {2, "dash", 2}, {3, "teleport", 3}, {4, "main", 4}}},
        {"2_3", "HandleComboType2_3", {kIdle, kGroundFinish1, kSubSkill, kMainSkill, kMainSkillLate, kHeavy},
         {{1, "sub", 1}, {2, "main", 2}, {4, "teleport", 3}, {5, "dash", 4}}},
        {"2_4", "HandleComboType2_4", {kIdle, kGroundFinish1, kSubSkill, kMainSkill, kMainSkillLate, kAirFinish1},
         {{1, "sub", 1}, {2, "main", 2}, {4, "dash", 3}, {5, "teleport", 4}}},
        {"3_1", "HandleComboType3_1", {kIdle, kGroundFinish1, kHeavy, kAirFinish1},
         {{1, "teleport", 2}, {2, "dash", 3}, {3, "main", 4}}},
        {"3_2", "HandleComboType3_2", {kIdle, kGroundFinish2, kHeavy, kMainSkillAir, kMainSkillAirLate},
         {{1, "teleport", 2}, {2, "main", 3}, {4, "dash", 4}}},
        {"4_1", "HandleComboType4_1", {kIdle, kGroundFinish1, kMainSkill, kMainSkillLate, kHeavy},
         {{1, "main", 2}, {3, "teleport", 3}, {4, "dash", 4}}},
        {"4_2", "HandleComboType4_2", {kIdle, kGroundFinish1, kMainSkill, kMainSkillLate, kAirFinish2},
         {{1, "main", 2}, {3, "dash", 3}, {4, "teleport", 4}}},
        {"FromFar1_1", "HandleComboTypeFromFar1_1", {kSubSkillAsked, kIdle, kSubSkill, kHeavy, kAirFinish1},
         {{0, "sub", 1, atStart}, {2, "teleport", 2}, {3, "dash", 3}, {4, "main", 4}}},
        {"FromFar1_2", "HandleComboTypeFromFar1_2", {kSubSkillAsked, kFalling, kSubSkillAir, kAirFinish2, kHeavy},
         {{0, "sub", 1, atStart}, {2, "dash", 2}, {3, "teleport", 3}, {4, "main", 4}}},
        {"FromFar1_3 on the ground", "HandleComboTypeFromFar1_3",
         {kSubSkillAsked, kSubSkill, kMainSkillAirLate, kMainSkill, kMainSkillLate, kHeavy},
         {{0, "sub", 1, atStart}, {1, "main", 2}, {4, "teleport", 3}, {5, "dash", 4}}},
        {"FromFar1_3 in a jump", "HandleComboTypeFromFar1_3",
         {kJumpLow, kJumpHighSubSkillAsked, kSubSkillAir, kMainSkillLate, kMainSkillAir, kMainSkillAirLate, kHeavy},
         {{1, "sub", 1}, {2, "main", 2}, {5, "teleport", 3}, {6, "dash", 4}}},
        {"FromFar1_4 on the ground", "HandleComboTypeFromFar1_4",
         {kSubSkillAsked, kSubSkill, kMainSkill, kMainSkillLate, kAirFinish1},
         {{0, "sub", 1, atStart}, {1, "main", 2}, {3, "dash", 3}, {4, "teleport", 4}}},
        {"FromFar1_4 in a jump", "HandleComboTypeFromFar1_4",
         {kJumpLow, kJumpHighSubSkillAsked, kSubSkillAir, kMainSkillLate, kMainSkillAirLate, kAirFinish2},
         {{1, "sub", 1}, {2, "main", 2}, {4, "dash", 3}, {5, "teleport", 4}}},
        {"FromFar2_1", "HandleComboTypeFromFar2_1", {kIdle, kHeavy, kAirFinish1},
         {{0, "teleport", 2, atStart}, {1, "dash", 3}, {2, "main", 4}}},
        {"FromFar2_2", "HandleComboTypeFromFar2_2", {kIdle, kHeavy, kMainSkillAir, kMainSkillAirLate},
         {{0, "teleport", 2, atStart}, {1, "main", 3}, {3, "dash", 4}}},
        {"FromFar3_1", "HandleComboTypeFromFar3_1", {kIdle, kAirFinish1, kHeavy},
         {{0, "dash", 2, atStart}, {1, "teleport", 3}, {2, "main", 4}}},
        {"FromFar3_2", "HandleComboTypeFromFar3_2", {kIdle, kAirFinish2, kMainSkillAir, kMainSkillAirLate},
         {{0, "dash", 2, atStart}, {1, "main", 3}, {3, "teleport", 4}}},
    };
    for (const Script& s : scripts)
        for (Level level : {Level::Easy, Level::Normal, Level::Hard, Level::VeryHard}) {
            SCOPED_TRACE(std::string(s.label) + " on level " + std::to_string(static_cast<int>(level)));
            EXPECT_EQ(Run(s, level), Expected(s.cues, level));
            EXPECT_FALSE(ai->IsRunning(handle)) << "over after its last cue";
            const bool isStageOneEmpty = s.cues.front().stage > 1;
            if (level == Level::Easy && isStageOneEmpty) {
                EXPECT_FALSE(isRunningAfterStart) << "nothing to do on Easy";
            }
        }
}

// A guarded cue whose permission the attack has spent gives nothing; the forced teleport of
// the scripts from afar is given all the same.
TEST_F(ComboScriptTest, ASpentPermissionSilencesItsCueButNotAForcedTeleport) {
    const Script dash{"1_1", "HandleComboType1_1", {kIdle, kGroundFinish1, kAirFinish1, kSubSkillAsked, kIdle}, {}};
    EXPECT_EQ(Run(dash, Level::VeryHard, [this] { ai->onceTimeFlyFast1 = false; }),
              (std::vector<std::string>{Describe(2, "dash", When::FirstFrame), Describe(2, "teleport", When::FirstFrame),
                                        Describe(3, "sub", When::FirstFrame), Describe(4, "main", When::HalfSecondLater)}));

    const Script guarded{"3_1", "HandleComboType3_1", {kIdle, kGroundFinish1, kHeavy, kAirFinish1}, {}};
    EXPECT_EQ(Run(guarded, Level::Normal, [this] { ai->onceTimeTeleport = false; }), std::vector<std::string>{});

    const Script forcedAtOnce{"FromFar2_1", "HandleComboTypeFromFar2_1", {kIdle}, {}};
    EXPECT_EQ(Run(forcedAtOnce, Level::Normal, [this] { ai->onceTimeTeleport = false; }),
              std::vector<std::string>{Describe(0, "teleport", When::AtStart)});

    const Script forcedLater{"FromFar3_1", "HandleComboTypeFromFar3_1", {kIdle, kAirFinish1}, {}};
    EXPECT_EQ(Run(forcedLater, Level::Hard, [this] { ai->onceTimeTeleport = false; }),
              (std::vector<std::string>{Describe(0, "dash", When::AtStart), Describe(1, "teleport", When::FirstFrame)}));
}
