#include "game/ai/OpponentTuning.h"

#include "support/DataEdits.h"

#include <gtest/gtest.h>

namespace {

using Json = nlohmann::ordered_json;

void Read(const Json& file) { game::ReadOpponentTuning(engine::DataNode::Parse(file.dump(), "opponent.json")); }

// A designer's broken edit is refused with the entry that is wrong: a stand whose shortest
// is its longest the other way round, an attack from afar closer than a close one, a step
// the scripts do not know, a script a stage short, a rotation naming a script that is not
// there, a type without scripts.
TEST(OpponentTuning, ABrokenCopyIsRefusedNamingTheEntry) {
    test_support::ExpectEachRefused(
        "ai/opponent.json", {
        {"stand seconds reversed", [](Json& f) { f["standSeconds"] = Json::array({1.5, 0.5}); },
         "opponent.json: standSeconds[1]: must be between 1.5 and 60, found 0.5"},
        {"far inside close", [](Json& f) { f["farAttackFrom"] = 3; },
         "opponent.json: farAttackFrom: must be between 3.5 and 36, found 3"},
        {"an unknown step", [](Json& f) { f["scripts"]["HandleComboType1_1"][0][1] = "dash3"; },
         "opponent.json: scripts HandleComboType1_1[0][1]: must be one of"},
        {"three stages", [](Json& f) { f["scripts"]["HandleComboTypeFromFar3_1"].erase(3); },
         "opponent.json: scripts HandleComboTypeFromFar3_1: must be 4 stages, each a list of steps"},
        {"an unknown script", [](Json& f) { f["closeAttacks"][2][1] = "HandleComboType3_3"; },
         "opponent.json: closeAttacks[2][1]: names no script of the file: \"HandleComboType3_3\""},
        {"a type without scripts", [](Json& f) { f["farAttacks"][1] = Json::array(); },
         "opponent.json: farAttacks[1]: must list at least one script"},
        },
        Read);
}

}  // namespace
