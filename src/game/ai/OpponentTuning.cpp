/*
 * Turns the opponent's JSON file into an OpponentTuning, checking the values as it goes. ReadFile
 * loads the file and hands it to ReadOpponentTuning, which reads the plain numbers first, then the
 * combo scripts, then the attack types. That order matters: several limits are built from values
 * read just before, and attack types are stored as positions in the finished script list.
 * OpponentTuningContent ties the reader to a content kind, which is registered during static
 * initialisation.
 */
#include "game/ai/OpponentTuning.h"

#include <algorithm>

namespace game {
namespace {

constexpr float kFarthest = 36.0f;  // the stage's length between its walls

// The file's words for steps are fixed here. A new ComboStep needs an entry in this table and a
// case in AI::HandleComboScript, or no script can use it.
ComboStep ReadStep(const engine::DataNode& node) {
    using enum ComboStep;
    return node.OneOf<ComboStep>({{"waitGroundFinish", WaitGroundFinish},
                                  {"waitAirFinish", WaitAirFinish},
                                  {"waitHeavy", WaitHeavy},
                                  {"waitSubSkill", WaitSubSkill},
                                  {"waitMainSkill", WaitMainSkill},
                                  {"waitMainSkillAir", WaitMainSkillAir},
                                  {"waitMainSkillAsStarted", WaitMainSkillAsStarted},
                                  {"waitHighInAJump", WaitHighInAJump},
                                  {"waitNearlyDone", WaitNearlyDone},
                                  {"waitGround", WaitGround},
                                  {"waitSubSkillCleared", WaitSubSkillCleared},
                                  {"followSubSkill", FollowSubSkill},
                                  {"waitBeforeMainSkill", WaitBeforeMainSkill},
                                  {"dash1", Dash1},
                                  {"dash2", Dash2},
                                  {"teleport", Teleport},
                                  {"forcedTeleport", ForcedTeleport},
                                  {"subSkill", SubSkill},
                                  {"mainSkill", MainSkill}});
}

ComboScript ReadScript(const std::string& name, const engine::DataNode& node) {
    // The stage loop below indexes a fixed array of kStages by the node's size, so this check has
    // to come first.
    if (!node.IsList() || node.size() != ComboScript::kStages)
        node.Fail("must be " + std::to_string(ComboScript::kStages) + " stages, each a list of steps");
    ComboScript script;
    script.name = name;
    for (std::size_t stage = 0; stage < node.size(); ++stage) {
        const engine::DataNode steps = node[stage];
        if (!steps.IsList()) steps.Fail("must be a list of steps");
        // An empty list is accepted: that stage then does nothing, and the script goes straight on
        // to the level test after it.
        for (const engine::DataNode& step : steps.Items()) script.stages[stage].push_back(ReadStep(step));
    }
    return script;
}

// A list of attack types, each a list of script names in rotation order.
void ReadAttackTypes(const engine::DataNode& node, const std::vector<ComboScript>& scripts,
                     std::vector<std::vector<int>>& types) {
    if (!node.IsList() || node.size() == 0) node.Fail("must list at least one attack type");
    for (const engine::DataNode& type : node.Items()) {
        if (!type.IsList() || type.size() == 0) type.Fail("must list at least one script");
        // Types are appended, so a second call continues after the first one's entries. The
        // reference is taken afresh for each type because the next emplace_back may move the
        // vectors.
        std::vector<int>& rotation = types.emplace_back();
        for (const engine::DataNode& entry : type.Items()) {
            const std::string name = entry.String();
            const auto found = std::find_if(scripts.begin(), scripts.end(),
                                            [&name](const ComboScript& script) { return script.name == name; });
            if (found == scripts.end()) entry.Fail("names no script of the file: \"" + name + "\"");
            // The position in scripts is kept, so the third script is stored as 2. Reordering or
            // removing scripts afterwards would make these numbers point at the wrong ones.
            rotation.push_back(static_cast<int>(found - scripts.begin()));
        }
    }
}

OpponentTuning ReadFile() { return ReadOpponentTuning(engine::DataNode::ReadFile(AssetPath("ai/opponent.json"))); }

// Read with every other kind at start, so a broken file stops the game before it opens.
[[maybe_unused]] const ContentKindBase& kRegistered = OpponentTuningContent();

}  // namespace

// The reference points into scripts, so it lasts only as long as this tuning and its unchanged
// list.
const ComboScript& OpponentTuning::Script(std::string_view name) const {
    for (const ComboScript& script : scripts)
        if (script.name == name) return script;
    throw std::out_of_range("the opponent has no combo script \"" + std::string(name) + "\"");
}

OpponentTuning ReadOpponentTuning(const engine::DataNode& file) {
    // A new setting has to be added to this list as well as read below.
    file.AllowOnly({"standSeconds", "decisionAt", "attackFrom", "closeAttackReach", "farAttackFrom", "tooClose",
                    "farAway", "chargeAtOrBelow", "chargeUntil", "jumpAttackFrom", "endTestEvery", "skillNearlyDone",
                    "jumpHigh", "beforeMainSkill", "scripts", "closeAttacks", "farAttacks"});
    OpponentTuning tuning;
    const engine::DataNode stand = file["standSeconds"];
    if (!stand.IsList() || stand.size() != 2) stand.Fail("must be [shortest, longest]");
    tuning.minStandSeconds = stand[0].FloatIn(0.05f, 60.0f);
    // The minimum just read is the lower limit here and the upper limit of decisionAt, so the
    // choice falls within even the shortest stand. With [0.5, 2], decisionAt may be 0 to 0.5,
    // while attackFrom may run from decisionAt up to 60.
    tuning.maxStandSeconds = stand[1].FloatIn(tuning.minStandSeconds, 60.0f);
    tuning.decisionAt = file["decisionAt"].FloatIn(0.0f, tuning.minStandSeconds);
    tuning.attackFrom = file["attackFrom"].FloatIn(tuning.decisionAt, 60.0f);
    tuning.closeAttackReach = file["closeAttackReach"].FloatIn(0.0f, kFarthest);
    // Starting at the close reach keeps the two attack ranges from overlapping except where they
    // meet: a reach of 3 allows 3 to 36 here.
    tuning.farAttackFrom = file["farAttackFrom"].FloatIn(tuning.closeAttackReach, kFarthest);
    tuning.tooClose = file["tooClose"].FloatIn(0.0f, kFarthest);
    tuning.farAway = file["farAway"].FloatIn(tuning.tooClose, kFarthest);
    tuning.chargeAtOrBelow = file["chargeAtOrBelow"].FloatIn(0.0f, 100.0f);
    tuning.chargeUntil = file["chargeUntil"].FloatIn(0.0f, 100.0f);
    tuning.jumpAttackFrom = file["jumpAttackFrom"].FloatIn(0.0f, 1.0f);
    tuning.endTestEvery = file["endTestEvery"].FloatIn(0.0f, 1.0f);
    // The scripts wait for progress strictly above this value and jumpHigh, so reaching it exactly
    // is not enough.
    tuning.skillNearlyDone = file["skillNearlyDone"].FloatIn(0.0f, 1.0f);
    tuning.jumpHigh = file["jumpHigh"].FloatIn(0.0f, 1.0f);
    tuning.beforeMainSkill = file["beforeMainSkill"].FloatIn(0.0f, 10.0f);

    const engine::DataNode scripts = file["scripts"];
    if (!scripts.IsObject()) scripts.Fail("must name each script with its stages");
    for (const auto& [name, stages] : scripts.Members()) tuning.scripts.push_back(ReadScript(name, stages));
    ReadAttackTypes(file["closeAttacks"], tuning.scripts, tuning.attackTypes);
    // Counted between the two calls, while only close types are in the list. With two close and
    // three far types this is 2, and the far ones sit at 2 to 4.
    tuning.closeAttackTypes = static_cast<int>(tuning.attackTypes.size());
    ReadAttackTypes(file["farAttacks"], tuning.scripts, tuning.attackTypes);
    return tuning;
}

ContentKind<OpponentTuning>& OpponentTuningContent() {
    // Built on the first call, so the registration above can use it during static initialisation,
    // and later calls get the same object.
    static ContentKind<OpponentTuning> kind("opponent", &ReadFile);
    return kind;
}

}  // namespace game
