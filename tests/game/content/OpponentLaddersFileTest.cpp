#include "game/content/OpponentLadders.h"

#include "support/DataEdits.h"

#include <gtest/gtest.h>

namespace {

using Json = nlohmann::ordered_json;

void Read(const Json& file) { game::ReadOpponentLadders(engine::DataNode::Parse(file.dump(), "ladders.json")); }

// A ladder a step short would leave the last stage at whatever level the template had; a
// misspelt level would fight at no level at all. Both are refused by name.
TEST(OpponentLaddersFile, ABrokenCopyIsRefusedNamingTheLadder) {
    test_support::ExpectEachRefused(
        "match/opponent_ladders.json", {
        {"a short campaign", [](Json& f) { f["campaign"].erase(9); },
         "ladders.json: campaign: has 9 levels; there are 10 stages in a chapter"},
        {"a long league", [](Json& f) { f["league"].push_back("Hard"); },
         "ladders.json: league: has 7 levels; there are 6 rounds in a league"},
        {"a level that is not one", [](Json& f) { f["league"][2] = "Brutal"; },
         "ladders.json: league[2]: must be one of \"Easy\", \"Normal\", \"Hard\", \"VeryHard\", found \"Brutal\""},
        {"an opponent that does not fight", [](Json& f) { f["campaign"][0] = "Disable"; },
         "ladders.json: campaign[0]: must be one of \"Easy\", \"Normal\", \"Hard\", \"VeryHard\", found \"Disable\""},
        {"a third ladder", [](Json& f) { f["exhibition"] = Json::array(); },
         "ladders.json: unknown field \"exhibition\""},
        },
        Read);
}

}  // namespace
