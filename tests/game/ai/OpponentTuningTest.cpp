#include "game/ai/OpponentTuning.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string ShippedText() {
    std::ifstream file(game::AssetPath("ai/opponent.json"));
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The shipped file with its first `from` replaced by `to`; what reading it refuses, or "".
std::string Refusal(const std::string& from, const std::string& to) {
    std::string text = ShippedText();
    const std::size_t at = text.find(from);
    if (at == std::string::npos) return "the shipped file has no " + from;
    text.replace(at, from.size(), to);
    try {
        game::ReadOpponentTuning(engine::DataNode::Parse(text, "opponent.json"));
    } catch (const engine::DataError& fault) {
        return fault.what();
    }
    return "";
}

}  // namespace

// A designer's broken edit is refused with the entry that is wrong.
TEST(OpponentTuning, ABrokenFileIsRefusedNamingTheEntry) {
    struct Case {
        std::string from, to, refusal;
    };
    for (const Case& c : {
             Case{"[0.5, 1.5]", "[1.5, 0.5]", "opponent.json: standSeconds[1]: must be between 1.5 and 60, found 0.5"},
             Case{"\"farAttackFrom\": 5.5", "\"farAttackFrom\": 3", "opponent.json: farAttackFrom: must be between 3.5 and 36, found 3"},
             Case{"[\"waitGroundFinish\", \"dash1\"]", "[\"waitGroundFinish\", \"dash3\"]",
                  "opponent.json: scripts HandleComboType1_1[0][1]: must be one of"},
             Case{"[[], [\"dash2\"], [\"waitAirFinish\", \"forcedTeleport\"], [\"waitHeavy\", \"mainSkill\"]]",
                  "[[], [\"dash2\"], [\"waitAirFinish\", \"forcedTeleport\"]]",
                  "opponent.json: scripts HandleComboTypeFromFar3_1: must be 4 stages, each a list of steps"},
             Case{"\"HandleComboType3_2\"]", "\"HandleComboType3_3\"]",
                  "opponent.json: closeAttacks[2][1]: names no script of the file: \"HandleComboType3_3\""},
             Case{"[\"HandleComboTypeFromFar2_1\", \"HandleComboTypeFromFar2_2\"]", "[]",
                  "opponent.json: farAttacks[1]: must list at least one script"},
         }) {
        SCOPED_TRACE(c.to);
        EXPECT_EQ(Refusal(c.from, c.to).substr(0, c.refusal.size()), c.refusal);
    }
    EXPECT_EQ(Refusal("\"tooClose\": 1.5", "\"tooClose\": 1.5"), "") << "the shipped file reads";
}
