#pragma once

#include "game/content/ContentLibrary.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// What a step of a combo script waits for or cues.
enum class ComboStep {
    WaitGroundFinish,        // the last strike of either ground combo
    WaitAirFinish,           // the last strike of either air combo
    WaitHeavy,               // the heavy strike
    WaitSubSkill,            // the sub skill on the ground
    WaitMainSkill,           // the main skill on the ground
    WaitMainSkillAir,        // the main skill in the air
    WaitMainSkillAsStarted,  // the main skill in the air if the script started in a jump, else on the ground
    WaitHighInAJump,         // started in a jump: until it is high enough
    WaitNearlyDone,          // the current state, whichever it is, nearly through
    WaitGround,
    WaitSubSkillCleared,  // the sub skill's request taken by the fighter
    FollowSubSkill,       // its request taken, then its ground or air state playing
    WaitBeforeMainSkill,  // a pause of game time
    Dash1,                // the two fly-fast cues, each once per attack
    Dash2,
    Teleport,  // once per attack
    ForcedTeleport,
    SubSkill,
    MainSkill,
};

// A combo script: four stages of steps; the level decides how many run (Easy one, Normal
// two, Hard three, VeryHard all).
struct ComboScript {
    static constexpr int kStages = 4;
    std::string name;
    std::array<std::vector<ComboStep>, kStages> stages;
};

// assets/ai/opponent.json: how the computer opponent stands, walks, charges and attacks, and
// its combo scripts. Distances are along the fight line, times in game seconds.
struct OpponentTuning {
    float minStandSeconds = 0.0f;  // each stand and walk lasts a draw between these
    float maxStandSeconds = 0.0f;
    float decisionAt = 0.0f;  // the one choice of a stand or walk comes this far into it
    float attackFrom = 0.0f;  // a stand attacks from this far into it
    float closeAttackReach = 0.0f;  // a stand attacks at most this close; charging starts from here
    float farAttackFrom = 0.0f;     // a stand attacks from afar at least this far away
    float tooClose = 0.0f;          // a walk in ends here; a stand this close always backs off
    float farAway = 0.0f;           // a stand beyond this always walks in
    float chargeAtOrBelow = 0.0f;  // a gauge this low starts charging ...
    float chargeUntil = 0.0f;      // ... until every gauge has this much
    float jumpAttackFrom = 0.0f;    // a jump this far through may become an attack from afar
    float endTestEvery = 0.0f;      // how often an attack looks whether its fighter is free
    float skillNearlyDone = 0.0f;   // the progress the scripts' "nearly done" waits for
    float jumpHigh = 0.0f;          // the progress of a jump high enough for a sub skill
    float beforeMainSkill = 0.0f;   // the scripts' pause before some main skills

    std::vector<ComboScript> scripts;
    // Attack types, close ones first: each lists its scripts, by index, in rotation order.
    std::vector<std::vector<int>> attackTypes;
    int closeAttackTypes = 0;

    // The script of that name; a name the file does not have is a fault of the caller.
    const ComboScript& Script(std::string_view name) const;
};

// Refuses a file with a missing or out-of-range value, an unknown step, a script without
// exactly four stages, or an attack type naming no script or an unknown one, naming the file
// and the entry.
OpponentTuning ReadOpponentTuning(const engine::DataNode& file);
ContentKind<OpponentTuning>& OpponentTuningContent();

}  // namespace game
